#include "rules/turn_loop.h"

#include <cmath>

#include "rules/consonant_call.h"
#include "rules/function_keys.h"
#include "rules/solving.h"
#include "runtime/format.h"
#include "screen/game_screen.h"
#include "screen/places.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

namespace {
constexpr double kTurn_s = 15;
} // namespace

Next refreshTurn(Game& g) {
    drawPanelNames(g);
    return go(refreshScores);
}

Next refreshScores(Game& g) {
    GameState& st = g.st;
    for (int p = 1; p <= st.playerCount; ++p) printPanelMoney(g, p, st.player(p).roundScore);
    st.buyingVowel = false;
    wipeLeftMessageBox(g);
    if (st.vowelsLeft == 0 && st.consonantsLeft == 0) return go(winRound);
    enableGameKeys(g);
    return go(awaitCommand);
}

Next awaitCommand(Game& g) {
    for (;;) {
        // F1 to F6 are taken by their traps; anything that gets here is an ordinary key.
        if (!g.con.inkey().empty() && g.st.soundOn()) g.sound.keyClick();
    }
}

Next promptLetter(Game& g) {
    GameState& st = g.st;
    const double start = g.m.now();
    st.turnStart = static_cast<float>(start);
    // A fresh prompt shows a full 15 at once, not what the last one reached.
    st.turnElapsed = 0;
    g.con.printAt(place::kMessageRow, place::kMessageCol, "What letter please ?");
    double shownSecond = -1; // the whole second the countdown shows; none yet
    for (;;) {
        forceCapsLock(g);
        // Without a key, nothing changes before the countdown's next whole second.
        const double second = std::floor(st.turnElapsed);
        const double wakeIn = second != shownSecond ? 0.0 : second + 1 - st.turnElapsed;
        const std::string key = g.con.inkey(wakeIn);
        shownSecond = std::floor(st.turnElapsed);
        g.con.printAt(place::kCountdownRow, place::kCountdownCol,
                      printedNumber(kTurn_s - shownSecond));
        // Taken modulo a day, so a prompt begun before midnight still runs out.
        st.turnElapsed = static_cast<float>(g.m.elapsedSince(start));
        if (st.turnElapsed >= kTurn_s) return go(timeUp); // a key of this pass is lost
        if (key.size() != 1) continue;
        if (std::optional<Next> next = judgeLetter(g, key[0])) return *next;
    }
}

Next timeUp(Game& g) {
    g.con.printAt(place::kCountdownRow, place::kCountdownCol, " 0 ");
    g.con.printAt(place::kMessageRow, place::kMessageCol, "Time's up! Next Player");
    g.sound.lowNote();
    g.con.pause(1);
    wipeLeftMessageBox(g);
    g.con.printAt(place::kCountdownRow, place::kCountdownCol, "   ");
    return go(loseTurn);
}

Next loseTurn(Game& g) {
    if (g.st.soundOn()) g.sound.lowNote();
    if (g.st.current().freeSpins != 0) return go(offerFreeSpin);
    return go(passTurn);
}

Next offerFreeSpin(Game& g) {
    GameState& st = g.st;
    g.con.printAt(place::kMessageRow, place::kMessageCol, "Use FREE SPIN ?(Y/N)");
    for (;;) {
        const std::string key = g.con.waitKey();
        if (key == "n" || key == "N") return go(passTurn);
        if (key == "y" || key == "Y") {
            --st.current().freeSpins;
            printFreeSpinMarker(g, st.currentPlayer);
            return go(refreshTurn);
        }
    }
}

Next passTurn(Game& g) {
    GameState& st = g.st;
    if (++st.currentPlayer > st.playerCount) st.currentPlayer = 1;
    return go(refreshTurn);
}

} // namespace rw
