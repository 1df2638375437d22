/*
 * Runs spinWheel through a test host whose sleep records what the display and game state show at
 * each pause, so every step of a spin becomes a Step to compare. SpinRig joins a host, in-memory
 * files, a machine, a game and a click counter, and dictates the random draw, which drawFor
 * chooses so that the spin has a known length. The tests check the wedge and palette row at each
 * step, how code wedges move the next spin's start, how the draw rounds to a length, and the
 * clicks, pacing and reseeding from the clock.
 */
#include "wheel/spin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/test_host.h"
#include "runtime/format.h"
#include "wheel/wheel.h"

namespace rw {
namespace {

// What the player sees at the end of one step of a spin.
struct Step {
    int paletteRow = 0; // 0 when the palette is none of the wheel rows
    std::string hub;    // row 13, columns 36 to 45
    int wheelPosition = 0;
    int wedgeValue = 0;
    // The host's clockValue when the step was captured; the difference between two consecutive
    // steps is the pause between them.
    double time = 0;
};

// Compares the whole palette with each wheel row in turn and returns the first match, so a palette
// equal to no row gives 0.
int paletteRowInForce(const Display& d) {
    for (int row = 1; row <= kPaletteRows; ++row)
        if (d.palette() == wheelPalette(row)) return row;
    return 0;
}

// A cell whose character the display cannot report becomes '?', so an unreadable cell never
// matches a real hub text.
std::string hubWindow(const Display& d) {
    std::string s;
    for (int col = 36; col <= 45; ++col)
        s += d.visibleCharKnown(13, col) ? static_cast<char>(d.visibleChar(13, col)) : '?';
    return s;
}

// The spin pauses between its steps: each pause is a snapshot of the step just shown.
struct SpinHost : test::TestHost {
    std::vector<Step>* steps = nullptr;
    GameState* state = nullptr;
    // The snapshot is taken before the base sleep runs, so its time is the clock at which the step
    // was shown; with steps null nothing is recorded.
    void sleep(Machine& m, double seconds) override {
        if (steps) steps->push_back(snapshot(m));
        TestHost::sleep(m, seconds);
    }
    // state must already point at the game's state; SpinRig's constructor sets it.
    Step snapshot(Machine& m) const {
        return Step{paletteRowInForce(m.display), hubWindow(m.display), state->wheelPosition,
                    state->wedgeValue, clockValue};
    }
};

// Each speaker click is counted with its time, so sound and pacing can be checked without any
// audio.
struct ClickCounter : AudioSink {
    int clicks = 0;
    std::vector<double> times; // program time of each click
    void clicked(double time) override {
        ++clicks;
        times.push_back(time);
    }
};

// Members are built in declaration order: host and files must exist before machine takes them, and
// machine before game.
struct SpinRig {
    SpinHost host;
    MemoryFiles files;
    Machine machine{host, files};
    Game game{machine};
    ClickCounter sink;

    // The display is put in graphics mode on page 1, with colour 14 on 0, before any spin draws.
    SpinRig() {
        host.state = &game.st;
        machine.speaker.setSink(&sink);
        Display& d = machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        d.setShownPage(1);
        d.setColour(14, 0);
    }

    // One spin with the random draw r; every step as it was shown, the last one included.
    std::vector<Step> spin(double r) {
        std::vector<Step> steps;
        host.steps = &steps;
        // Fixes the next draw, so the length of the spin is known in advance; see drawFor.
        machine.random.dictate(r);
        spinWheel(game);
        // Cleared again so that a later sleep cannot write into the local vector after it is gone.
        host.steps = nullptr;
        // The spin does not pause after its last step, so that step is captured here; a spin of
        // length L therefore gives L+1 Steps.
        steps.push_back(host.snapshot(machine));
        return steps;
    }
};

// r drawn so that 12r rounds to spinLength - 18 (r stays below 1).
double drawFor(int spinLength) {
    // Length 20 gives r = 2/12 and 12r = 2 exactly; length 30 would need r = 1, so 0.999 is used,
    // and 11.988 rounds to 12.
    return spinLength >= 30 ? 0.999 : (spinLength - 18) / 12.0;
}

TEST(SpinTest, FirstSpinOfLengthTwentyCountsThroughTheTableAndComesBackToZero) {
    SpinRig rig;
    std::vector<Step> steps = rig.spin(drawFor(20));
    ASSERT_EQ(steps.size(), 21u);
    const WheelTable& t = wheelTable(1);
    std::vector<int> positions;
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        // The palette row moves on by one at each step, cycling through 1 to 5.
        EXPECT_EQ(steps[k].paletteRow, static_cast<int>(k % 5) + 1);
        // From start 0, step k shows table index k+1.
        EXPECT_EQ(steps[k].wedgeValue, t[k + 1]);
        EXPECT_EQ(steps[k].hub, hubText(t[k + 1]));
        if (k == 0 || steps[k].wheelPosition != steps[k - 1].wheelPosition)
            positions.push_back(steps[k].wheelPosition);
    }
    // Index 1 (BANKRUPT), 11 (FREE SPIN) and 16 (LOSE TURN) move the start of the next spin.
    EXPECT_EQ(steps[0].wheelPosition, 8);
    // Each code wedge adds the length to the position, modulo 12: 0+20 gives 8 at index 1, 8+20
    // gives 4 at index 11, and 4+20 gives 0 at index 16.
    EXPECT_EQ(steps[10].wheelPosition, 4);
    EXPECT_EQ(steps[15].wheelPosition, 0);
    EXPECT_EQ(positions, (std::vector<int>{8, 4, 0}));

    // The spin lands on index (0+20) mod 24 + 1 = 21, and the hub shows that amount in the
    // ten-column window.
    EXPECT_EQ(steps.back().hub, "    $400  ");
    EXPECT_EQ(rig.game.st.wedgeValue, 400);
    EXPECT_EQ(rig.game.st.wheelPosition, 0);
    EXPECT_EQ(steps.back().paletteRow, 1);
    // The cursor is left one column past the hub window, which ends at column 45.
    EXPECT_EQ(rig.machine.display.cursorRow(), 13);
    EXPECT_EQ(rig.machine.display.cursorCol(), 46);
}

TEST(SpinTest, LandingPaletteAndNextStartFollowFromStartAndLength) {
    struct Case {
        int round, start, spinLength;
        int landingIndex, paletteRow, endPosition;
        std::vector<int> positionsPassed;
    };
    // Start 0 with length 18 lands on (0+18) mod 24 + 1 = 19, with row 18 mod 5 + 1 = 4, and
    // passes codes at indices 1, 11 and 16, so the position goes 6, 0, 6. Start 11 with length 30
    // lands on 18, with row 2, and passes four codes.
    const Case cases[] = {
        {1, 0, 18, 19, 4, 6, {6, 0, 6}},
        {1, 11, 30, 18, 2, 11, {5, 11, 5, 11}},
        // A length of 24 brings every code step back to where the spin started.
        {1, 3, 24, 4, 3, 3, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " length " +
                     std::to_string(c.spinLength));
        SpinRig rig;
        rig.game.st.round = static_cast<int16_t>(c.round);
        rig.game.st.wheelPosition = static_cast<int16_t>(c.start);
        std::vector<Step> steps = rig.spin(drawFor(c.spinLength));
        ASSERT_EQ(steps.size(), static_cast<size_t>(c.spinLength + 1));
        std::vector<int> passed;
        for (size_t k = 0; k < steps.size(); ++k) {
            // The index shown at step k wraps from 24 back to 1.
            int index = (c.start + static_cast<int>(k)) % 24 + 1;
            EXPECT_EQ(steps[k].wedgeValue, wheelTable(c.round)[index]) << "step " << k;
            // Every dollar wedge is at least 100, so a value of 1 or less marks a code wedge, and
            // the position is recorded as it stands after it.
            if (steps[k].wedgeValue <= 1) passed.push_back(steps[k].wheelPosition);
        }
        EXPECT_EQ(passed, c.positionsPassed);
        EXPECT_EQ(rig.game.st.wedgeValue, wheelTable(c.round)[c.landingIndex]);
        EXPECT_EQ(steps.back().hub, hubText(wheelTable(c.round)[c.landingIndex]));
        EXPECT_EQ(steps.back().paletteRow, c.paletteRow);
        EXPECT_EQ(rig.game.st.wheelPosition, c.endPosition);
    }
}

TEST(SpinTest, DrawRoundsToTheNearestLengthWithHalvesToEven) {
    struct Case {
        double r;
        int spinLength;
    };
    // The length is 18 plus 12r, rounded half to even: 0.125 gives 1.5 and so 20, 0.375 gives 4.5
    // and so 22, 0.875 gives 10.5 and so 28, and 0.96 gives 11.52 and so 30.
    const Case cases[] = {{0.0, 18},   {0.04, 18},  {0.05, 19}, {0.125, 20}, {0.375, 22},
                          {0.625, 26}, {0.875, 28}, {0.95, 29}, {0.96, 30},  {0.9999, 30}};
    for (const Case& c : cases) {
        SpinRig rig;
        EXPECT_EQ(rig.spin(c.r).size(), static_cast<size_t>(c.spinLength + 1)) << "r " << c.r;
    }
}

TEST(SpinTest, EverySpinFromEveryStartObeysTheLandingRule) {
    for (int round = 1; round <= kRounds; ++round) {
        for (int start = 0; start < 12; ++start) {
            for (int length : {18, 19, 23, 24, 29, 30}) {
                SCOPED_TRACE("round " + std::to_string(round) + " start " + std::to_string(start) +
                             " length " + std::to_string(length));
                SpinRig rig;
                rig.game.st.round = static_cast<int16_t>(round);
                rig.game.st.wheelPosition = static_cast<int16_t>(start);
                std::vector<Step> steps = rig.spin(drawFor(length));
                ASSERT_EQ(steps.size(), static_cast<size_t>(length + 1));
                int codes = 0;
                for (const Step& s : steps) {
                    if (s.wedgeValue <= 1) ++codes;
                    EXPECT_EQ(s.hub.size(), 10u);
                    if (round >= 3) {
                        EXPECT_NE(s.wedgeValue, kFreeSpin);
                    }
                }
                EXPECT_GE(codes, 1);
                // The landing index and palette row depend only on start plus length, whatever
                // codes were passed.
                EXPECT_EQ(rig.game.st.wedgeValue, wheelTable(round)[(start + length) % 24 + 1]);
                EXPECT_EQ(steps.back().paletteRow, (start + length) % 5 + 1);
                // Each code shown adds the length once, so the end position is start plus codes
                // times length, modulo 12.
                EXPECT_EQ(rig.game.st.wheelPosition, (start + codes * length) % 12);
            }
        }
    }
}

TEST(SpinTest, SoundSettingDecidesTheClicksAndNothingElse) {
    SpinRig loud;
    SpinRig silent;
    // A sound setting of -1 silences the clicks.
    silent.game.st.soundSetting = -1;
    std::vector<Step> withSound = loud.spin(drawFor(25));
    std::vector<Step> withoutSound = silent.spin(drawFor(25));
    // One click for each of the 26 steps of a length-25 spin.
    EXPECT_EQ(loud.sink.clicks, 26);
    EXPECT_EQ(silent.sink.clicks, 0);
    ASSERT_EQ(withSound.size(), withoutSound.size());
    for (size_t k = 0; k < withSound.size(); ++k) {
        EXPECT_EQ(withSound[k].hub, withoutSound[k].hub);
        EXPECT_EQ(withSound[k].paletteRow, withoutSound[k].paletteRow);
        EXPECT_EQ(withSound[k].wheelPosition, withoutSound[k].wheelPosition);
    }
}

TEST(SpinTest, StepsArePacedSoEachCanBeSeenAndTheWheelSlowsDown) {
    for (int length : {18, 30}) {
        SpinRig rig;
        double before = rig.host.clockValue;
        std::vector<Step> steps = rig.spin(drawFor(length));
        double previousPause = 0;
        for (size_t k = 1; k < steps.size(); ++k) {
            double pause = steps[k].time - steps[k - 1].time;
            EXPECT_GT(pause, 0.02) << "step " << k;
            // Pauses never shrink, allowing for rounding error, so the wheel slows down.
            EXPECT_GE(pause, previousPause - 1e-9) << "step " << k;
            previousPause = pause;
        }
        double whole = rig.host.clockValue - before;
        // The host clock advances by the pauses, and a whole spin must take between one and three
        // seconds.
        EXPECT_GE(whole, 1.0) << "length " << length;
        EXPECT_LE(whole, 3.0) << "length " << length;
    }
}

TEST(SpinTest, ClickGapsGrowFromFortyMillisecondsAndTheSpinLastsWhatTheLengthGives) {
    // Each step clicks as it is shown, so the gaps between clicks are the pauses.
    struct Case {
        int spinLength;
        double lastGap, whole; // seconds of program time
    };
    const Case cases[] = {{18, 0.1114, 1.1607}, {30, 0.1148, 1.9604}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.spinLength));
        SpinRig rig;
        double before = rig.machine.programTime();
        rig.spin(drawFor(c.spinLength));
        double after = rig.machine.programTime();
        const std::vector<double>& t = rig.sink.times;
        ASSERT_EQ(t.size(), static_cast<size_t>(c.spinLength + 1));
        // The first click comes at the spin's start and the last at its end, so no pause follows
        // the last step.
        EXPECT_DOUBLE_EQ(t.front(), before);
        EXPECT_DOUBLE_EQ(t.back(), after);
        EXPECT_NEAR(t[1] - t[0], 0.040, 1e-9);
        EXPECT_NEAR(t.back() - t[t.size() - 2], c.lastGap, 5e-5);
        EXPECT_NEAR(after - before, c.whole, 5e-5);
    }
}

TEST(SpinTest, EachSpinReseedsFromTheClock) {
    // Without a dictated draw the length comes from the clock alone, whatever was drawn before.
    auto stepsAt = [](double clock, int drawsBefore) {
        SpinRig rig;
        rig.host.clockValue = clock;
        // Advances the generator, so a spin that did not reseed would draw a different length.
        for (int i = 0; i < drawsBefore; ++i) rig.machine.random.next();
        std::vector<Step> steps;
        rig.host.steps = &steps;
        spinWheel(rig.game);
        // One pause is recorded for each step but the last, so adding one gives the step count,
        // length + 1.
        return steps.size() + 1;
    };
    for (double clock : {1000.25, 43200.0, 50000.5, 61234.75, 80000.01}) {
        size_t fresh = stepsAt(clock, 0);
        EXPECT_EQ(stepsAt(clock, 7), fresh) << "clock " << clock;
        // 19 to 31 steps means lengths 18 to 30.
        EXPECT_GE(fresh, 19u);
        EXPECT_LE(fresh, 31u);
    }
}

} // namespace
} // namespace rw
