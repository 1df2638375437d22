#include "platform/cp437.h"

#include <cstring>
#include <unordered_map>

#include "platform/utf8.h"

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
