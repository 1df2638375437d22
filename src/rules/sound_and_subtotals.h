#pragma once
// F4 (sound on or off) and F5 (game totals for 3 seconds): both return to the
// interrupted command wait.

namespace rw {

class Game;

void onSoundKey(Game& g);
void onSubtotalsKey(Game& g);

} // namespace rw
