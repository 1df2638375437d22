/*
 * Shows three pages of rules and then hands control to askEditPuzzles. Each page clears the
 * screen, prints its lines from a given row at kInstructionCol and waits for one key. Every line
 * except the last ends its row, so the closing prompt keeps the cursor right behind it while the
 * key is awaited. The first page starts at kFirstInstructionRow and the other two at
 * kInstructionRow, so the title page can sit on a different row from the rest.
 */
#include "shell/instructions.h"

#include <initializer_list>
#include <string_view>

#include "runtime/version.h"
#include "shell/game.h"
#include "shell/shell_places.h"
#include "shell/startup.h"

namespace rw {

namespace {

// One page: its lines from `firstRow`, each ending its row except the last,
// which keeps the cursor behind it; then one key of any kind.
void showPage(Game& g, int firstRow, std::initializer_list<std::string_view> lines) {
    // Each page starts on a cleared screen, so text from the page before never shows through.
    g.con.cls();
    g.con.locate(firstRow, kInstructionCol);
    // Counts the lines still to print, so the loop can tell which line is last. With an empty list
    // the loop body never runs.
    size_t left = lines.size();
    for (std::string_view line : lines) {
        // The decrement comes first, so for a three-line page the third line sees 0 and is printed
        // without ending its row.
        if (--left > 0)
            g.con.printLine(line);
        else
            g.con.print(line);
    }
    // Any key turns the page, not just Enter, which matches the "Press any key" prompts.
    g.con.waitAnyKey();
}

} // namespace

Next showInstructions(Game& g) {
    // The title page covers the goal of the game and its three moves. Each "" entry ends its row
    // without printing anything, which leaves a blank line.
    showPage(
        g, kFirstInstructionRow,
        {
            // The version is spliced into the title line, not a second line.
            "               ROTAWORD " ROTAWORD_VERSION_TAG, // NOLINT(bugprone-suspicious-missing-comma)
            "",
            "     ROTAWORD is a twist on hangman, the old game of guessing a",
            "hidden phrase one letter at a time.  Here is a short account of",
            "how it is played.",
            "     Your goal is to guess a phrase that is shown as one blank",
            "for each of its characters.  The category of the phrase is",
            "shown under the puzzle as a hint.",
            "     On your turn you may do one of three things: 1) spin the",
            "wheel and call a consonant, [F1]; 2) buy a vowel for $250,",
            "[F2]; or 3) guess the puzzle, [F3].  A consonant that you call",
            "correctly earns the value on the wheel times the number of",
            "times it appears in the puzzle, and your turn goes on with",
            "another move.",
            "     If you call a consonant that does not appear in the",
            "puzzle, or a letter that has already been used, play passes",
            "to the next contestant.",
            "",
            "Press any key to continue...",
        });
    // Covers vowel prices, the five rounds, the FREE SPIN marker and the BANKRUPT wedge.
    showPage(g, kInstructionRow,
             {
                 "     A vowel costs $250 no matter how many times it appears in",
                 "the puzzle, even when it does not appear at all.  You cannot",
                 "buy a vowel with less than $250 in your score: there is no",
                 "credit.  If the vowel you buy does not appear, play passes to",
                 "the next contestant.",
                 "     A game has five rounds, and the values on the wheel grow",
                 "higher in the later rounds.  Rounds 1 and 2 have a FREE wedge",
                 "that gives a FREE SPIN marker.  You can use the marker later",
                 "to keep the wheel after you miss a letter, buy a vowel that",
                 "is not there, or land on LOSE TURN.  Beware of the BANKRUPT",
                 "wedge: when the wheel stops on it, the player loses all of his",
                 " money.",
                 "     Rounds 3, 4 and 5 have two BANKRUPT wedges and no FREE",
                 "SPIN.",
                 "",
                 "Press any key to continue...",
             });
    // Covers guessing, the F4 and F5 keys and the turn timer. Its last line is the prompt to start
    // the game.
    showPage(g, kInstructionRow,
             {
                 "     Press [F3] at any time during your turn to guess the",
                 "puzzle.  Spelling counts!  The hidden puzzle is shown with",
                 "spaces between its letters for clarity; do not type those",
                 "spaces in your guess.  A wrong guess passes the wheel to the",
                 "next player.  A correct guess wins the round, and the round",
                 "scores of all players are cleared for the next round.  When",
                 "five rounds have been played, the player with the highest",
                 "total wins the game.",
                 "     [F4] turns the sound off and on.  The key legend names",
                 "what the next press will do: 'Sound on' turns the sound back",
                 "on, and 'Sound off' likewise turns it off.",
                 "     [F5] shows each player's game total so far in his box",
                 "for 3 seconds; after that the boxes show the round scores",
                 "again.",
                 "   Each turn is limited to 15 seconds.  A timer appears below",
                 "the 'Round' display on the right of the screen.",
                 "",
                 "Have Fun!!",
                 "",
                 "Press any key to start the game...",
             });
    // Wipes the last page so the next entry point starts on an empty screen.
    g.con.cls();
    // Returns the next entry point rather than calling it, so the run loop keeps the stack flat.
    return go(askEditPuzzles);
}

} // namespace rw
