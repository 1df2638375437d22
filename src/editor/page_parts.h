#pragma once
// Pieces shared by the editor pages.
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/editor_places.h"
#include "runtime/flow.h"

namespace rw {

class Game;

// Double-line box (code page 437) on the title box rows at `col`, around `inner`.
void drawBox(Game& g, int col, std::string_view inner);
// "There Are  12  Puzzles." on the line under the title box.
void printPuzzleCount(Game& g);
// An option of a menu: its line, and the page that choosing it leads to.
struct MenuOption {
    std::string_view text;
    Next::Fn next;
};
// The options of a menu, one on every other row in column `col`, and the
// prompt to choose one at the foot of the page; then waits for the number of
// an option and goes where it leads, or where Esc leads when `onEsc` is given.
// The whole key text is compared, so extended keys never match.
Next chooseFromMenu(Game& g, int col, std::initializer_list<MenuOption> options,
                    Next::Fn onEsc = nullptr);
// `label` and `value` at the left edge of `row`.
void showField(Game& g, int row, std::string_view label, std::string_view value);
// Puzzle n's number, phrase and category, as the edit and delete pages show it.
void showPuzzle(Game& g, int n, std::string_view phrase, std::string_view category);
// `count` blanks from the left edge of `row`.
void blankRow(Game& g, int row, int count = kRowWipeWidth);

} // namespace rw
