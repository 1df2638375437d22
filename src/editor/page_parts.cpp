#include "editor/page_parts.h"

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
    std::string bar(inner.size(), kHorizontal);
    g.con.printAt(2, col, kTopLeft + bar + kTopRight);
    g.con.printAt(3, col, kVertical + std::string(inner) + kVertical);
    g.con.printAt(4, col, kBottomLeft + bar + kBottomRight);
}

void printPuzzleCount(Game& g) {
    g.con.printAt(5, 32, "There Are ");
    g.con.print(printedNumber(g.puzzles.puzzleCount()));
    g.con.print(" Puzzles.");
}

void blankRow(Game& g, int row, int count) {
    g.con.printAt(row, 1, std::string(static_cast<size_t>(count), ' '));
}

} // namespace rw
