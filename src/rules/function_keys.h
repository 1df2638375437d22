#pragma once
// The six function keys of play.

namespace rw {

class Game;

// Attaches the handlers of F1 to F6; none is switched on yet.
void attachGameTraps(Game& g);

} // namespace rw
