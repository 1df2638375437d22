#pragma once
// The spin of the wheel that F1 asks for.

namespace rw {

class Game;

// Turns the wheel by palette steps and leaves the landed value in wedgeValue.
void spinWheel(Game& g);

} // namespace rw
