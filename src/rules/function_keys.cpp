/*
 * Binds F1 to F6 to the spin, vowel, solve, sound, subtotals and quit handlers, and switches all
 * six on or off together. Handlers that leave the command wait call disableGameKeys first, and
 * refreshScores calls enableGameKeys before the next wait.
 */
#include "rules/function_keys.h"

#include "rules/consonant_call.h"
#include "rules/end_of_game.h"
#include "rules/solving.h"
#include "rules/sound_and_subtotals.h"
#include "rules/vowel_purchase.h"
#include "shell/game.h"

namespace rw {

void attachGameTraps(Game& g) {
    g.traps.onKeyTrap(trap::kF1, [&g] { onSpinKey(g); });
    g.traps.onKeyTrap(trap::kF2, [&g] { onVowelKey(g); });
    g.traps.onKeyTrap(trap::kF3, [&g] { onSolveKey(g); });
    g.traps.onKeyTrap(trap::kF4, [&g] { onSoundKey(g); });
    g.traps.onKeyTrap(trap::kF5, [&g] { onSubtotalsKey(g); });
    g.traps.onKeyTrap(trap::kF6, [&g] { onQuitKey(g); });
}

void enableGameKeys(Game& g) {
    for (int t = trap::kF1; t <= trap::kF6; ++t) g.traps.enableKey(t);
}

void disableGameKeys(Game& g) {
    for (int t = trap::kF1; t <= trap::kF6; ++t) g.traps.disableKey(t);
}

} // namespace rw
