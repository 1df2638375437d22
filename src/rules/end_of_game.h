#pragma once
// The end of a game: standings, the top ten and the play-again question.
#include "runtime/flow.h"

namespace rw {

Next showStandings(Game& g);
// The F6 handler: all six function keys off, then the standings.
void onQuitKey(Game& g);

} // namespace rw
