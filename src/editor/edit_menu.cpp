/*
 * Runs the EDIT menu and the edit page for one puzzle. locatePuzzleScreen, or the search page,
 * copies a stored record into g.editor. The edit page changes only that copy, through askField,
 * and writes it back to the file only on choice 4. Choice 3 goes to the delete question, which
 * works on the stored puzzle by its number.
 */
#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

namespace {

// Asks for a new value on the question and reply rows, then clears them and
// shows the answer on the field's own row.
std::string askField(Game& g, const char* question, int fieldRow, const char* label) {
    g.con.printAt(kQuestionRow, kLeftEdgeCol, question);
    g.con.locate(kReplyRow, kLeftEdgeCol);
    // The answer is kept as typed, an empty one included, and replaces the field.
    std::string answer = g.con.askLine("");
    blankRow(g, kQuestionRow);
    blankRow(g, kReplyRow);
    // The field row is wiped before the new value is shown, so a shorter answer leaves none of the
    // old one behind.
    blankRow(g, fieldRow);
    showField(g, fieldRow, label, answer);
    return answer;
}

} // namespace

Next editMenu(Game& g) {
    g.con.cls();
    drawBox(g, kTitleBoxCol, " ROTAWORD EDIT Menu ");
    printPuzzleCount(g);
    // Esc returns to the main editor menu, as choice 5 does.
    return chooseFromMenu(g, kEditMenuCol,
                          {{"1.  Find The # Of A Puzzle To Edit", puzzleSearchScreen},
                           {"2.  Edit Puzzle & Category", locatePuzzleScreen},
                           {"3.  View Puzzles", viewScreen},
                           {"4.  Delete a Puzzle", deletePuzzleScreen},
                           {"5.  Return to Main Editor Menu", editorMainMenu}},
                          editorMainMenu);
}

Next locatePuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, kTitleBoxCol, "    LOCATE PUZZLE   ");
    g.con.locate(kMiddleRow, kLeftEdgeCol);
    int n = g.con.askNumber("What Puzzle # Do You Want To Edit ");
    // An out-of-range number beeps and returns to the EDIT menu; nothing in g.editor changes.
    if (n < 1 || n > g.puzzles.puzzleCount()) {
        g.sound.beep();
        return go(editMenu);
    }
    PuzzleRecord r = g.puzzles.readPuzzle(n);
    g.editor.puzzle = n;
    g.editor.editCategory = r.category;
    g.editor.editPhrase = r.phrase;
    return go(editScreen);
}

Next editScreen(Game& g) {
    EditorState& e = g.editor;
    g.con.cls();
    drawBox(g, kTitleBoxCol, "        EDIT        ");
    showPuzzle(g, e.puzzle, e.editPhrase, e.editCategory);
    g.con.printAt(editChoiceRow(1), kLeftEdgeCol, "Select:     1.  Edit PUZZLE");
    g.con.printAt(editChoiceRow(2), kEditChoiceCol, "2.  Edit CATEGORY");
    g.con.printAt(editChoiceRow(3), kEditChoiceCol, "3.  Delete this puzzle");
    g.con.printAt(editChoiceRow(4), kEditChoiceCol, "4.  Return to EDIT Menu");
    // Keys other than 1 to 4 are read and ignored; the page is drawn once, and askField redraws
    // only its own rows.
    for (;;) {
        std::string k = g.con.waitKey();
        if (k == "1") {
            e.editPhrase = askField(g, "Input PUZZLE:", kPhraseRow, "PUZZLE: ");
        } else if (k == "2") {
            e.editCategory = askField(g, "Input CATEGORY:", kCategoryRow, "CATEGORY: ");
        } else if (k == "3") {
            // What was typed here is dropped: the stored puzzle is deleted.
            return go(deleteConfirmation);
        } else if (k == "4") {
            // Stored back even when unchanged; no checks, only cut to the field widths.
            g.puzzles.writePuzzle(e.puzzle, e.editCategory, e.editPhrase);
            return go(editMenu);
        }
    }
}

} // namespace rw
