/*
 * Handles F2: the trap jumps to buyVowel. It goes back to refreshScores when no vowel is hidden or
 * the round score is under 250; otherwise it charges 250 and sends the player to the letter prompt
 * in vowel mode.
 */
#include "rules/vowel_purchase.h"

#include "rules/function_keys.h"
#include "rules/turn_loop.h"
#include "screen/places.h"
#include "shell/game.h"

namespace rw {

void onVowelKey(Game& g) {
    disableGameKeys(g);
    throw ContinueAt{go(buyVowel)};
}

Next buyVowel(Game& g) {
    GameState& st = g.st;
    // A wedge value of 0 stops judgeLetter from refusing the typed vowel.
    st.wedgeValue = 0;
    if (st.vowelsLeft == 0) {
        g.sound.buzzer();
        g.con.printAt(place::kMessageRow, place::kMessageCol, "All the vowels have been bought");
        g.con.pause(2);
        return go(refreshScores);
    }
    if (st.current().roundScore < kVowelPrice) {
        g.con.locate(place::kMessageRow, place::kMessageCol);
        g.sound.lowNote();
        g.con.print("You need at least $250");
        g.con.pause(1);
        return go(refreshScores);
    }
    st.current().roundScore -= kVowelPrice;
    st.buyingVowel = true;
    return go(promptLetter);
}

} // namespace rw
