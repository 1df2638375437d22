/*
 * Draws the parts the editor pages share and reads menu choices. Every part prints through g.con
 * at the places in editor_places.h, and showPuzzle builds on showField.
 */
#include "editor/page_parts.h"

#include "platform/pc_keys.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

namespace {

constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

} // namespace

void drawBox(Game& g, int col, std::string_view inner) {
    // The bar is as long as the text, so a 20-character title makes a box 22 columns wide, with
    // the text in its middle row.
    std::string bar(inner.size(), kHorizontal);
    g.con.printAt(kTitleBoxRow, col, kTopLeft + bar + kTopRight);
    g.con.printAt(kTitleBoxRow + 1, col, kVertical + std::string(inner) + kVertical);
    g.con.printAt(kTitleBoxRow + 2, col, kBottomLeft + bar + kBottomRight);
}

void printPuzzleCount(Game& g) {
    g.con.printAt(kSubtitleRow, kSubtitleCol, "There Are ");
    g.con.print(printedNumber(g.puzzles.puzzleCount()));
    g.con.print(" Puzzles.");
}

Next chooseFromMenu(Game& g, int col, std::initializer_list<MenuOption> options, Next::Fn onEsc) {
    int i = 1;
    // Option i lands on row menuRow(i): the first on row 9, the fifth on row 17.
    for (const MenuOption& option : options) g.con.printAt(menuRow(i++), col, option.text);
    g.con.printAt(kBottomPromptRow, kFootPromptCol, "[Select a MENU Option Number]");
    for (;;) {
        const std::string k = g.con.waitKey();
        // With no onEsc, Esc is read like any other unmatched key and waited past.
        if (onEsc && k == std::string(1, bios::kEsc)) return go(onEsc);
        int n = 1;
        for (const MenuOption& option : options)
            if (k == std::to_string(n++)) return go(option.next);
    }
}

void showField(Game& g, int row, std::string_view label, std::string_view value) {
    g.con.printAt(row, kLeftEdgeCol, label);
    g.con.print(value);
}

void showPuzzle(Game& g, int n, std::string_view phrase, std::string_view category) {
    g.con.printAt(kPuzzleNumberRow, kLeftEdgeCol, "Puzzle #");
    g.con.print(printedNumber(n));
    showField(g, kPhraseRow, "PUZZLE: ", phrase);
    showField(g, kCategoryRow, "CATEGORY: ", category);
}

void blankRow(Game& g, int row, int count) {
    g.con.printAt(row, kLeftEdgeCol, std::string(static_cast<size_t>(count), ' '));
}

} // namespace rw
