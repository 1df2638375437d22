#include <string>

#include "editor/editor.h"
#include "editor/page_parts.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "runtime/version.h"
#include "shell/game.h"

namespace rw {

namespace {

// The two message rows under a refused answer, then any key.
Next refuseLength(Game& g, const char* what, size_t length, int limit) {
    g.con.printLine();
    g.con.print(std::string("Sorry, this ") + what + " has");
    g.con.print(printedNumber(static_cast<double>(length)));
    g.con.printLine(" characters.");
    g.con.printLine(std::string("Maximum ") + what + " length is " + std::to_string(limit) +
                    " characters.");
    g.con.printAt(23, 30, "Press any key to continue.");
    g.con.waitAnyKey();
    return go(editorMainMenu);
}

// A full file cannot take another puzzle: its count would no longer fit.
Next refuseFullFile(Game& g) {
    g.con.printAt(12, 2, "Sorry, the puzzle file is full: it holds");
    g.con.print(printedNumber(kMaxPuzzles));
    g.con.print("puzzles.");
    g.con.printAt(13, 2, "Delete a puzzle before you add another one.");
    g.con.printAt(23, 30, "Press any key to continue.");
    g.con.waitAnyKey();
    return go(editorMainMenu);
}

} // namespace

Next addPuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, 30, " ROTAWORD Editor " ROTAWORD_VERSION_TAG " ");
    if (g.puzzles.isFull()) return refuseFullFile(g);
    g.con.printAt(5, 32, "* ADD  PUZZLE #");
    g.con.print(printedNumber(g.puzzles.puzzleCount() + 1));
    g.con.print(" *");

    g.con.locate(12, 2);
    std::string category = g.con.askLine("What is the puzzle CATEGORY");
    if (category.empty()) return go(editorMainMenu);
    if (category.size() > kCategoryWidth)
        return refuseLength(g, "category", category.size(), kCategoryWidth);

    g.con.printAt(14, 2, "Type in the puzzle:");
    g.con.locate(16, 1);
    std::string phrase = g.con.askLine("");
    if (phrase.empty()) return go(editorMainMenu);
    if (phrase.size() > kPhraseWidth) return refuseLength(g, "puzzle", phrase.size(), kPhraseWidth);

    g.con.printAt(18, 2, "Checking for duplication...");
    if (auto found = g.puzzles.findPhrase(phrase)) {
        g.con.cls();
        g.sound.beep();
        g.con.printAt(12, 20, "THIS PUZZLE ALREADY EXISTS AS PUZZLE #");
        g.con.print(printedNumber(*found));
        g.con.printAt(23, 30, "Press any key to continue.");
        g.con.waitAnyKey();
        return go(editorMainMenu);
    }
    g.puzzles.appendPuzzle(fitToWidth(category, kCategoryWidth), fitToWidth(phrase, kPhraseWidth));
    return go(editorMainMenu);
}

} // namespace rw
