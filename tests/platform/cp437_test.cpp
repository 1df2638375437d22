/*
 * Checks the code page 437 tables and the built-in font. Each of the 256 bytes maps to a Unicode
 * code point and back, and UTF-8 text converts both ways, with '?' for a character the page lacks
 * or a malformed sequence. Glyphs are 14 rows of one byte each. They must be distinct, fill block
 * cells at exact bits and share a baseline, and matchGlyph must turn each one's pixels back into
 * its byte. The tests call only free functions, so they need no setup and no order.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Cp437Mapping, EveryCharacterRoundTrips) {
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
        // A byte survives the trip to a code point and back. If any byte had no code point, or two
        // bytes shared one, the trip would fail.
        std::optional<uint8_t> back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(c)));
        ASSERT_TRUE(back.has_value()) << c;
        EXPECT_EQ(*back, c);
    }
    // The string holds all 256 bytes, NUL included, so neither conversion may stop at a zero byte.
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

TEST(Cp437Mapping, KnownCharacters) {
    struct Case {
        uint8_t ch;
        char32_t cp;
    };
    const Case cases[] = {
        {0, 0x0000},   {1, 0x263A},   {3, 0x2665},   {24, 0x2191},  {25, 0x2193},  {26, 0x2192},
        {32, 0x0020},  {'A', U'A'},   {'~', U'~'},   {127, 0x2302}, {128, 0x00C7}, {177, 0x2592},
        {179, 0x2502}, {186, 0x2551}, {187, 0x2557}, {188, 0x255D}, {191, 0x2510}, {192, 0x2514},
        {196, 0x2500}, {200, 0x255A}, {201, 0x2554}, {205, 0x2550}, {217, 0x2518}, {218, 0x250C},
        {219, 0x2588}, {225, 0x00DF}, {227, 0x03C0}, {254, 0x25A0}, {255, 0x00A0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437ToUnicode(c.ch), c.cp) << int(c.ch);
        EXPECT_EQ(unicodeToCp437(c.cp), c.ch) << int(c.ch);
    }
    EXPECT_EQ(unicodeToCp437(0x20AC), std::nullopt); // euro sign: not in the code page
    // U+1F600 lies outside the 16-bit range, and it has no byte either.
    EXPECT_EQ(unicodeToCp437(0x1F600), std::nullopt);
}

TEST(Cp437Mapping, Utf8Conversions) {
    EXPECT_EQ(utf8ToCp437("╔═╗║╚╝▒"), "\xC9\xCD\xBB\xBA\xC8\xBC\xB1");
    EXPECT_EQ(utf8ToCp437("┌─┐│└┘"), "\xDA\xC4\xBF\xB3\xC0\xD9");
    EXPECT_EQ(utf8ToCp437("Caf\u00E9 \u2191\u2193"), "Caf\x82 \x18\x19");
    EXPECT_EQ(cp437ToUtf8("\x18\x19 \xC9\xCD\xBB"), "↑↓ ╔═╗");
    // The embedded NUL passes through, because the string is built with an explicit length of 3.
    EXPECT_EQ(cp437ToUtf8(std::string("A\0B", 3)), std::string("A\0B", 3));
    // Raw controls stay the same byte.
    EXPECT_EQ(utf8ToCp437("a\nb\x7F"), "a\nb\x7F");
}

TEST(Cp437Mapping, Utf8WithoutCodePageEquivalentBecomesQuestionMark) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"a\u20ACb", "a?b"},         // character missing from the code page
        {"\xF0\x9F\x98\x80!", "?!"}, // four-byte sequence
        {"x\xE2\x95", "x?"},         // sequence cut short at the end
        {"\xE2\x95x", "?x"},         // sequence cut short by an ASCII byte
        {"\xC0\xAF", "?"},           // overlong form of '/'
        {"\xED\xA0\x80", "?"},       // surrogate
        {"\xFF\x80z", "??z"},        // invalid lead, stray continuation
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.bytes) << c.utf8;
}

// Returns how many of the 14 rows have any pixel set. It sets top to the first such row and bottom
// to the last, so a blank glyph returns 0 with both left at -1.
int inkRows(const Glyph& g, int& top, int& bottom) {
    int count = 0;
    top = -1, bottom = -1;
    for (int y = 0; y < 14; ++y) {
        if (!g[y]) continue;
        if (top < 0) top = y;
        bottom = y;
        ++count;
    }
    return count;
}

TEST(Cp437Font, BlankAndPrintedGlyphs) {
    const Glyph blank{};
    EXPECT_EQ(glyph(0), blank);
    EXPECT_EQ(glyph(' '), blank);
    // Byte 255 maps to U+00A0, the no-break space, so its glyph is as blank as space and NUL.
    EXPECT_EQ(glyph(255), blank);
    int top, bottom;
    EXPECT_GT(inkRows(glyph('A'), top, bottom), 4);
}

TEST(Cp437Font, EveryGlyphIsDistinct) {
    // Bytes 0, 32 and 255 are skipped because they are the blank glyphs. Every other pair is
    // compared, about 32,000 checks.
    for (int a = 1; a < 255; ++a) {
        if (a == ' ') continue;
        EXPECT_NE(glyph(static_cast<uint8_t>(a)), Glyph{}) << a;
        for (int b = a + 1; b < 255; ++b)
            EXPECT_NE(glyph(static_cast<uint8_t>(a)), glyph(static_cast<uint8_t>(b)))
                << a << " and " << b;
    }
    const uint8_t doubleBox[] = {201, 205, 187, 186, 200, 188};
    const uint8_t singleBox[] = {218, 196, 191, 179, 192, 217};
    // Each double-line box piece sits at the same index as its single-line twin: top-left,
    // horizontal, top-right, vertical, bottom-left, bottom-right.
    for (int i = 0; i < 6; ++i) EXPECT_NE(glyph(doubleBox[i]), glyph(singleBox[i])) << i;
}

// Block and line characters fill exact parts of the cell, which pins down bit
// order and vertical placement: boxes must join across neighbouring cells.
TEST(Cp437Font, BlocksAndLinesFillTheCell) {
    for (int y = 0; y < 14; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(glyph(219)[y], 0xFF);              // full block
        EXPECT_EQ(glyph(221)[y], 0xF0);              // left half
        EXPECT_EQ(glyph(222)[y], 0x0F);              // right half
        // The 14 rows split 7 and 7, so the lower half covers rows 7 to 13 and the upper half rows
        // 0 to 6.
        EXPECT_EQ(glyph(220)[y], y >= 7 ? 0xFF : 0); // lower half
        EXPECT_EQ(glyph(223)[y], y < 7 ? 0xFF : 0);  // upper half
        // The shade alternates 0xAA and 0x55 from row to row, which makes a checkerboard.
        EXPECT_EQ(glyph(177)[y], y % 2 ? 0x55 : 0xAA);
        EXPECT_NE(glyph(179)[y], 0); // vertical lines reach top and bottom
        // The double vertical line is the same on every row, so stacked cells join without a gap.
        EXPECT_EQ(glyph(186)[y], glyph(186)[0]);
    }
    int fullRows196 = 0, fullRows205 = 0;
    for (int y = 0; y < 14; ++y) {
        fullRows196 += glyph(196)[y] == 0xFF;
        fullRows205 += glyph(205)[y] == 0xFF;
    }
    // The single horizontal line is one full row and the double line is two. This keeps 196 and
    // 205 apart even where other rows match.
    EXPECT_EQ(fullRows196, 1);
    EXPECT_EQ(fullRows205, 2);
}

TEST(Cp437Font, LettersShareABaseline) {
    int top, bottomA, bottomH, bottomX, bottomG;
    inkRows(glyph('A'), top, bottomA);
    inkRows(glyph('H'), top, bottomH);
    inkRows(glyph('x'), top, bottomX);
    inkRows(glyph('g'), top, bottomG);
    EXPECT_EQ(bottomA, bottomH);
    EXPECT_EQ(bottomA, bottomX);
    EXPECT_GT(bottomG, bottomA); // descender below the baseline
    // The shared bottom row stays above row 13, which leaves room for the descender of 'g'.
    EXPECT_LT(bottomA, 13);
}

TEST(Cp437Font, MatchGlyphFindsEachCharacter) {
    for (int c = 1; c < 255; ++c) {
        if (c == ' ') continue;
        EXPECT_EQ(matchGlyph(glyph(static_cast<uint8_t>(c))), c) << c;
    }
    // 0, 32 and 255 are all blank; printable ASCII wins.
    EXPECT_EQ(matchGlyph(Glyph{}), ' ');
}

TEST(Cp437Font, MatchGlyphRejectsUnknownShapes) {
    Glyph corner{};
    corner[0] = 0x80;
    EXPECT_EQ(matchGlyph(corner), std::nullopt);
    Glyph almostA = glyph('A');
    // Flipping one pixel in the last row of 'A' must give no match at all. This shows matchGlyph
    // wants an exact shape, not the nearest one.
    almostA[13] ^= 0x01;
    EXPECT_EQ(matchGlyph(almostA), std::nullopt);
}

} // namespace
} // namespace rw
