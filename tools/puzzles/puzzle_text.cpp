#include "puzzles/puzzle_text.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/utf8.h"
#include "runtime/text.h"
#include "store/puzzle_file.h"

namespace rw {
namespace {

std::string hexCode(char32_t cp) {
    char buf[16];
    // Four hex digits at least: 0x1F gives "U+001F", wider code points print all their digits.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Strict UTF-8 to code page 437; on failure `reason` says why.
std::optional<std::string> decodeField(std::string_view utf8, std::string& reason) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        // decodeUtf8 leaves i past the decoded character, so utf8[i] is what follows a backslash.
        const std::optional<char32_t> decoded = decodeUtf8(utf8, i);
        if (!decoded) {
            reason = "not valid UTF-8";
            return std::nullopt;
        }
        const char32_t cp = *decoded;
        if (cp == U'\\') {
            // \\ and \xHH give any byte, so every stored field can be written down.
            auto hex = [&](size_t k) -> int {
                if (k >= utf8.size()) return -1;
                char h = utf8[k];
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                return -1;
            };
            // A doubled backslash gives one backslash; "\xE9" gives the byte 0xE9, with upper- or
            // lowercase digits. Escaped bytes skip the checks below, so control bytes and NUL can
            // be stored.
            if (i < utf8.size() && utf8[i] == '\\') {
                out += '\\';
                i += 1;
            } else if (i < utf8.size() && utf8[i] == 'x' && hex(i + 1) >= 0 && hex(i + 2) >= 0) {
                out += static_cast<char>(hex(i + 1) * 16 + hex(i + 2));
                i += 3;
            } else {
                reason = "a backslash must start \\\\ or \\xHH";
                return std::nullopt;
            }
            continue;
        }
        // The line was split at its first TAB, so a TAB inside a field means a second one.
        if (cp == U'\t') {
            reason = "more than one TAB";
            return std::nullopt;
        }
        if (cp < 0x20 || cp == 0x7F) {
            reason = "control character " + hexCode(cp);
            return std::nullopt;
        }
        std::optional<uint8_t> ch = unicodeToCp437(cp);
        if (!ch) {
            reason = "character " + hexCode(cp) + " is not in code page 437";
            return std::nullopt;
        }
        out += static_cast<char>(*ch);
    }
    return out;
}

// Decodes and checks one field; empty optional with `refusal` set on failure.
std::optional<std::string> takeField(std::string_view utf8, const char* name, size_t width,
                                     std::optional<std::string>& refusal) {
    // Blanks written as they are around a field are dropped; an escaped one is kept.
    std::string reason;
    // Trimming happens before decoding, so an escaped blank such as \x20 at either end is kept.
    std::optional<std::string> bytes = decodeField(trim(utf8), reason);
    if (!bytes) {
        refusal = std::string(name) + ": " + reason;
        return std::nullopt;
    }
    std::string text = std::move(*bytes);
    if (text.empty()) {
        refusal = std::string("empty ") + name;
        return std::nullopt;
    }
    // Width is counted in decoded bytes, so "\x41" counts as one character; with a width of 20, 21
    // bytes give "category has 21 characters, at most 20 allowed".
    if (text.size() > width) {
        refusal = std::string(name) + " has " + std::to_string(text.size()) +
                  " characters, at most " + std::to_string(width) + " allowed";
        return std::nullopt;
    }
    return text;
}

} // namespace

PuzzleLine parsePuzzleLine(std::string_view line) {
    PuzzleLine result;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        result.refusal = "no TAB between category and phrase";
        return result;
    }
    // The category is checked first, so only its refusal is given when both fields are bad; on
    // refusal the fields stay empty.
    auto category = takeField(line.substr(0, tab), "category", kCategoryWidth, result.refusal);
    if (!category) return result;
    auto phrase = takeField(line.substr(tab + 1), "phrase", kPhraseWidth, result.refusal);
    if (!phrase) return result;
    result.category = std::move(*category);
    result.phrase = std::move(*phrase);
    return result;
}

std::string exportedField(std::string_view field, bool lineStart) {
    std::string_view text = trimRight(field);
    // An all-blank field would be trimmed to nothing and refused on import; one escaped blank
    // decodes to a non-empty field that fits back to all blanks.
    if (text.empty()) return "\\x20";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        // Control bytes and DEL would be refused or split the line; a leading blank would be
        // trimmed; a leading '#' at line start would make the line a comment.
        if (ch < 0x20 || ch == 0x7F || (i == 0 && (ch == ' ' || (lineStart && ch == '#')))) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(ch));
            out += buf;
        } else if (ch == '\\') {
            out += "\\\\";
        } else {
            // Bytes 0x80 and above become their UTF-8 characters, which decodeField maps back
            // through unicodeToCp437.
            out += cp437ToUtf8(text.substr(i, 1));
        }
    }
    return out;
}

} // namespace rw
