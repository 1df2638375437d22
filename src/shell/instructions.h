#pragma once
// The three pages of rules shown before the game.
#include "runtime/flow.h"

namespace rw {

Next showInstructions(Game& g);

} // namespace rw
