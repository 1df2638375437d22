#include "rules/sound_and_subtotals.h"

#include <gtest/gtest.h>

#include <functional>

#include "../support/test_host.h"
#include "runtime/format.h"
#include "shell/game.h"
#include "shell/music.h"
#include "wheel/palette.h"

namespace rw {
namespace {

constexpr uint8_t kScanF4 = scan::kF1 + 3;
constexpr uint8_t kScanF5 = scan::kF1 + 4;

// Counts the chirps queued on the speaker (its first note is heard in no other cue).
struct ChirpCounter : AudioSink {
    int chirps = 0;
    void queued(int hz, double) override {
        if (hz == notePitch(50)) ++chirps;
    }
};

// A test host that lets the test look at the screen whenever the program polls.
struct WatchHost : test::TestHost {
    std::function<void()> onIdle;
    void idle(Machine& m, double wakeIn) override {
        if (onIdle) onIdle();
        TestHost::idle(m, wakeIn);
    }
};

Next spinStarted(Game&) {
    return Next{};
}

// The command wait of a two-player game in round 2: ANN has banked 1500 and
// won 250 so far in this round, BOB 700 and 0.
struct CommandWait {
    CommandWait() {
        machine.keyboard.setStatus(kStatusCapsLock);
        machine.speaker.setSink(&sound);
        g.sound.play(cue::kBackground);
        Display& d = machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        d.setShownPage(1);
        applyPaletteRow(g, 1);
        g.con.colour(14, 0);
        g.con.printAt(15, 1, " [F4]: Toggle Sound ");
        for (int p = 1; p <= 3; ++p) g.con.printAt(3, 22 * p - 7, moneyField(0));

        g.st.playerCount = 2;
        g.st.player(1).gameTotal = 1500;
        g.st.player(1).roundScore = 250;
        g.st.player(2).gameTotal = 700;
        g.st.player(3).gameTotal = 999; // not playing: its panel is never touched

        // F1 stands for every key that takes over: all six off, then elsewhere.
        g.traps.onKeyTrap(1, [this] {
            for (int t = 1; t <= 6; ++t) g.traps.disableKey(t);
            throw ContinueAt{go(spinStarted)};
        });
        g.traps.onKeyTrap(4, [this] { onSoundKey(g); });
        g.traps.onKeyTrap(5, [this] {
            ++subtotalRuns;
            onSubtotalsKey(g);
        });
        for (int t = 1; t <= 6; ++t) g.traps.enableKey(t);

        host.onIdle = [this] {
            if (panel(1) == moneyField(1500)) {
                if (totalsFrom < 0) totalsFrom = host.clockValue;
                totalsUntil = host.clockValue;
                EXPECT_EQ(panel(2), moneyField(700));
            }
        };
    }

    // The command wait: polls, keeping what it reads, until the keys run out.
    void waitForCommand(int patience) {
        host.patience = patience;
        try {
            for (;;) keysRead += g.con.inkey();
        } catch (const test::OutOfKeys&) {
        }
    }
    std::string panel(int p) const {
        std::string s;
        for (int c = 22 * p - 7; c < 22 * p + 1; ++c) s += char(machine.display.visibleChar(3, c));
        return s;
    }
    std::string legend() const {
        std::string s;
        for (int c = 1; c <= 20; ++c) s += char(machine.display.visibleChar(15, c));
        return s;
    }
    void expectRoundScoresShown() const {
        EXPECT_EQ(panel(1), moneyField(250));
        EXPECT_EQ(panel(2), moneyField(0));
        EXPECT_EQ(panel(3), moneyField(0));
    }

    WatchHost host;
    MemoryFiles files;
    Machine machine{host, files};
    Game g{machine};
    ChirpCounter sound;
    int subtotalRuns = 0;
    double totalsFrom = -1, totalsUntil = -1;
    std::string keysRead;
};

TEST(SoundSwitchTest, F4SwitchesTheSoundAndTheLegendNamesTheNextSwitch) {
    CommandWait w;
    auto& host = w.host;
    auto& g = w.g;
    auto& sound = w.sound;
    host.pressKey(kScanF4);
    w.waitForCommand(0);
    EXPECT_EQ(g.st.soundSetting, -1);
    EXPECT_EQ(w.legend(), " [F4]: Sound On     ");
    EXPECT_EQ(sound.chirps, 1); // heard as the sound goes off
    EXPECT_EQ(g.traps.state(4), TrapState::On);

    host.pressKey(kScanF4);
    w.waitForCommand(0);
    EXPECT_EQ(g.st.soundSetting, 1);
    EXPECT_EQ(w.legend(), " [F4]: Sound Off    ");
    EXPECT_EQ(sound.chirps, 1);
    EXPECT_EQ(w.keysRead, "");
}

TEST(SoundSwitchTest, F5ShowsTheTotalsForThreeSecondsOrUntilAKey) {
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        int runs;
        double totalsSeconds;
        int soundSetting;
        std::string keysRead;
    };
    const Case cases[] = {
        {"F5 alone", {kScanF5}, 1, 3.0, 1, ""},
        // The second press waits for the first run to end, then shows 3 s more.
        {"F5 twice", {kScanF5, kScanF5}, 2, 3.0, 1, ""},
        {"F5 then F4", {kScanF5, kScanF4}, 1, 0, -1, ""},
        {"F5 then an ordinary key", {kScanF5, 30}, 1, 0, 1, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandWait t;
        for (uint8_t k : c.keys) t.host.pressKey(k);
        t.waitForCommand(400);
        EXPECT_EQ(t.subtotalRuns, c.runs);
        ASSERT_GE(t.totalsFrom, 0) << "totals never shown";
        EXPECT_NEAR(t.totalsUntil - t.totalsFrom, c.totalsSeconds, 0.02);
        EXPECT_EQ(t.g.st.soundSetting, c.soundSetting);
        EXPECT_EQ(t.keysRead, c.keysRead);
        t.expectRoundScoresShown();
        EXPECT_EQ(t.g.traps.state(5), TrapState::On);
    }
}

TEST(SoundSwitchTest, AKeyThatTakesOverDuringF5LeavesTheTotalsShown) {
    CommandWait w;
    w.host.pressKey(kScanF5);
    w.host.pressKey(scan::kF1);
    w.host.patience = 400;
    auto wait = [&] {
        for (;;) w.g.con.inkey();
    };
    EXPECT_THROW(wait(), ContinueAt);
    EXPECT_EQ(w.subtotalRuns, 1);
    EXPECT_EQ(w.panel(1), moneyField(1500));
    EXPECT_EQ(w.panel(2), moneyField(700));
    EXPECT_EQ(w.panel(3), moneyField(0));
    EXPECT_EQ(w.g.traps.state(5), TrapState::Off);
}

} // namespace
} // namespace rw
