#pragma once
// The start of every round.
#include "shell/flow.h"

namespace rw {

Next startNewGame(Game& g);
Next startRound(Game& g);

} // namespace rw
