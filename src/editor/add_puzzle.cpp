/*
 * Runs the editor's add page. A full file is refused before anything is asked. Then the category
 * and the phrase are read in turn; each one leaves for the main menu when empty and is refused
 * when longer than its field. A phrase already in the file is shown by its number instead of
 * stored; otherwise both are appended. Every exit, refused or not, leads back to the main menu.
 */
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
    g.con.printAt(kAddKeyPromptRow, kFootPromptCol, "Press any key to continue.");
    g.con.waitAnyKey();
    return go(editorMainMenu);
}

// A full file cannot take another puzzle: its count would no longer fit.
Next refuseFullFile(Game& g) {
    g.con.printAt(kMiddleRow, kIndentCol, "Sorry, the puzzle file is full: it holds");
    g.con.print(printedNumber(kMaxPuzzles));
    g.con.print("puzzles.");
    g.con.printAt(kMiddleRow + 1, kIndentCol, "Delete a puzzle before you add another one.");
    g.con.printAt(kAddKeyPromptRow, kFootPromptCol, "Press any key to continue.");
    g.con.waitAnyKey();
    return go(editorMainMenu);
}

} // namespace

Next addPuzzleScreen(Game& g) {
    g.con.cls();
    drawBox(g, kAddTitleBoxCol, " ROTAWORD Editor " ROTAWORD_VERSION_TAG " ");
    // Checked before any question, so nothing is typed that the file could not take.
    if (g.puzzles.isFull()) return refuseFullFile(g);
    g.con.printAt(kSubtitleRow, kSubtitleCol, "* ADD  PUZZLE #");
    // The new puzzle will be the one after the last, so a file of 12 shows 13.
    g.con.print(printedNumber(g.puzzles.puzzleCount() + 1));
    g.con.print(" *");

    g.con.locate(kMiddleRow, kIndentCol);
    std::string category = g.con.askLine("What is the puzzle CATEGORY");
    if (category.empty()) return go(editorMainMenu);
    // A category exactly kCategoryWidth long is still taken; only longer ones are refused.
    if (category.size() > kCategoryWidth)
        return refuseLength(g, "category", category.size(), kCategoryWidth);

    g.con.printAt(kAddPhraseQuestionRow, kIndentCol, "Type in the puzzle:");
    g.con.locate(kAddPhraseAnswerRow, kLeftEdgeCol);
    std::string phrase = g.con.askLine("");
    if (phrase.empty()) return go(editorMainMenu);
    if (phrase.size() > kPhraseWidth) return refuseLength(g, "puzzle", phrase.size(), kPhraseWidth);

    g.con.printAt(kAddCheckRow, kIndentCol, "Checking for duplication...");
    if (auto found = g.puzzles.findPhrase(phrase)) {
        g.con.cls();
        g.sound.beep();
        g.con.printAt(kMiddleRow, kMiddleMessageCol, "THIS PUZZLE ALREADY EXISTS AS PUZZLE #");
        g.con.print(printedNumber(*found));
        g.con.printAt(kAddKeyPromptRow, kFootPromptCol, "Press any key to continue.");
        g.con.waitAnyKey();
        return go(editorMainMenu);
    }
    // Both lengths were checked above, so neither field is longer than its width when fitted.
    g.puzzles.appendPuzzle(fitToWidth(category, kCategoryWidth), fitToWidth(phrase, kPhraseWidth));
    return go(editorMainMenu);
}

} // namespace rw
