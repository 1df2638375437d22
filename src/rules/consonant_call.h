#pragma once
// F1: spin the wheel and call a consonant; the judging and revealing of a
// letter typed at the letter prompt, shared with the vowel purchase.
#include <optional>

#include "runtime/flow.h"

namespace rw {

class Game;

// The F1 handler: all six function keys off, then the spin move.
void onSpinKey(Game& g);
// The spin move: refused when no consonant is hidden, otherwise the wheel
// turns and its landing decides what follows.
Next spinMove(Game& g);
// What the landed wedgeValue does to the scores, the markers and the turn.
Next spinOutcome(Game& g);

// Judges one character typed at the letter prompt. No value means the key is
// ignored and the prompt keeps polling with its timer running.
std::optional<Next> judgeLetter(Game& g, char k);
// Reveals every occurrence of the newly called capital k and scores it.
Next revealLetter(Game& g, char k);

} // namespace rw
