#pragma once
// Whose turn it is and what the current player may do next.
#include "runtime/flow.h"

namespace rw {

Next refreshTurn(Game& g);
Next refreshScores(Game& g);
Next awaitCommand(Game& g);
Next promptLetter(Game& g);
Next timeUp(Game& g);
Next loseTurn(Game& g);
Next offerFreeSpin(Game& g);
Next passTurn(Game& g);

} // namespace rw
