// The shown screen as terminal cells, and the bytes sent for them.
#include <gtest/gtest.h>
#include <string>

#include "frontends/terminal/cell_screen.h"
#include "platform/cp437.h"

namespace rw {
namespace {

const Cell& at(const CellGrid& g, int row, int col) {
    return g[static_cast<size_t>((row - 1) * kTextCols + col - 1)];
}

// Fills a rectangle of the active page with one attribute.
void fill(Display& d, int x, int y, int w, int h, uint8_t attr) {
    PageCanvas c = d.canvas();
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) c.set(i, j, attr);
}

TEST(CellScreen, TextScreenCellsInTheirColours) {
    Display d;
    d.setColour(14, 1);
    d.locate(1, 1);
    for (uint8_t ch : {uint8_t('A'), uint8_t(1), uint8_t(27), uint8_t(0xB1)}) d.putChar(ch);
    CellGrid g;
    renderCells(d, g);
    EXPECT_EQ(at(g, 1, 1), (Cell{U'A', 0xFFFF55, 0x0000AA}));
    EXPECT_EQ(at(g, 1, 2).ch, U'\u263A'); // the face the PC shows for byte 1
    EXPECT_EQ(at(g, 1, 3).ch, U'\u2190'); // Esc shows as its arrow
    EXPECT_EQ(at(g, 1, 4).ch, U'\u2592');
    EXPECT_EQ(at(g, 2, 1), (Cell{U' ', 0xAAAAAA, 0x000000}));
    CursorSpot c = cursorSpot(d);
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.row, 1);
    EXPECT_EQ(c.col, 5);
}

TEST(CellScreen, GraphicsCellsReadAsCharactersOrHalfBlocks) {
    Display d;
    d.setGraphicsMode();
    d.setColour(15, 0);
    d.locate(2, 3);
    d.putChar('R');
    // Cell (5,5): upper half red, lower half green. Cell (6,6): blue.
    // Cell (7,7): mostly cyan above with a stray magenta pixel, black below.
    fill(d, 32, 56, 8, 7, 4);
    fill(d, 32, 63, 8, 7, 2);
    fill(d, 40, 70, 8, 14, 1);
    fill(d, 48, 84, 8, 7, 3);
    fill(d, 48, 84, 1, 1, 5);
    CellGrid g;
    renderCells(d, g);
    EXPECT_EQ(at(g, 2, 3), (Cell{U'R', 0xFFFFFF, 0x000000}));
    EXPECT_EQ(at(g, 5, 5), (Cell{kUpperHalfBlock, 0xAA0000, 0x00AA00}));
    EXPECT_EQ(at(g, 6, 6), (Cell{U' ', 0xAAAAAA, 0x0000AA}));
    EXPECT_EQ(at(g, 7, 7), (Cell{kUpperHalfBlock, 0x00AAAA, 0x000000}));
    EXPECT_EQ(at(g, 1, 1), (Cell{U' ', 0xAAAAAA, 0x000000}));
    EXPECT_FALSE(cursorSpot(d).visible);

    // A palette change (the spin's) shows in the cells' colours.
    Palette p = d.palette();
    p[4] = 63;
    p[0] = 1;
    d.setPalette(p);
    renderCells(d, g);
    EXPECT_EQ(at(g, 5, 5), (Cell{kUpperHalfBlock, 0xFFFFFF, 0x00AA00}));
    EXPECT_EQ(at(g, 2, 3), (Cell{U'R', 0xFFFFFF, 0x0000AA}));
}

TEST(CellScreen, ColourDepthAndColours) {
    EXPECT_EQ(colourDepthFor("truecolor", "xterm"), ColourDepth::TrueColour);
    EXPECT_EQ(colourDepthFor("24bit", nullptr), ColourDepth::TrueColour);
    EXPECT_EQ(colourDepthFor(nullptr, "xterm-256color"), ColourDepth::Palette256);
    EXPECT_EQ(colourDepthFor("", "tmux-256color"), ColourDepth::Palette256);
    EXPECT_EQ(colourDepthFor(nullptr, "linux"), ColourDepth::Ansi16);
    EXPECT_EQ(colourDepthFor(nullptr, nullptr), ColourDepth::Ansi16);

    EXPECT_EQ(colourParameters(0xFFFF55, false, ColourDepth::TrueColour), "38;2;255;255;85");
    EXPECT_EQ(colourParameters(0x0000AA, true, ColourDepth::TrueColour), "48;2;0;0;170");
    EXPECT_EQ(colourParameters(0xFFFF55, false, ColourDepth::Palette256), "38;5;227");
    EXPECT_EQ(colourParameters(0x555555, true, ColourDepth::Palette256), "48;5;240");
    EXPECT_EQ(colourParameters(0xFFFF55, false, ColourDepth::Ansi16), "93");
    EXPECT_EQ(colourParameters(0x0000AA, true, ColourDepth::Ansi16), "44");
    EXPECT_EQ(colourParameters(0xAA5500, false, ColourDepth::Ansi16), "33");
    EXPECT_EQ(colourParameters(0xFF5555, true, ColourDepth::Ansi16), "101");
}

TEST(CellScreen, OnlyChangedCellsAreSent) {
    Display d;
    d.setColour(14, 1);
    d.locate(3, 10);
    d.putChar('A');
    CellGrid g;
    renderCells(d, g);
    FrameEncoder enc(ColourDepth::TrueColour);
    std::string first;
    enc.encode(g, cursorSpot(d), 2, 5, first);
    EXPECT_EQ(first.find("\x1b[2;5H\x1b[0;38;2;170;170;170;48;2;0;0;0m "), 6u) << first;
    EXPECT_NE(first.find("\x1b[4;5H         \x1b[38;2;255;255;85;48;2;0;0;170mA"),
              std::string::npos)
        << first;
    // The cursor ends where the game has it, shifted by the origin.
    EXPECT_NE(first.rfind("\x1b[4;15H\x1b[?25h"), std::string::npos);

    std::string again;
    enc.encode(g, cursorSpot(d), 2, 5, again);
    EXPECT_EQ(again, "");

    d.putCharAt(25, 80, 'Z');
    renderCells(d, g);
    std::string one;
    enc.encode(g, cursorSpot(d), 2, 5, one);
    EXPECT_EQ(one, "\x1b[?25l\x1b[26;84H\x1b[0;38;2;255;255;85;48;2;0;0;170mZ"
                   "\x1b[4;15H\x1b[?25h\x1b[0m");

    enc.invalidate();
    std::string all;
    enc.encode(g, cursorSpot(d), 1, 1, all);
    EXPECT_GT(all.size(), static_cast<size_t>(kTextRows * kTextCols));
}

// Every byte a phrase or a name can hold is put on the screen; what goes to
// the terminal holds no control of its own beyond the sequences we write.
TEST(CellScreen, NoControlByteFromTheScreenReachesTheTerminal) {
    for (ColourDepth depth :
         {ColourDepth::TrueColour, ColourDepth::Palette256, ColourDepth::Ansi16}) {
        Display d;
        d.locate(1, 1);
        for (int b = 0; b < 256; ++b) d.putChar(static_cast<uint8_t>(b));
        CellGrid g;
        renderCells(d, g);
        FrameEncoder enc(depth);
        std::string out;
        enc.encode(g, cursorSpot(d), 1, 1, out);
        for (size_t i = 0; i < out.size(); ++i) {
            const auto b = static_cast<unsigned char>(out[i]);
            if (b == 0x1b) {
                // Ours: CSI, parameters, one final byte of the few we send.
                ASSERT_LT(i + 1, out.size());
                ASSERT_EQ(out[i + 1], '[') << "at " << i;
                size_t j = i + 2;
                while (j < out.size() &&
                       ((out[j] >= '0' && out[j] <= '9') || out[j] == ';' || out[j] == '?'))
                    ++j;
                ASSERT_LT(j, out.size());
                ASSERT_NE(std::string("Hmhl").find(out[j]), std::string::npos) << "at " << i;
                i = j;
                continue;
            }
            ASSERT_GE(b, 0x20) << "control byte " << int(b) << " at " << i;
            ASSERT_NE(b, 0x7f) << "at " << i;
            // No C1 control encoded as UTF-8 (U+0080..U+009F).
            if (b == 0xC2 && i + 1 < out.size()) {
                ASSERT_GE(static_cast<unsigned char>(out[i + 1]), 0xA0) << "at " << i;
            }
        }
        // Every byte arrived as a visible character (a glyph of the code page).
        EXPECT_NE(out.find("\xe2\x86\x90"), std::string::npos); // byte 27 as its arrow
    }
}

TEST(CellScreen, PrintableKeepsCharactersAndReplacesControls) {
    EXPECT_EQ(printable(U'A'), U'A');
    EXPECT_EQ(printable(U'\u2580'), U'\u2580');
    for (char32_t c :
         {char32_t(0), char32_t(7), char32_t(0x1b), char32_t(0x7f), char32_t(0x85), char32_t(0x9b)})
        EXPECT_EQ(printable(c), U'?');
}

} // namespace
} // namespace rw
