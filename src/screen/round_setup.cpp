#include "screen/round_setup.h"

#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

Next startNewGame(Game& g) {
    if (g.st.soundOn()) g.sound.chirp();
    return go(startRound);
}

// Placeholder until rounds are played: waits for a key, then leaves.
Next startRound(Game& g) {
    g.con.waitKey();
    return go(exitProgram);
}

} // namespace rw
