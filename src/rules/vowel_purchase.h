#pragma once
// F2: buy a vowel for $250 of the round's money.
#include "runtime/flow.h"

namespace rw {

class Game;

// The F2 handler: all six function keys off, then the purchase.
void onVowelKey(Game& g);
// Refused when no vowel is hidden or the player has less than the price;
// otherwise paid for, and the vowel is asked at the letter prompt.
Next buyVowel(Game& g);

constexpr int kVowelPrice = 250;

} // namespace rw
