// The letter prompt's 15-second countdown as a front end sees it: when the
// screen changes and when the program next needs the host.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/test_host.h"
#include "rules/turn_loop.h"
#include "shell/game.h"

namespace rw {
namespace {

struct Prompt {
    Prompt() {
        Display& d = rig.machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        d.setShownPage(1);
        rig.game.st.playerCount = 2;
        rig.game.st.phrase = "TOMATO PASTE";
    }
    // Runs the prompt until it gives up the turn, with no key pressed.
    double runOut() {
        const double start = rig.host.clockValue;
        EXPECT_EQ(promptLetter(rig.game).fn, &timeUp);
        return rig.host.clockValue - start;
    }
    test::Rig<test::DeadlineHost> rig;
};

TEST(Countdown, ReprintingTheSameDigitsLeavesTheScreenUnchanged) {
    Prompt p;
    // A host that polls a hundred times a second, whatever the program says.
    p.rig.host.longestWait = 0.01;
    EXPECT_NEAR(p.runOut(), 15.0, 0.011);
    const auto& waits = p.rig.host.waits;
    ASSERT_GT(waits.size(), 1400u);
    int changes = 0;
    for (size_t i = 1; i < waits.size(); ++i) changes += waits[i].version != waits[i - 1].version;
    // 15, 14, ... 1 each appear once; the reprints in between change nothing.
    EXPECT_EQ(changes, 15);
    EXPECT_EQ(p.rig.machine.display.visibleRowUtf8(15).substr(65, 3), " 1 ");
}

TEST(Countdown, TheHostIsToldEachNextSecondAndTheTurnEndsOnTime) {
    Prompt p;
    const double start = p.rig.host.clockValue;
    EXPECT_DOUBLE_EQ(p.runOut(), 15.0);
    const auto& waits = p.rig.host.waits;
    EXPECT_EQ(waits.front().wakeIn, 0.0) << "the first pass shows 15 at once";
    // Two wake-ups a second: one at the second, one to show it.
    EXPECT_LE(waits.size(), 31u);
    for (const auto& w : waits) {
        ASSERT_NE(w.wakeIn, kNoDeadline);
        const double until = w.clock - start + w.wakeIn;
        EXPECT_NEAR(until, std::round(until), 1e-6) << "a wait ends between two seconds";
    }
    // The screen changed at every second: each shown value was drawn at once.
    int changes = 0;
    for (size_t i = 1; i < waits.size(); ++i) changes += waits[i].version != waits[i - 1].version;
    EXPECT_EQ(changes, 15);
}

} // namespace
} // namespace rw
