#pragma once
// Code page 437: the 8x14 screen font and the mapping to Unicode.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

using Glyph = std::array<uint8_t, 14>; // 14 rows, bit 7 = leftmost pixel

const Glyph& glyph(uint8_t ch);
char32_t cp437ToUnicode(uint8_t ch);
std::optional<uint8_t> unicodeToCp437(char32_t cp);

// Bytes in code page 437 shown as UTF-8 (controls 0-31 and 127 as their
// display symbols, e.g. 24 as an up arrow).
std::string cp437ToUtf8(std::string_view bytes);
// UTF-8 text to code page 437 bytes; characters the code page lacks become '?'.
std::string utf8ToCp437(std::string_view utf8);

// The character whose glyph has exactly these rows, preferring printable
// ASCII, then 128-255, then the control symbols; none when no glyph matches.
std::optional<uint8_t> matchGlyph(const Glyph& rows);

} // namespace rw
