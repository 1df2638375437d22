#pragma once
// Pieces shared by the editor pages.
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/editor_places.h"

namespace rw {

class Game;

// Double-line box (code page 437) on the title box rows at `col`, around `inner`.
void drawBox(Game& g, int col, std::string_view inner);
// "There Are  12  Puzzles." on the line under the title box.
void printPuzzleCount(Game& g);
// The options of a menu, one on every other row in column `col`, and the
// prompt to choose one at the foot of the page.
void printMenu(Game& g, int col, std::initializer_list<std::string_view> options);
// `label` and `value` at the left edge of `row`.
void showField(Game& g, int row, std::string_view label, std::string_view value);
// Puzzle n's number, phrase and category, as the edit and delete pages show it.
void showPuzzle(Game& g, int n, std::string_view phrase, std::string_view category);
// `count` blanks from the left edge of `row`.
void blankRow(Game& g, int row, int count = kRowWipeWidth);

} // namespace rw
