#include "screen/game_screen.h"

#include <string_view>

#include "runtime/format.h"
#include "runtime/version.h"
#include "screen/places.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "wheel/draw_string.h"
#include "wheel/palette.h"

namespace rw {

namespace {

constexpr int kTextAttr = 14;
constexpr int kOtherNameAttr = 15;

constexpr const char* kVersionTag = ROTAWORD_VERSION_TAG;
constexpr const char* kHubLabel = " ROTAWORD ";

constexpr const char* kKeyLegend[] = {
    " [F1]: Spin Wheel   ", " [F2]: Buy a Vowel  ", " [F3]: Guess Answer?",
    " [F4]: Toggle Sound ", " [F5]: SubTotals    ", " [F6]: Quit         ",
};

// Both halves of row 21 and the taller left box share one outline: up, right, down, left,
// then a blind step inside and a fill up to that outline.
constexpr const char* kMessageBox = "C2U16R248D16L248BE7P2,2";
constexpr const char* kLetterMessageBox = "C2U20R240D20L240BE7P2,2";

// A draw string started at a point, then shown.
void drawFrom(Game& g, int x, int y, std::string_view commands) {
    Canvas c = g.canvas();
    plotPoint(c, x, y);
    drawString(c, commands);
    g.drawn();
}

} // namespace

void drawFrame(Game& g) {
    g.con.colour(kTextAttr, 0);
    for (int p = 1; p <= 3; ++p)
        g.con.printAt(place::kPanelNameRow, place::panelColumn(p),
                      " Player " + std::to_string(p) + " ");
    for (int p = 1; p <= 3; ++p)
        g.con.printAt(place::kPanelScoreRow, place::panelColumn(p),
                      std::string(place::kPanelWidth, ' '));
    for (int p = 1; p <= 3; ++p) printPanelMoney(g, p, 0);
    g.con.printAt(place::kHubRow, place::kHubCol, kHubLabel);

    // The wheel and the boxes are complete: the player sees the game screen from here on.
    g.m.display.setShownPage(1);
    g.con.step();

    g.con.colour(kTextAttr, 0);
    int row = place::kLegendRow;
    for (const char* line : kKeyLegend) g.con.printAt(row++, place::kLegendCol, line);

    // A thin green bar along the left edge of the legend.
    drawFrom(g, place::kLegendBarX_px, place::kLegendBarY_px, "C2D86R1U86R1D86");

    // Everything below the message row becomes black, across the whole width.
    {
        Canvas c = g.canvas();
        plotPoint(c, 0, place::kBelowMessageY_px);
        drawString(c, "C0");
        drawString(c, "r640d60l640u60bf5p0,0");
        g.drawn();
    }

    g.con.printAt(place::kUsedLettersRow, place::kVersionTagCol, kVersionTag);
    applyPaletteRow(g, 1);
}

void drawPanelNames(Game& g) {
    for (int p = 1; p <= 3; ++p) {
        g.con.colour(p == g.st.currentPlayer ? kTextAttr : kOtherNameAttr, 0);
        g.con.printAt(place::kPanelNameRow, place::panelColumn(p),
                      std::string(place::kPanelWidth, ' '));
        // The name entry keeps names to the panel width; a longer one is cut rather than
        // spilling into the next panel.
        std::string_view name = g.st.player(p).name;
        name = name.substr(0, kNameLength);
        int col = place::panelCentre(p) - static_cast<int>(name.size()) / 2;
        g.con.printAt(place::kPanelNameRow, col, name);
    }
    g.con.colour(kTextAttr, 0);
}

void printPanelMoney(Game& g, int p, double value) {
    g.con.printAt(place::kPanelScoreRow, place::panelColumn(p) + 1, moneyField(value));
}

void printFreeSpinMarker(Game& g, int p) {
    int16_t count = g.st.player(p).freeSpins;
    std::string marker(place::kPanelWidth, ' ');
    // Only the last digit of the count fits before the words.
    if (count != 0) marker = numberToText(count).back() + std::string("FREE SPIN");
    g.con.printAt(place::kPanelMarkerRow, place::panelColumn(p), marker);
}

void wipeLeftMessageBox(Game& g) {
    drawFrom(g, place::kLeftMessageBoxX_px, place::kMessageBoxY_px, kMessageBox);
}

void wipeRightMessageBox(Game& g) {
    // Its right side lies past the screen edge and is clipped.
    drawFrom(g, place::kRightMessageBoxX_px, place::kMessageBoxY_px, kMessageBox);
}

void wipeLetterMessageBox(Game& g) {
    drawFrom(g, place::kLeftMessageBoxX_px, place::kMessageBoxY_px, kLetterMessageBox);
}

void drawUsedLetterStrip(Game& g) {
    g.con.colour(kTextAttr, 0);
    g.con.printAt(place::kUsedLettersRow, place::kUsedLettersLabelCol, "Used Letters:");
    g.con.print(std::string(46, ' '));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        g.con.printAt(place::kUsedLettersRow, letterColumn(letter), std::string(1, letter));
}

void wipeBoardRows(Game& g) {
    for (int row = place::kBoardFirstRow; row <= place::kBoardLastRow; ++row)
        g.con.printAt(row, place::kBoardWipeCol, std::string(place::kBoardWipeWidth, ' '));
}

int tileColumn(int i, int length) {
    // A phrase of the full 40 characters would start at column 0; one column further right
    // it fills the 80 columns exactly.
    int first = length == 40 ? 1 : 40 - length;
    return first + 2 * (i - 1);
}

int letterColumn(char letter) {
    constexpr std::string_view kVowels = "AEIOU";
    if (letter < 'A' || letter > 'Z') return 0;
    if (auto v = kVowels.find(letter); v != std::string_view::npos)
        return 62 + 2 * static_cast<int>(v);
    int n = 0; // rank of the consonant in the alphabet
    for (char c = 'A'; c <= letter; ++c)
        if (kVowels.find(c) == std::string_view::npos) ++n;
    return 13 + 2 * n;
}

} // namespace rw
