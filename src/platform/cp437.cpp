#include "platform/cp437.h"

#include <cstring>
#include <unordered_map>

namespace rw {

// Generated at build time by tools/fontgen from the screen font.
extern const std::array<Glyph, 256> kCp437Glyphs;
extern const std::array<char32_t, 256> kCp437Unicode;

namespace {

struct GlyphHash {
    size_t operator()(const Glyph& g) const {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, g.data(), 8);
        std::memcpy(&b, g.data() + 8, 6);
        return std::hash<uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
    }
};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos` and advances past it. A malformed
// sequence (bad lead, missing continuation, overlong form, surrogate or a value
// past U+10FFFF) yields nothing and is skipped as one unit: the lead byte and
// the continuation bytes that followed it.
std::optional<char32_t> decodeUtf8(std::string_view s, size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return std::nullopt;
        unsigned char c = static_cast<unsigned char>(s[pos]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = cp << 6 | (c & 0x3F);
        ++pos;
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

} // namespace

const Glyph& glyph(uint8_t ch) {
    return kCp437Glyphs[ch];
}

char32_t cp437ToUnicode(uint8_t ch) {
    return kCp437Unicode[ch];
}

std::optional<uint8_t> unicodeToCp437(char32_t cp) {
    // Built once: the inverse of the table, plus the C0 controls and DEL as
    // themselves, since those bytes are both controls and display symbols.
    static const std::unordered_map<char32_t, uint8_t> inverse = [] {
        std::unordered_map<char32_t, uint8_t> m;
        for (int c = 0; c < 256; ++c) m.emplace(kCp437Unicode[c], static_cast<uint8_t>(c));
        for (int c = 1; c < 32; ++c) m.emplace(char32_t(c), static_cast<uint8_t>(c));
        m.emplace(char32_t(127), uint8_t{127});
        return m;
    }();
    auto it = inverse.find(cp);
    if (it == inverse.end()) return std::nullopt;
    return it->second;
}

std::string cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) appendUtf8(out, kCp437Unicode[static_cast<uint8_t>(b)]);
    return out;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<char32_t> cp = decodeUtf8(utf8, pos);
        std::optional<uint8_t> ch = cp ? unicodeToCp437(*cp) : std::nullopt;
        out += ch ? static_cast<char>(*ch) : '?';
    }
    return out;
}

std::optional<uint8_t> matchGlyph(const Glyph& rows) {
    // Built once; emplace keeps the first character inserted for a shape, so
    // the insertion order is the order of preference.
    static const std::unordered_map<Glyph, uint8_t, GlyphHash> byShape = [] {
        std::unordered_map<Glyph, uint8_t, GlyphHash> m;
        m.reserve(256);
        auto add = [&](int from, int to) {
            for (int c = from; c <= to; ++c) m.emplace(kCp437Glyphs[c], static_cast<uint8_t>(c));
        };
        add(32, 126);
        add(128, 255);
        add(1, 31);
        add(127, 127);
        add(0, 0);
        return m;
    }();
    auto it = byShape.find(rows);
    if (it == byShape.end()) return std::nullopt;
    return it->second;
}

} // namespace rw
