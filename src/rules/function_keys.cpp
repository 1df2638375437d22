#include "rules/function_keys.h"

#include "rules/consonant_call.h"
#include "rules/end_of_game.h"
#include "rules/solving.h"
#include "rules/sound_and_subtotals.h"
#include "rules/vowel_purchase.h"
#include "shell/game.h"

namespace rw {

namespace {
constexpr int kFirstGameKey = 1;
constexpr int kLastGameKey = 6;
} // namespace

void attachGameTraps(Game& g) {
    g.traps.onKeyTrap(1, [&g] { onSpinKey(g); });
    g.traps.onKeyTrap(2, [&g] { onVowelKey(g); });
    g.traps.onKeyTrap(3, [&g] { onSolveKey(g); });
    g.traps.onKeyTrap(4, [&g] { onSoundKey(g); });
    g.traps.onKeyTrap(5, [&g] { onSubtotalsKey(g); });
    g.traps.onKeyTrap(6, [&g] { onQuitKey(g); });
}

void enableGameKeys(Game& g) {
    for (int trap = kFirstGameKey; trap <= kLastGameKey; ++trap) g.traps.enableKey(trap);
}

void disableGameKeys(Game& g) {
    for (int trap = kFirstGameKey; trap <= kLastGameKey; ++trap) g.traps.disableKey(trap);
}

} // namespace rw
