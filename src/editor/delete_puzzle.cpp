#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

Next deletePuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, 32, "    DELETE PUZZLE   ");
    g.con.locate(10, 2);
    int n = g.con.askNumber("Input The Puzzle # To Delete: ");
    if (n < 1 || n > g.puzzles.puzzleCount()) return go(editMenu);
    PuzzleRecord r = g.puzzles.readPuzzle(n);
    g.con.printAt(6, 1, "Puzzle #");
    g.con.print(printedNumber(n));
    g.con.printAt(8, 1, "PUZZLE: ");
    g.con.print(r.phrase);
    g.con.printAt(9, 1, "CATEGORY: ");
    g.con.print(r.category);
    blankRow(g, 10, 80); // erases the number prompt
    g.editor.puzzle = n;
    return go(deleteConfirmation);
}

Next deleteConfirmation(Game& g) {
    int n = g.editor.puzzle;
    for (;;) {
        g.con.locate(20, 1);
        std::string answer = g.con.askLine("Verify Deletion of this Puzzle (Y or N)");
        char first = answer.empty() ? '\0' : answer[0];
        if (first == 'N' || first == 'n') return go(editMenu);
        if (first == 'Y' || first == 'y') break;
    }
    g.con.printAt(22, 1, "DELETING PUZZLE #");
    g.con.print(printedNumber(n));
    g.con.print("...");
    // A key that ends the pause early is left for the EDIT menu.
    g.con.pause(1);
    g.puzzles.removePuzzle(n);
    return go(editMenu);
}

} // namespace rw
