#pragma once
// Pieces shared by the editor pages.
#include <string_view>

namespace rw {

class Game;

// Double-line box (code page 437) on rows 2 to 4 at `col`, around `inner`.
void drawBox(Game& g, int col, std::string_view inner);
// "There Are  12  Puzzles." at row 5, column 32.
void printPuzzleCount(Game& g);
// `count` blanks from column 1 of `row`.
void blankRow(Game& g, int row, int count = 79);

} // namespace rw
