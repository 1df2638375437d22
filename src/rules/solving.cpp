/*
 * Handles F3 and the end of a round. The trap jumps to askSolution, which reads a guess key by
 * key, shows it centred on the guess row and compares it with the phrase on Enter. A match goes to
 * winRound, which banks the round score and starts the next round, or shows the standings once the
 * round count reaches 6. A mismatch clears the row and loses the turn.
 */
#include "rules/solving.h"

#include <string>

#include "platform/pc_keys.h"
#include "rules/end_of_game.h"
#include "rules/function_keys.h"
#include "rules/turn_loop.h"
#include "runtime/format.h"
#include "screen/game_screen.h"
#include "screen/places.h"
#include "screen/round_setup.h"
#include "shell/game.h"

namespace rw {

namespace {

std::string blankRow() {
    return std::string(place::kBoardWipeWidth, ' ');
}

// Centred on column 40, with the cursor left on the blank behind the text.
void showGuess(Game& g) {
    const std::string& guess = g.st.guess;
    // A 10-character guess gives col = 40 - 5 = 35, so it fills columns 35 to 44 and the cursor
    // rests on 45.
    const int col = place::kCentreCol - static_cast<int>(guess.size()) / 2;
    g.con.printAt(place::kGuessRow, col, guess + " ");
    g.con.locate(place::kGuessRow, col + static_cast<int>(guess.size()));
}

} // namespace

void onSolveKey(Game& g) {
    disableGameKeys(g);
    throw ContinueAt{go(askSolution)};
}

Next askSolution(Game& g) {
    GameState& st = g.st;
    st.guess.clear();
    g.con.printAt(place::kMessageRow, place::kMessageCol, "What is your guess ? ");
    for (;;) {
        const std::string key = g.con.waitKey();
        if (key.size() != 1) continue; // cursor and function keys
        char ch = key[0];
        if (ch == bios::kEnter) break;
        if (ch == bios::kBackspace) {
            if (!st.guess.empty()) st.guess.pop_back();
            // The whole row is wiped because the shorter guess is recentred and could leave an old
            // character at either end.
            g.con.printAt(place::kGuessRow, place::kBoardWipeCol, blankRow());
        } else {
            if (st.guess.size() >= kMaxGuessLength) continue;
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
            st.guess += ch;
        }
        showGuess(g);
    }
    return st.guess == st.phrase ? go(winRound) : go(wrongSolution);
}

Next wrongSolution(Game& g) {
    g.con.printAt(place::kGuessRow, place::kBoardWipeCol, blankRow());
    g.sound.lowNote();
    g.con.printAt(place::kMessageRow, place::kMessageCol, "Sorry, that's not it.");
    g.con.pause(1);
    return go(loseTurn);
}

Next winRound(Game& g) {
    GameState& st = g.st;
    PlayerState& winner = st.current();
    // A round won with less than 200, such as 50 or 0 after a bankrupt, is raised to 200 before it
    // joins gameTotal.
    if (winner.roundScore < kMinimumWin) winner.roundScore = kMinimumWin;
    winner.gameTotal += winner.roundScore;

    g.con.locate(place::kGuessRow, place::kWinnerMessageCol);
    g.con.print("Congratulations!! ");
    g.con.print(winner.name);
    g.con.print(" You have won ");
    g.con.colour(11, 0);
    g.con.print("$");
    g.con.print(printedNumber(winner.roundScore));
    g.con.print(std::string(30, ' '));
    g.con.colour(14, 0);
    wipeLeftMessageBox(g);
    wipeRightMessageBox(g);
    // Continues after the congratulation: over the board and the category line.
    g.con.print("Strike any key to continue...");
    g.con.print(std::string(50, ' '));
    g.con.endLine();
    g.con.print(blankRow());

    ++st.round;
    if (st.soundOn()) g.sound.winTune();
    g.con.waitKey();
    if (st.round == 6) return go(showStandings);
    if (st.soundOn()) g.sound.chirp();
    // With 3 players, round 2 goes to player 2 and round 3 gives 0, which becomes player 3.
    st.currentPlayer = static_cast<int16_t>(st.round % st.playerCount);
    if (st.currentPlayer == 0) st.currentPlayer = st.playerCount;
    wipeBoardRows(g);
    return go(startRound);
}

} // namespace rw
