#pragma once
// The six function keys of play.

namespace rw {

class Game;

// Attaches the handlers of F1 to F6; none is switched on yet.
void attachGameTraps(Game& g);
// Switches the traps of F1 to F6 on, in that order.
void enableGameKeys(Game& g);
// Switches the traps of F1 to F6 off, in that order; remembered presses are forgotten.
void disableGameKeys(Game& g);

} // namespace rw
