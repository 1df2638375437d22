#include "rules/sound_and_subtotals.h"

#include "screen/game_screen.h"
#include "screen/places.h"
#include "shell/game.h"

namespace rw {

namespace {

constexpr double kSubtotals_s = 3;

// The score line of the panels of the players taking part.
void printPanelLines(Game& g, float PlayerState::*field) {
    for (int p = 1; p <= g.st.playerCount; ++p) printPanelMoney(g, p, g.st.player(p).*field);
}

} // namespace

void onSoundKey(Game& g) {
    g.st.soundSetting = static_cast<int16_t>(-g.st.soundSetting);
    // The legend names what the next press will do.
    if (g.st.soundSetting == -1) {
        g.con.locate(place::kSoundLabelRow, place::kSoundLabelCol);
        // The last cue before the silence, so the player hears the switch.
        g.sound.chirp();
        g.con.print("[F4]: Sound On     ");
    } else {
        g.con.printAt(place::kSoundLabelRow, place::kSoundLabelCol, "[F4]: Sound Off    ");
    }
}

void onSubtotalsKey(Game& g) {
    printPanelLines(g, &PlayerState::gameTotal);
    // F1, F2, F3 or F6 during the pause take over from here for good; the
    // totals then stay until the round scores are printed again.
    g.con.pause(kSubtotals_s);
    printPanelLines(g, &PlayerState::roundScore);
}

} // namespace rw
