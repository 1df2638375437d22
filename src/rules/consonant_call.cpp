/*
 * Runs the consonant side of a turn: the F1 trap switches off the game keys and jumps to spinMove,
 * which spins and hands the landing to spinOutcome. A money wedge leads to the letter prompt,
 * whose keys come to judgeLetter, and revealLetter scores and shows a newly called letter. The
 * vowel purchase shares both, with buyingVowel choosing the kind of letter and the count that
 * drops.
 */
#include "rules/consonant_call.h"

#include "rules/function_keys.h"
#include "rules/turn_loop.h"
#include "screen/game_screen.h"
#include "screen/places.h"
#include "shell/game.h"
#include "wheel/spin.h"

namespace rw {

namespace {

constexpr const char* kNoMoreConsonants = "There are NO MORE CONSONANTS!";

bool isVowel(const Game& g, char k) {
    return g.st.vowels.find(k) != std::string::npos;
}

// The message stays on the message row until the round ends; only the right box wipes it.
void showNoMoreConsonants(Game& g) {
    g.con.printAt(place::kMessageRow, place::kRightMessageCol, kNoMoreConsonants);
    g.con.pause(1);
}

} // namespace

void onSpinKey(Game& g) {
    disableGameKeys(g);
    throw ContinueAt{go(spinMove)};
}

Next spinMove(Game& g) {
    if (g.st.consonantsLeft == 0) {
        showNoMoreConsonants(g);
        return go(refreshScores);
    }
    spinWheel(g);
    return go(spinOutcome);
}

Next spinOutcome(Game& g) {
    GameState& st = g.st;
    const int v = st.wedgeValue;
    // A value of 0 plays the low note, below 0 empties the round score and 1 adds a free spin; 0
    // and below then lose the turn unless a free spin is held.
    if (v > 1) return go(promptLetter);
    if (v < 0) st.current().roundScore = 0; // markers and the game total stay
    if (v == 0 && st.soundOn()) g.sound.lowNote();
    if (v < 0 && st.soundOn()) g.sound.bankruptSweep();
    if (v == 1) {
        ++st.current().freeSpins;
        printFreeSpinMarker(g, st.currentPlayer);
        return go(refreshTurn);
    }
    // Offered at once, without the low note of a lost turn.
    if (st.current().freeSpins >= 1) return go(offerFreeSpin);
    return go(loseTurn);
}

std::optional<Next> judgeLetter(Game& g, char k) {
    GameState& st = g.st;
    // Only a capital vowel is refused; a small one falls through and is ignored below.
    if (st.wedgeValue > 1 && isVowel(g, k)) {
        g.sound.buzzer();
        g.con.printAt(place::kMessageRow, place::kMessageCol, "You must BUY vowels!!!");
        g.sound.beep();
        g.con.pause(1);
        wipeLeftMessageBox(g);
        return go(promptLetter);
    }
    g.con.printAt(place::kCountdownRow, place::kCountdownCol, "   ");
    if (k >= 'a' && k <= 'z') k = static_cast<char>(k - 32);
    // With the key now a capital, a letter of the wrong kind for this prompt, such as a consonant
    // while buying a vowel, is ignored.
    if (isVowel(g, k) != st.buyingVowel) return std::nullopt;
    // Calling a letter a second time costs the turn, even before the range check.
    if (st.usedLetters.find(k) != std::string::npos) return go(loseTurn);
    if (k < 'A' || k > 'Z') return std::nullopt;
    g.con.colour(15, 0);
    g.con.printAt(place::kUsedLettersRow, letterColumn(k), std::string(1, k));
    g.con.colour(14, 0);
    wipeLetterMessageBox(g);
    st.usedLetters += k;
    return revealLetter(g, k);
}

Next revealLetter(Game& g, char k) {
    GameState& st = g.st;
    const std::string& phrase = st.phrase;
    size_t pos = phrase.find(k);
    if (pos == std::string::npos) return go(loseTurn);
    const int length = static_cast<int>(phrase.size());
    // Each occurrence scores the full wedge value: three Ts on a 500 wedge add 1500 and take 3
    // from consonantsLeft.
    for (; pos != std::string::npos; pos = phrase.find(k, pos + 1)) {
        if (!st.buyingVowel) {
            st.current().roundScore += static_cast<float>(st.wedgeValue);
            --st.consonantsLeft;
        } else {
            --st.vowelsLeft;
        }
        g.con.printAt(place::kTileRow, tileColumn(static_cast<int>(pos) + 1, length),
                      std::string(1, k));
        if (st.soundOn()) g.sound.chirp();
    }
    // Only the call that uncovers the last hidden consonant shows the message; a vowel purchase
    // never does.
    if (st.consonantsLeft > 0 || st.buyingVowel) return go(refreshScores);
    showNoMoreConsonants(g);
    return go(refreshScores);
}

} // namespace rw
