#pragma once
// The three pages of rules shown before the game.
#include "shell/flow.h"

namespace rw {

Next showInstructions(Game& g);

} // namespace rw
