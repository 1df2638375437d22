#include "wheel/spin.h"

#include <cmath>

#include "runtime/format.h"
#include "screen/places.h"
#include "shell/game.h"
#include "wheel/palette.h"
#include "wheel/wheel.h"

namespace rw {

namespace {

constexpr int kShortestSpin = 18;
constexpr int kExtraSteps = 12;
// wheelPosition runs 0..11.
constexpr int kPositionCycle = 12;

// A spin of n steps shows n + 1 wedges with a pause between each two: pause i (from 0)
// lasts 40 ms + 80 ms * (i / n)^2, so the wheel visibly slows down. The last pause is
// 111 ms (n = 18) to 115 ms (n = 30); a spin takes 1.16 to 1.96 s of program time.
constexpr double kFirstPause_s = 0.04;
constexpr double kPauseGrowth_s = 0.08;

void paceSpinStep(Game& g, int step, int spinLength) {
    double progress = static_cast<double>(step) / spinLength;
    g.m.sleep(kFirstPause_s + kPauseGrowth_s * progress * progress);
}

} // namespace

void spinWheel(Game& g) {
    GameState& st = g.st;
    g.m.random.seed(g.m.now());
    // nearbyint rounds halves to the even neighbour, so 18 and 30 come up half as
    // often as the lengths between.
    const int spinLength =
        kShortestSpin + static_cast<int>(std::nearbyint(kExtraSteps * g.m.random.next()));
    const int first = st.wheelPosition;
    const int last = first + spinLength;
    const WheelTable& table = wheelTable(st.round);

    for (int k = first; k <= last; ++k) {
        applyPaletteRow(g, k % kPaletteRows + 1);
        st.wedgeValue = table[static_cast<size_t>(k % kWedges + 1)];
        g.con.locate(place::kHubRow, place::kHubCol);
        if (st.soundOn()) g.sound.clickSpeaker();
        g.con.print(hubText(st.wedgeValue));
        // Codes move the start of the next spin; dollar values leave it.
        if (st.wedgeValue <= kFreeSpin)
            st.wheelPosition =
                static_cast<int16_t>((spinLength + st.wheelPosition) % kPositionCycle);
        if (k < last) paceSpinStep(g, k - first, spinLength);
    }
}

} // namespace rw
