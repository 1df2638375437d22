#include "frontends/terminal/key_decoder.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"
#include "platform/utf8.h"

namespace rw {

namespace {

constexpr char kEsc = 0x1b;
// Longest sequence taken apart; anything longer is noise and is dropped.
constexpr size_t kMaxSequence = 32;

// Keypad scan codes of the digits 0..9.
constexpr uint8_t kKeypadDigit[10] = {scan::kPad0, scan::kPad1, scan::kPad2, scan::kPad3,
                                      scan::kPad4, scan::kPad5, scan::kPad6, scan::kPad7,
                                      scan::kPad8, scan::kPad9};

KeyPress key(uint8_t scan, bool grey = false) {
    KeyPress k;
    k.scan = scan;
    k.grey = grey;
    return k;
}

KeyPress functionKey(int n) {
    return key(scan::functionKey(n));
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
void applyModifier(KeyPress& k, int param) {
    if (param < 2) return;
    const int bits = param - 1;
    k.shift = bits & 1;
    k.alt = (bits & 2) || (bits & 8);
    k.ctrl = bits & 4;
}

// The key named by a CSI sequence's final byte and first parameter.
std::optional<KeyPress> csiKey(char final, int first) {
    switch (final) {
    case 'A':
        return key(scan::kUp, true);
    case 'B':
        return key(scan::kDown, true);
    case 'C':
        return key(scan::kRight, true);
    case 'D':
        return key(scan::kLeft, true);
    case 'H':
        return key(scan::kHome, true);
    case 'F':
        return key(scan::kEnd, true);
    case 'E':
    case 'G': // the keypad's middle key without Num Lock
        return key(kKeypadDigit[5]);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return functionKey(final - 'P' + 1);
    case 'Z': {
        KeyPress k = key(scan::kTab);
        k.shift = true;
        return k;
    }
    case '~':
        switch (first) {
        case 1:
        case 7:
            return key(scan::kHome, true);
        case 2:
            return key(scan::kIns, true);
        case 3:
            return key(scan::kDel, true);
        case 4:
        case 8:
            return key(scan::kEnd, true);
        case 5:
            return key(scan::kPgUp, true);
        case 6:
            return key(scan::kPgDn, true);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return functionKey(first - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return functionKey(first - 11);
        case 23:
        case 24:
            return functionKey(first - 12);
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// The key named by an SS3 sequence (ESC O x): function keys, cursor keys in
// application mode and the keypad in application mode.
std::optional<KeyPress> ss3Key(char final) {
    if (final >= 'p' && final <= 'y') return key(kKeypadDigit[final - 'p']);
    switch (final) {
    case 'n':
        return key(scan::kPadDot);
    case 'M':
        return key(scan::kEnter, true);
    case 'k':
        return key(scan::kPadPlus);
    case 'm':
        return key(scan::kPadMinus);
    case 'j':
        return key(scan::kPadStar);
    case 'o':
        return key(scan::kPadSlash, true);
    default:
        return csiKey(final, 1);
    }
}

// Length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

} // namespace

KeyPress characterPress(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return key(scan::kLetter[ch - 'a']);
    if (ch >= 'A' && ch <= 'Z') {
        KeyPress k = key(scan::kLetter[ch - 'A']);
        k.shift = true;
        return k;
    }
    // Other characters keep the key and Shift that type them on a US
    // keyboard (the key traps look at those), and carry the character itself.
    KeyPress k = Keyboard::keyFor(ch, 0).value_or(KeyPress{});
    k.hostChar = ch;
    return k;
}

size_t KeyDecoder::decodeOne(std::string_view s, bool final, std::vector<KeyPress>& out) const {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == kEsc) return decodeEscape(s, final, out);
    switch (b) {
    case '\r':
    case '\n':
        out.push_back(key(scan::kEnter));
        return 1;
    case '\t':
        out.push_back(key(scan::kTab));
        return 1;
    case 0x7f:
    case 0x08:
        out.push_back(key(scan::kBackspace));
        return 1;
    default:
        break;
    }
    if (b >= 1 && b <= 26) { // Ctrl with a letter
        KeyPress k = key(scan::kLetter[b - 1]);
        k.ctrl = true;
        out.push_back(k);
        return 1;
    }
    if (b < 0x20) return 1; // Ctrl with a mark: nothing the PC would type
    const size_t len = utf8Length(b);
    if (s.size() < len) {
        if (!final) return 0;
        return s.size(); // a character cut short
    }
    // The lead byte says how many bytes go, whatever the decoder makes of them.
    size_t pos = 0;
    std::optional<char32_t> cp = decodeUtf8(s.substr(0, len), pos);
    std::optional<uint8_t> ch = cp ? unicodeToCp437(*cp) : std::nullopt;
    if (ch && *ch >= 32 && *ch != 127) out.push_back(characterPress(*ch));
    return len;
}

size_t KeyDecoder::decodeEscape(std::string_view s, bool final, std::vector<KeyPress>& out) const {
    if (s.size() == 1) {
        if (!final) return 0;
        out.push_back(key(scan::kEsc));
        return 1;
    }
    const char c = s[1];
    if (c == '[' || c == 'O') return decodeSequence(s, final, out);
    if (c == kEsc) {
        out.push_back(key(scan::kEsc));
        return 1;
    }
    // Esc before a key is that key with Alt (the terminal's Meta), and
    // Alt with 1-6 stands for F1-F6 where the terminal keeps those keys.
    if (c >= '1' && c <= '6') {
        out.push_back(functionKey(c - '0'));
        return 2;
    }
    std::vector<KeyPress> inner;
    const size_t used = decodeOne(s.substr(1), final, inner);
    if (used == 0) return 0;
    for (KeyPress& k : inner) {
        k.alt = true;
        out.push_back(k);
    }
    return 1 + used;
}

// ESC [ or ESC O, parameters, then the final byte that names the key.
size_t KeyDecoder::decodeSequence(std::string_view s, bool final, std::vector<KeyPress>& out) {
    const char c = s[1];
    size_t i = 2;
    // The Linux console's F1-F5: ESC [ [ A..E.
    if (c == '[' && i < s.size() && s[i] == '[') {
        if (i + 1 >= s.size()) {
            if (!final) return 0;
            out.push_back(key(scan::kEsc));
            return 1;
        }
        const char f = s[i + 1];
        if (f >= 'A' && f <= 'E') out.push_back(functionKey(f - 'A' + 1));
        return i + 2;
    }
    // Parameter and intermediate bytes, then the final byte.
    while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
           static_cast<unsigned char>(s[i]) <= 0x3F && i < kMaxSequence)
        ++i;
    if (i >= kMaxSequence) return i; // noise
    if (i >= s.size()) {
        if (!final) return 0;
        // Esc, then the rest as typed.
        out.push_back(key(scan::kEsc));
        return 1;
    }
    const auto fb = static_cast<unsigned char>(s[i]);
    if (fb < 0x40 || fb > 0x7E) { // not a sequence after all
        out.push_back(key(scan::kEsc));
        return 1;
    }
    const std::string_view params = s.substr(2, i - 2);
    const bool privateMarker = !params.empty() && (params[0] == '<' || params[0] == '=' ||
                                                   params[0] == '>' || params[0] == '?');
    int values[2] = {-1, -1};
    int n = 0;
    for (char p : params) {
        if (p == ';') {
            if (++n >= 2) break;
        } else if (p >= '0' && p <= '9') {
            values[n] = (values[n] < 0 ? 0 : values[n]) * 10 + (p - '0');
            if (values[n] > 9999) values[n] = 9999;
        }
    }
    std::optional<KeyPress> k;
    if (!privateMarker) {
        if (c == 'O') {
            k = ss3Key(static_cast<char>(fb));
            // Some terminals put the modifier right after the O.
            if (k) applyModifier(*k, values[0]);
        } else {
            k = csiKey(static_cast<char>(fb), values[0] < 0 ? 1 : values[0]);
            if (k) applyModifier(*k, values[1]);
        }
    }
    if (k) out.push_back(*k);
    return i + 1;
}

void KeyDecoder::drain(bool final, std::vector<KeyPress>& out) {
    size_t pos = 0;
    while (pos < held_.size()) {
        const size_t used = decodeOne(std::string_view(held_).substr(pos), final, out);
        if (used == 0) break;
        pos += used;
    }
    held_.erase(0, pos);
}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyPress>& out) {
    held_.append(bytes);
    drain(false, out);
}

void KeyDecoder::expire(std::vector<KeyPress>& out) {
    drain(true, out);
    held_.clear();
}

} // namespace rw
