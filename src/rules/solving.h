#pragma once
// F3: typing the whole solution; the winning of a round.
#include <cstddef>

#include "runtime/flow.h"

namespace rw {

class Game;

// The F3 handler: all six function keys off, then the solution entry.
void onSolveKey(Game& g);
// Reads the solution on row 22 until Enter and compares it with the phrase.
Next askSolution(Game& g);
// A wrong solution: the line cleared, the low note, the message, a lost turn.
Next wrongSolution(Game& g);
// The current player banks the round (at least $200) and the next round, or
// the end of the game, follows.
Next winRound(Game& g);

constexpr int kMinimumWin = 200;
// With its trailing blank the centred line then fills columns 1 to 79.
constexpr std::size_t kMaxGuessLength = 78;

} // namespace rw
