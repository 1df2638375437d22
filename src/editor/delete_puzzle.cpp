/*
 * Deletes a puzzle over two pages: one asks its number and shows it, the next asks Y or N and
 * removes it. The number passes in g.editor.puzzle, which the edit page also sets.
 */
#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

Next deletePuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, kTitleBoxCol, "    DELETE PUZZLE   ");
    g.con.locate(kPromptRow, kIndentCol);
    int n = g.con.askNumber("Input The Puzzle # To Delete: ");
    // A number outside 1 to the count goes back to the EDIT menu without a message.
    if (n < 1 || n > g.puzzles.puzzleCount()) return go(editMenu);
    PuzzleRecord r = g.puzzles.readPuzzle(n);
    showPuzzle(g, n, r.phrase, r.category);
    blankRow(g, kPromptRow, kWholeRowWidth); // erases the number prompt
    g.editor.puzzle = n;
    return go(deleteConfirmation);
}

Next deleteConfirmation(Game& g) {
    int n = g.editor.puzzle;
    // Only a first letter of Y or N, in either case, ends the loop; an empty or other answer asks
    // again.
    for (;;) {
        g.con.locate(kQuestionRow, kLeftEdgeCol);
        std::string answer = g.con.askLine("Verify Deletion of this Puzzle (Y or N)");
        char first = answer.empty() ? '\0' : answer[0];
        if (first == 'N' || first == 'n') return go(editMenu);
        if (first == 'Y' || first == 'y') break;
    }
    g.con.printAt(kReplyRow, kLeftEdgeCol, "DELETING PUZZLE #");
    g.con.print(printedNumber(n));
    g.con.print("...");
    // A key that ends the pause early is left for the EDIT menu.
    g.con.pause(1);
    g.puzzles.removePuzzle(n);
    return go(editMenu);
}

} // namespace rw
