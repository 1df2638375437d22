#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "platform/pc_keys.h"
#include "runtime/format.h"
#include "shell/game.h"

namespace rw {

namespace {

void showField(Game& g, int row, const char* label, const std::string& value) {
    g.con.printAt(row, 1, label);
    g.con.print(value);
}

// Asks for a new value on rows 20 and 22, then clears the question and
// shows the answer on the field's own row.
std::string askField(Game& g, const char* question, int fieldRow, const char* label) {
    g.con.printAt(20, 1, question);
    g.con.locate(22, 1);
    std::string answer = g.con.askLine("");
    blankRow(g, 20);
    blankRow(g, 22);
    blankRow(g, fieldRow);
    showField(g, fieldRow, label, answer);
    return answer;
}

} // namespace

Next editMenu(Game& g) {
    g.con.cls();
    drawBox(g, 32, " ROTAWORD EDIT Menu ");
    printPuzzleCount(g);
    g.con.printAt(9, 32, "1.  Find The # Of A Puzzle To Edit");
    g.con.printAt(11, 32, "2.  Edit Puzzle & Category");
    g.con.printAt(13, 32, "3.  View Puzzles");
    g.con.printAt(15, 32, "4.  Delete a Puzzle");
    g.con.printAt(17, 32, "5.  Return to Main Editor Menu");
    g.con.printAt(24, 30, "[Select a MENU Option Number]");
    for (;;) {
        std::string k = g.con.waitKey();
        if (k == "1") return go(puzzleSearchScreen);
        if (k == "2") return go(locatePuzzleScreen);
        if (k == "3") return go(viewScreen);
        if (k == "4") return go(deletePuzzleScreen);
        if (k == "5" || k == std::string(1, bios::Esc)) return go(editorMainMenu);
    }
}

Next locatePuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, 32, "    LOCATE PUZZLE   ");
    g.con.locate(12, 1);
    int n = g.con.askNumber("What Puzzle # Do You Want To Edit ");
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
    drawBox(g, 32, "        EDIT        ");
    g.con.printAt(6, 1, "Puzzle #");
    g.con.print(printedNumber(e.puzzle));
    showField(g, 8, "PUZZLE: ", e.editPhrase);
    showField(g, 9, "CATEGORY: ", e.editCategory);
    g.con.printAt(12, 1, "Select:     1.  Edit PUZZLE");
    g.con.printAt(14, 13, "2.  Edit CATEGORY");
    g.con.printAt(16, 13, "3.  Delete this puzzle");
    g.con.printAt(18, 13, "4.  Return to EDIT Menu");
    for (;;) {
        std::string k = g.con.waitKey();
        if (k == "1") {
            e.editPhrase = askField(g, "Input PUZZLE:", 8, "PUZZLE: ");
        } else if (k == "2") {
            e.editCategory = askField(g, "Input CATEGORY:", 9, "CATEGORY: ");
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
