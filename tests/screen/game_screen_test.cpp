/*
 * Checks the game screen that test::drawGameScreen leaves on page 1, the wheel and then the frame,
 * and the helpers that redraw parts of it. ScreenRig draws a fresh screen for each test or case.
 * textAt reads cells back and puts '?' where a cell shows no known character, so a text check also
 * catches pixels drawn over a cell. Several tests also check that each helper leaves the
 * foreground at 14 after drawing in other colours.
 */
#include "screen/game_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/test_host.h"
#include "support/still_rig.h"
#include "wheel/palette.h"

namespace rw {
namespace {

// What a reader sees in `length` cells of a row; '?' where a cell shows no character.
std::string textAt(const Display& d, int row, int col, int length) {
    std::string s;
    for (int c = col; c < col + length; ++c)
        s += d.visibleCharKnown(row, c) ? static_cast<char>(d.visibleChar(row, c)) : '?';
    return s;
}

// The game screen as the set-up leaves it: the wheel, then the frame, on page 1.
struct ScreenRig : test::TestRig {
    // These references are bound before the constructor body draws the screen.
    Display& d = machine.display;
    GameState& st = game.st;

    ScreenRig() { test::drawGameScreen(game); }
};

TEST(GameScreenTest, FrameShowsPanelsHubLegendAndVersionInTextColour) {
    ScreenRig rig;
    const Display& d = rig.d;
    EXPECT_EQ(d.shownPageNumber(), 1);
    EXPECT_EQ(d.activePageNumber(), 1);
    EXPECT_EQ(d.palette(), wheelPalette(1));
    EXPECT_EQ(rig.d.foreground(), 14);

    for (int p = 1; p <= 3; ++p) {
        // 22p-8 gives panel columns 14, 36 and 58, each ten wide; the money text starts one column
        // later.
        int col = 22 * p - 8;
        SCOPED_TRACE("panel " + std::to_string(p));
        EXPECT_EQ(textAt(d, 2, col, 10), " Player " + std::to_string(p) + " ");
        EXPECT_EQ(textAt(d, 3, col, 10), "       $0 ");
        EXPECT_EQ(d.visibleAttr(2, col + 1), 14);
        EXPECT_EQ(d.visibleAttr(3, col + 7), 14);
    }

    EXPECT_EQ(textAt(d, 13, 36, 10), " ROTAWORD ");
    EXPECT_EQ(d.visibleAttr(13, 37), 14);

    // Column 1 of the legend carries the green bar; the texts are read from column 2.
    const char* legend[] = {"[F1]: Spin Wheel   ", "[F2]: Buy a Vowel  ", "[F3]: Guess Answer?",
                            "[F4]: Toggle Sound ", "[F5]: SubTotals    ", "[F6]: Quit         "};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textAt(d, 12 + i, 2, 19), legend[i]) << "row " << 12 + i;
        EXPECT_EQ(d.visibleAttr(12 + i, 3), 14) << "row " << 12 + i;
    }

    EXPECT_EQ(textAt(d, 25, 74, 7), "V.17.0S");
    EXPECT_EQ(d.visibleAttr(25, 74), 14);
}

// Rows 12 to 17 hold the legend, and y 154 to 237 covers them at 14 pixels a row, the same height
// that puts row 25 at y 336. The bar is three pixels wide, since x 3 is already black.
TEST(GameScreenTest, GreenBarRunsDownTheLegendsLeftEdge) {
    ScreenRig rig;
    // Within the legend rows the bar stands out against the black cell backgrounds.
    for (int y = 154; y <= 237; ++y) {
        for (int x = 0; x <= 2; ++x) EXPECT_EQ(rig.d.shownPixel(x, y), 2) << x << "," << y;
        EXPECT_EQ(rig.d.shownPixel(3, y), 0) << "y " << y;
    }
    // Just above the legend the row is the page background, not the bar's doing.
    EXPECT_EQ(rig.d.shownPixel(3, 153), 2);
}

TEST(GameScreenTest, EverythingBelowTheMessageRowIsBlackButTheVersion) {
    ScreenRig rig;
    int nonBlack = 0;
    for (int y = 293; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // At eight pixels a column, 8*73 is the first pixel of column 74, where the version
            // text starts.
            bool versionCell = y >= 336 && x >= 8 * 73;
            if (!versionCell && rig.d.shownPixel(x, y) != 0) ++nonBlack;
        }
    }
    EXPECT_EQ(nonBlack, 0);
    // The band stops at its top line: the row above keeps the page background.
    for (int x : {0, 5, 100, 639}) EXPECT_EQ(rig.d.shownPixel(x, 292), 2) << "x " << x;
}

TEST(GameScreenTest, PanelNamesAreCentredAndMarkTheCurrentPlayer) {
    struct Case {
        int player;
        std::string name;
        int firstCol;
        std::string shown;
    };
    // The spare columns are split with the odd one before the name: "BOB" leaves 7 in panel
    // 36..45, so 4 go first and it starts at 40; "X" puts 5 first and starts at 63.
    const Case cases[] = {
        {2, "ABCDEFGHIJ", 36, "ABCDEFGHIJ"},
        {2, "BOB", 40, "BOB"},
        {1, "ANNA", 17, "ANNA"},
        {3, "X", 63, "X"},
        {3, "SEVENTEEN", 59, "SEVENTEEN"},
        // Longer than a panel: cut to its ten columns.
        {1, "MAXIMILIANUS", 14, "MAXIMILIAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig rig;
        rig.st.player(c.player).name = c.name;
        // Each player is made current in turn. The name's attribute is 14 only in the current
        // player's panel and 15 otherwise, and the colour 11 set before the call must not survive
        // it.
        for (int current = 1; current <= 3; ++current) {
            rig.st.currentPlayer = static_cast<int16_t>(current);
            rig.game.con.colour(11, 0);
            drawPanelNames(rig.game);
            int panel = 22 * c.player - 8;
            std::string line = textAt(rig.d, 2, panel, 10);
            std::string expected(10, ' ');
            // The expected line is ten blanks with the name written at its offset, so leftover
            // columns must be blanked too.
            expected.replace(static_cast<size_t>(c.firstCol - panel), c.shown.size(), c.shown);
            EXPECT_EQ(line, expected);
            EXPECT_EQ(rig.d.visibleAttr(2, c.firstCol), current == c.player ? 14 : 15);
            EXPECT_EQ(rig.d.foreground(), 14);
        }
    }
}

TEST(GameScreenTest, EmptyNamesLeaveBlankPanels) {
    ScreenRig rig;
    rig.st.player(2).name = "";
    drawPanelNames(rig.game);
    EXPECT_EQ(textAt(rig.d, 2, 36, 10), std::string(10, ' '));
    // Players who do not take part keep their ten blanks.
    EXPECT_EQ(textAt(rig.d, 2, 58, 10), std::string(10, ' '));
}

TEST(GameScreenTest, PanelMoneyAndFreeSpinMarkers) {
    ScreenRig rig;
    // Panel 2 is not printed and must keep the $0 drawn by the frame.
    printPanelMoney(rig.game, 1, 1250);
    printPanelMoney(rig.game, 3, 75);
    EXPECT_EQ(textAt(rig.d, 3, 15, 8), "   $1250");
    EXPECT_EQ(textAt(rig.d, 3, 37, 8), "      $0");
    EXPECT_EQ(textAt(rig.d, 3, 59, 8), "     $75");

    struct Case {
        int player, count;
        std::string shown;
    };
    // Only the count's last digit is shown (12 gives 2, 10 gives 0), and a count of 0 blanks all
    // ten columns.
    const Case cases[] = {
        {1, 1, "1FREE SPIN"}, {2, 12, "2FREE SPIN"}, {3, 10, "0FREE SPIN"}, {1, 0, "          "}};
    for (const Case& c : cases) {
        rig.st.player(c.player).freeSpins = static_cast<int16_t>(c.count);
        printFreeSpinMarker(rig.game, c.player);
        EXPECT_EQ(textAt(rig.d, 4, 22 * c.player - 8, 10), c.shown) << "count " << c.count;
    }
}

TEST(GameScreenTest, TileColumnsSpreadThePhraseOverTheRow) {
    struct Case {
        int length, first, last;
    };
    // The last tile takes two columns: the character and a blank.
    const Case cases[] = {{1, 39, 40}, {2, 38, 41}, {13, 27, 52}, {39, 1, 78}, {40, 1, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(tileColumn(1, c.length), c.first) << "length " << c.length;
        EXPECT_EQ(tileColumn(c.length, c.length) + 1, c.last) << "length " << c.length;
        for (int i = 2; i <= c.length; ++i)
            ASSERT_EQ(tileColumn(i, c.length) - tileColumn(i - 1, c.length), 2);
    }
}

TEST(GameScreenTest, UsedLetterStripPutsEveryLetterInItsColumn) {
    // Consonants come in alphabetical order two columns apart from column 15, after "Used Letters:
    // ", so T, the sixteenth, is at 15 + 2*15 = 45. The vowels follow from 62. Letters outside 'A'
    // to 'Z' map to 0.
    EXPECT_EQ(letterColumn('B'), 15);
    EXPECT_EQ(letterColumn('T'), 45);
    EXPECT_EQ(letterColumn('Z'), 55);
    EXPECT_EQ(letterColumn('A'), 62);
    EXPECT_EQ(letterColumn('U'), 70);
    EXPECT_EQ(letterColumn('a'), 0);
    EXPECT_EQ(letterColumn('1'), 0);

    ScreenRig rig;
    rig.game.con.colour(15, 0);
    drawUsedLetterStrip(rig.game);
    EXPECT_EQ(textAt(rig.d, 25, 1, 73),
              "Used Letters: B C D F G H J K L M N P Q R S T V W X Y Z      A E I O U   ");
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(rig.d.visibleAttr(25, letterColumn(letter)), 14) << letter;
    EXPECT_EQ(textAt(rig.d, 25, 74, 7), "V.17.0S");
    EXPECT_EQ(rig.d.foreground(), 14);
}

TEST(GameScreenTest, MessageBoxesWipeExactlyTheirRectangles) {
    struct Case {
        void (*wipe)(Game&);
        int x1, y1, x2, y2;
        int keptCol; // a column of row 21 just outside the box
    };
    // At eight pixels a column, the right edges 248 and 240 fall inside columns 32 and 31, so the
    // first untouched columns are 33 and 32. x 400 is the first pixel of column 51, so column 50
    // must survive. Row 21 is filled with X so that a wipe running past its box shows up.
    const Case cases[] = {{wipeLeftMessageBox, 0, 276, 248, 292, 33},
                          {wipeRightMessageBox, 400, 276, 639, 292, 50},
                          {wipeLetterMessageBox, 0, 272, 240, 292, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE("box from x " + std::to_string(c.x1));
        ScreenRig rig;
        rig.game.con.printAt(21, 1, std::string(80, 'X'));
        // The pixel just above each box is recorded before the wipe and must be unchanged after
        // it.
        int above = rig.d.shownPixel(c.x1, c.y1 - 1);
        c.wipe(rig.game);
        int notGreen = 0;
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                if (rig.d.shownPixel(x, y) != 2) ++notGreen;
        // Every pixel in the rectangle must be colour 2, the page background that the earlier
        // tests find at y 292 and above the legend.
        EXPECT_EQ(notGreen, 0);
        EXPECT_EQ(rig.d.shownPixel(c.x1, c.y1 - 1), above);
        EXPECT_EQ(textAt(rig.d, 21, c.keptCol, 1), "X");
        EXPECT_EQ(rig.d.foreground(), 14);
    }
}

} // namespace
} // namespace rw
