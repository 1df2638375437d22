#include "platform/display.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

void print(Display& d, const std::string& s) {
    for (char c : s) d.putChar(static_cast<uint8_t>(c));
}

TEST(DisplayTest, TextModeWrapsAndScrolls) {
    Display d;
    d.setColour(7, 1);
    d.clear();
    d.locate(1, 79);
    print(d, "ABC");
    EXPECT_EQ(d.visibleChar(1, 80), 'B');
    EXPECT_EQ(d.visibleChar(2, 1), 'C');
    d.locate(25, 1);
    print(d, "LAST");
    d.newLine(); // the text screen scrolls up from the last row
    EXPECT_EQ(d.visibleRowUtf8(24).substr(0, 4), "LAST");
    EXPECT_EQ(d.textCell(25, 1).bg, 1);
    EXPECT_EQ(d.cursorRow(), 25);
}

TEST(DisplayTest, GraphicsTextIsReadBackFromPixels) {
    Display d;
    d.setGraphicsMode();
    d.setActivePage(1);
    d.setColour(14, 0);
    d.locate(13, 36);
    print(d, " ROTAWORD ");
    d.locate(23, 10);
    d.putChar(177); // the shaded block of a hidden tile
    // Drawn on page 1 while page 0 is shown: not visible yet.
    EXPECT_EQ(d.visibleRowUtf8(13).find("ROTAWORD"), std::string::npos);
    d.setShownPage(1);
    EXPECT_EQ(d.visibleRowUtf8(13).substr(35, 10), " ROTAWORD ");
    EXPECT_EQ(d.visibleAttr(13, 37), 14);
    EXPECT_EQ(d.visibleRowUtf8(23).substr(9, 3), "\u2592");
    // A cell of two non-zero colours matches no glyph.
    d.canvas().set(0, 0, 3);
    d.canvas().set(1, 0, 5);
    EXPECT_FALSE(d.visibleCharKnown(1, 1));
    EXPECT_EQ(d.visibleRowUtf8(1).substr(0, 3), "\xEF\xBF\xBD");
    // The graphics screen never scrolls.
    d.locate(25, 80);
    d.putChar('X');
    EXPECT_EQ(d.cursorRow(), 25);
    EXPECT_EQ(d.visibleChar(25, 80), 'X');
}

TEST(DisplayTest, RenderUsesThePaletteInForce) {
    Display d;
    d.setGraphicsMode();
    d.canvas().set(5, 5, 3);
    Palette p = defaultPalette();
    p[3] = 20; // EGA brown
    d.setPalette(p);
    auto rgb = d.renderShown();
    EXPECT_EQ(rgb[5 * kScreenWidth + 5], 0xAA5500u);
    EXPECT_EQ(egaColourRgb(63), 0xFFFFFFu);
    EXPECT_EQ(egaColourRgb(9), 0x0000FFu);
    EXPECT_EQ(egaColourRgb(57), 0x5555FFu);
}

// What a front end redraws follows version(): it must rise for every change
// that shows and stay put for writes that change nothing.
TEST(DisplayTest, VersionRisesOnlyWhenTheShownScreenChanges) {
    struct Case {
        const char* what;
        void (*act)(Display&);
        bool changes;
    };
    const Case cases[] = {
        {"same text again", [](Display& d) { d.putCharAt(1, 1, 'A'); }, false},
        {"other text", [](Display& d) { d.putCharAt(1, 1, 'B'); }, true},
        {"same palette", [](Display& d) { d.setPalette(d.palette()); }, false},
        {"other palette",
         [](Display& d) {
             Palette p = d.palette();
             p[3] = 20;
             d.setPalette(p);
         },
         true},
        {"same shown page", [](Display& d) { d.setShownPage(1); }, false},
        {"same pixel", [](Display& d) { d.canvas().set(100, 100, 3); }, false},
        {"other pixel", [](Display& d) { d.canvas().set(100, 100, 4); }, true},
        {"hidden page",
         [](Display& d) {
             d.setActivePage(0);
             d.canvas().set(100, 100, 9);
             d.putCharAt(3, 3, 'Z');
             d.setActivePage(1);
         },
         false},
        {"showing the other page", [](Display& d) { d.setShownPage(0); }, true},
        {"graphics cursor moves", [](Display& d) { d.locate(10, 10); }, false},
    };
    Display d;
    d.setGraphicsMode();
    d.setActivePage(1);
    d.setShownPage(1);
    d.setColour(14, 0);
    d.putCharAt(1, 1, 'A');
    d.canvas().set(100, 100, 3);
    for (const Case& c : cases) {
        const uint64_t before = d.version();
        c.act(d);
        EXPECT_EQ(d.version() != before, c.changes) << c.what;
    }

    // In text mode the visible cursor is part of the picture.
    d.setTextMode();
    d.locate(5, 5);
    uint64_t before = d.version();
    d.locate(5, 5);
    d.putCharAt(2, 2, ' ');
    EXPECT_EQ(d.version(), before) << "nothing moved or changed";
    d.locate(5, 6);
    EXPECT_NE(d.version(), before) << "the cursor moved";
    d.setCursorVisible(false);
    before = d.version();
    d.locate(7, 7);
    EXPECT_EQ(d.version(), before) << "a hidden cursor moved";
}

} // namespace
} // namespace rw
