/*
 * Runs the editor's search page and its scrolling view of the puzzle list. The search finds a
 * phrase's number and fills g.editor for the edit page, as locatePuzzleScreen does. The view asks
 * for a first number, then lists twenty puzzles from g.editor.viewStart. Movement keys, handled
 * through g.traps, change viewStart and restart viewListing by throwing ContinueAt, while Esc
 * disables them and returns to the EDIT menu.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "platform/pc_keys.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

namespace {

constexpr int kListRows = 20;

// The movement keys of the view: keypad Up and Down and the user keys
// defined at start-up.
struct Movement {
    int trap;
    // By adds step to the start; First and Last ignore it.
    enum Kind { By, First, Last } kind;
    int step;
};
constexpr Movement kMovements[] = {
    {trap::kPadUp, Movement::By, -1},
    {trap::kGreyUp, Movement::By, -1},
    {trap::kPadDown, Movement::By, 1},
    {trap::kGreyDown, Movement::By, 1},
    {trap::kGreyPgUp, Movement::By, -kListRows},
    {trap::kPadPgUp, Movement::By, -kListRows},
    {trap::kGreyPgDn, Movement::By, kListRows},
    {trap::kPadPgDn, Movement::By, kListRows},
    {trap::kGreyHome, Movement::First, 0},
    {trap::kPadHome, Movement::First, 0},
    {trap::kGreyEnd, Movement::Last, 0},
    {trap::kPadEnd, Movement::Last, 0},
};

// viewStart is a 16-bit number; a move past either end stays at the end.
int16_t clampStart(int value) {
    return static_cast<int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
}

void move(Game& g, const Movement& mv) {
    int start = g.editor.viewStart;
    switch (mv.kind) {
    case Movement::By:
        start += mv.step;
        break;
    case Movement::First:
        start = 1;
        break;
    case Movement::Last:
        // Puts the last puzzle on the bottom row: with 50 puzzles the list starts at 31.
        start = g.puzzles.puzzleCount() - (kListRows - 1);
        break;
    }
    g.editor.viewStart = clampStart(start);
    // Whatever step of the view was running is abandoned for a new listing.
    throw ContinueAt{go(viewListing)};
}

void attachMovementKeys(Game& g) {
    for (const Movement& mv : kMovements) {
        // Each trap gets its own copy of the movement and refers to the game.
        g.traps.onKeyTrap(mv.trap, [&g, mv] { move(g, mv); });
        g.traps.enableKey(mv.trap);
    }
}

// While the start number is typed a movement key is only remembered; it acts
// once the answer is in.
void holdMovementKeys(Game& g) {
    for (const Movement& mv : kMovements) g.traps.holdKey(mv.trap);
}

void enableMovementKeys(Game& g) {
    for (const Movement& mv : kMovements) g.traps.enableKey(mv.trap);
}

void disableMovementKeys(Game& g) {
    for (const Movement& mv : kMovements) g.traps.disableKey(mv.trap);
}

void printListRow(Game& g, int n) {
    PuzzleRecord r = g.puzzles.readPuzzle(n);
    g.con.print(printedNumber(n));
    g.con.print(" ");
    g.con.print(r.category);
    g.con.print(" ");
    g.con.print(r.phrase);
    g.con.endLine();
}

} // namespace

Next puzzleSearchScreen(Game& g) {
    EditorState& e = g.editor;
    g.con.cls();
    drawBox(g, kTitleBoxCol, "    PUZZLE SEARCH   ");
    g.con.locate(kPromptRow, kIndentCol);
    std::string answer = g.con.askLine("Input The Puzzle To Find: ");
    auto found = g.puzzles.findPhrase(answer);
    if (!found) {
        g.con.printAt(kMiddleRow, kMiddleMessageCol, "THIS PUZZLE IS NOT IN THE DATA FILE");
        g.con.printAt(kSearchMissKeyPromptRow, kFootPromptCol, "Press any key to continue.");
        g.con.waitAnyKey();
        // A miss returns to the main editor menu, not the EDIT menu.
        return go(editorMainMenu);
    }
    PuzzleRecord r = g.puzzles.readPuzzle(*found);
    // Set before the edit page, which works only on these three values.
    e.puzzle = *found;
    e.editCategory = r.category;
    e.editPhrase = r.phrase;
    g.sound.beep();
    g.con.printAt(kMiddleRow, kIndentCol, "This is puzzle #");
    g.con.print(printedNumber(*found));
    g.con.endLine();
    g.con.print("It is in CATEGORY: ");
    g.con.print(r.category);
    g.con.printAt(kBottomPromptRow, kFootPromptCol, "Press any key to EDIT.");
    g.con.waitAnyKey();
    return go(editScreen);
}

Next viewScreen(Game& g) {
    attachMovementKeys(g);
    g.con.cls();
    drawBox(g, kTitleBoxCol, "   ROTAWORD VIEW    ");
    printPuzzleCount(g);
    g.con.locate(kMiddleRow, kIndentCol);
    holdMovementKeys(g);
    g.editor.viewStart = g.con.askNumber("Enter Puzzle # to start view: ");
    enableMovementKeys(g);
    return go(viewListing);
}

Next viewListing(Game& g) {
    int16_t& start = g.editor.viewStart;
    const int count = g.puzzles.puzzleCount();
    // A start of zero or less, from the question or from moving, is taken as the first puzzle.
    if (start <= 0) start = 1;
    if (start > count) {
        // Nothing is listed; the keys move on from here.
        start = clampStart(count - kListRows);
    } else {
        g.con.locate(kListFirstRow, kLeftEdgeCol);
        for (int k = 0; k < kListRows; ++k) printListRow(g, start + k);
        if (start + kListRows - 1 >= count) {
            // Wipes the rows under the last puzzle: with 25 puzzles listed from 10, rows 1 to 16
            // keep puzzles 10 to 25 and rows 17 to 21 are blanked.
            for (int row = kListFirstRow + count - start + 1; row <= kListLastRow; ++row)
                blankRow(g, row);
        }
        g.con.printAt(kViewHelpRow, kLeftEdgeCol, "Press   Up Arrow [\x18] or PgUp to move back.");
        g.con.printAt(kViewHelpRow + 1, kLeftEdgeCol,
                      "Press Down Arrow [\x19] or PgDn to move forward.");
        g.con.printAt(kViewHelpRow + 2, kLeftEdgeCol, "Press [Esc] to return to EDIT Menu.");
    }
    for (;;) {
        std::string k = g.con.waitKey();
        // Only Esc leaves here; a movement key reaches move through its trap and starts a new
        // listing.
        if (k[0] == bios::kEsc) {
            disableMovementKeys(g);
            return go(editMenu);
        }
    }
}

} // namespace rw
