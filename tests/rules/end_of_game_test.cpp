/*
 * Tests the end of a game: the standings shown after the F6 quit key, the play-again prompt, the
 * reset for a new game and the exit to text mode. Scene builds a game on page 1 with a cleared
 * top-ten file, a sink that counts chirps and F6 bound to onQuitKey. Tests either run the program
 * from a command wait until the host's scripted keys run out, or call showStandings,
 * resetForNewGame and exitProgram directly and check the Next each returns.
 */
#include "rules/end_of_game.h"

#include <gtest/gtest.h>

#include "../support/test_host.h"
#include "../topten/champ_support.h"
#include "runtime/format.h"
#include "screen/round_setup.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/startup.h"
#include "wheel/palette.h"
#include "wheel/wheel.h"

namespace rw {
namespace {

using test::champRecord;
using test::OutOfKeys;

// Five past F1 gives F6, the key trapped by onQuitKey below.
constexpr uint8_t kScanF6 = scan::kF1 + 5;

// Counts the chirps queued on the speaker (its first note is heard in no other cue).
struct ChirpCounter : AudioSink {
    int chirps = 0;
    void queued(int hz, double) override {
        // A note counts as a chirp only when its pitch matches note 50, whenever it is queued.
        if (hz == notePitch(50)) ++chirps;
    }
};

// The command wait of play: polls until a trap handler takes over.
Next commandWait(Game& g) {
    // The loop has no exit of its own; runUntilKeysRunOut expects it to end with OutOfKeys once
    // the host has no keys left.
    for (;;) g.con.inkey();
}

struct Player {
    const char* name;
    // Game totals decide the winner; round scores are set only to show that they do not.
    float total;
    float roundScore;
};

// A game in progress on page 1, with a cleared top ten.
struct Scene {
    Scene() {
        writeClearedChampFile(rig.files);
        Game& g = rig.game;
        rig.machine.speaker.setSink(&sound);
        g.sound.play(cue::kBackground);
        Display& d = rig.machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        applyPaletteRow(g, 1);
        g.con.colour(14, 0);
        g.con.printAt(2, 14, " Player 1 ");
        g.con.printAt(22, 1, "ROUND TEXT");
        d.setShownPage(1);
        // A copy of the game screen's pixels, later compared to show that the standings leave page
        // 1 untouched.
        gameScreen = d.page(1);
        // The program is expected to restore this saved keyboard status, 0, when it exits.
        g.st.savedKeyboardFlags = 0;
        g.traps.onKeyTrap(6, [&g] { onQuitKey(g); });
        // These dealt puzzles must survive resetForNewGame unchanged.
        g.st.dealtPuzzles = {4, 9, 2};
    }
    void play(int round, const std::vector<Player>& players) {
        GameState& st = rig.game.st;
        st.round = static_cast<int16_t>(round);
        st.playerCount = static_cast<int16_t>(players.size());
        // All three slots are cleared first, so unused slots have empty names and the standings
        // leave their columns blank.
        for (int p = 1; p <= 3; ++p) st.player(p) = PlayerState{};
        for (size_t i = 0; i < players.size(); ++i) {
            PlayerState& ps = st.player(static_cast<int>(i + 1));
            ps.name = players[i].name;
            ps.gameTotal = players[i].total;
            ps.roundScore = players[i].roundScore;
            // A non-zero count here lets the reset be seen putting free spins back to 0.
            ps.freeSpins = 2;
        }
    }
    void press(uint8_t scanCode) { rig.host.pressKey(scanCode); }
    std::string text(int row, int col, int length) const {
        std::string s;
        for (int c = col; c < col + length; ++c) s += char(rig.machine.display.visibleChar(row, c));
        return s;
    }
    int attr(int row, int col) const { return rig.machine.display.visibleAttr(row, col); }
    // Runs from the command wait, with every function key on, until the keys run out.
    void runUntilKeysRunOut() {
        rig.host.patience = 0;
        // Turning on traps 1 to 6 lets the queued F6 reach onQuitKey.
        for (int t = 1; t <= 6; ++t) rig.game.traps.enableKey(t);
        // Running out of keys shows the program stopped to wait for more input after drawing the
        // standings.
        EXPECT_THROW(runProgram(rig.game, go(commandWait)), OutOfKeys);
    }

    test::TestRig rig;
    ChirpCounter sound;
    Page gameScreen;
};

TEST(EndOfGameTest, StandingsNameTheWinnerAndLeaveTheGameScreenAlone) {
    struct Case {
        const char* what;
        int round; // when F6 is pressed
        std::vector<Player> players;
        int winner;
    };
    const Case cases[] = {
        {"quit in round 1", 1, {{"ANN", 0, 900}, {"BOB", 0, 0}, {"CY", 0, 0}}, 1},
        {"quit in round 3", 3, {{"ANN", 500, 0}, {"BOB", 1200, 0}, {"CY", 300, 5000}}, 2},
        {"a tie", 4, {{"ANN", 800, 0}, {"BOB", 1200, 0}, {"CY", 1200, 0}}, 2},
        {"one player", 2, {{"SOLO", 700, 300}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.play(c.round, c.players);
        s.press(kScanF6);
        s.runUntilKeysRunOut();

        GameState& st = s.rig.game.st;
        const Display& d = s.rig.machine.display;
        for (int t = 1; t <= 6; ++t) EXPECT_EQ(s.rig.game.traps.state(t), TrapState::Off);
        // The round in progress does not count: quitting in round 3 reports "After 2 rounds".
        EXPECT_EQ(st.round, c.round - 1);
        // The highest game total wins and a tie goes to the lower player number: with BOB and CY
        // both at 1200 the winner is 2, and with all totals at 0 it is 1, whatever the round
        // scores.
        EXPECT_EQ(st.winner, c.winner);
        EXPECT_EQ(d.shownPageNumber(), 0);
        EXPECT_EQ(d.palette(), wheelPalette(1));
        EXPECT_EQ(s.text(5, 15, 35),
                  "After  " + std::to_string(c.round - 1) + "  rounds the standings are:");
        for (int p = 1; p <= 3; ++p) {
            // Columns 1, 16 and 31 for players 1 to 3.
            const int col = 15 * p - 14;
            if (p > st.playerCount) {
                EXPECT_EQ(s.text(12, col, 8) + s.text(13, col, 8), std::string(16, ' '));
                continue;
            }
            const std::string name = st.player(p).name;
            EXPECT_EQ(s.text(12, col, static_cast<int>(name.size())), name);
            EXPECT_EQ(s.attr(12, col), 14);
            EXPECT_EQ(s.text(13, col, 8), moneyField(c.players[static_cast<size_t>(p - 1)].total));
            // Only the winner's money shows in attribute 11; the others stay 14.
            EXPECT_EQ(s.attr(13, col + 7), p == c.winner ? 11 : 14);
        }
        const std::string wins = st.player(c.winner).name + " Wins!!!";
        EXPECT_EQ(s.text(16, 1, static_cast<int>(wins.size())), wins);
        EXPECT_EQ(s.attr(16, 1), 15);
        EXPECT_EQ(s.text(23, 30, 25), "PRESS ANY KEY TO CONTINUE");
        EXPECT_EQ(s.attr(23, 30), 7);
        // The standings were drawn on page 0, and page 1 still matches the snapshot.
        EXPECT_TRUE(d.page(1).px == s.gameScreen.px);
    }
}

TEST(EndOfGameTest, PlayAgainChirpsAtEveryKeyAndKeepsThePlayers) {
    Scene s;
    s.play(6, {{"ANN", 2200, 0}, {"BOB", 3100, 0}});
    // Sound is off, yet the chirps below still sound.
    s.rig.game.st.soundSetting = -1;
    // Function keys are ordinary keys here: F1 continues, F6 is no answer.
    s.press(scan::kF1);
    s.rig.host.pressKey(kScanF6);
    s.rig.host.type("Ay");
    Next next = showStandings(s.rig.game);
    EXPECT_EQ(next.fn, &resetForNewGame);
    // Four keys were pressed, and three chirps were queued before the answer was taken.
    EXPECT_EQ(s.sound.chirps, 3);
    EXPECT_EQ(s.text(25, 26, 28), "     Play again (y/n) ?     ");
    EXPECT_EQ(s.attr(25, 31), 14);
    // BOB's 3100, the higher total, enters the cleared top ten, and the same record is in the file
    // from byte 260.
    EXPECT_EQ(s.text(11, 25, 20) + s.text(11, 55, 6), champRecord("BOB", "3100"));
    EXPECT_EQ(s.rig.files.bytes(kChampFileName).substr(260), champRecord("BOB", "3100"));

    // Names, player count, sound setting and dealt puzzles are kept; totals and free spins go back
    // to 0, and the game screen is set up again on page 1.
    next = resetForNewGame(s.rig.game);
    EXPECT_EQ(next.fn, &startRound);
    EXPECT_EQ(s.sound.chirps, 4); // a new game chirps even with sound off
    GameState& st = s.rig.game.st;
    EXPECT_EQ(st.round, 1);
    EXPECT_EQ(st.currentPlayer, 1);
    EXPECT_EQ(st.playerCount, 2);
    EXPECT_EQ(st.soundSetting, -1);
    EXPECT_EQ(st.dealtPuzzles, (std::vector<int>{4, 9, 2}));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(st.player(p).gameTotal, 0);
        EXPECT_EQ(st.player(p).freeSpins, 0);
    }
    EXPECT_EQ(st.player(1).name, "ANN");
    EXPECT_EQ(st.player(2).name, "BOB");
    const Display& d = s.rig.machine.display;
    EXPECT_EQ(d.shownPageNumber(), 1);
    EXPECT_EQ(d.activePageNumber(), 1);
    EXPECT_EQ(d.palette(), wheelPalette(1));
    EXPECT_EQ(s.text(2, 14, 10), " Player 1 ");
    EXPECT_EQ(s.text(22, 1, 79), std::string(79, ' '));
}

TEST(EndOfGameTest, NoEndsTheProgramInTextModeWithTheKeyboardRestored) {
    for (const char* answer : {"N", "n"}) {
        SCOPED_TRACE(answer);
        Scene s;
        s.play(6, {{"ANN", 200, 0}});
        // X is no answer; only N or n in either case ends the game, with a single chirp.
        s.rig.host.type(std::string("X") + answer);
        Next next = showStandings(s.rig.game);
        EXPECT_EQ(next.fn, &exitProgram);
        EXPECT_EQ(s.sound.chirps, 1);
        // A non-zero status lets the check below show that exitProgram sets it back to 0.
        s.rig.game.exitStatus = 5;
        // A null function ends the run.
        EXPECT_EQ(exitProgram(s.rig.game).fn, nullptr);

        Display& d = s.rig.machine.display;
        EXPECT_EQ(d.mode(), VideoMode::Text);
        EXPECT_EQ(d.palette(), defaultPalette());
        EXPECT_EQ(d.foreground(), 7);
        EXPECT_EQ(d.background(), 0);
        EXPECT_EQ(s.text(1, 1, 80), std::string(80, ' '));
        EXPECT_EQ(s.rig.machine.keyboard.status(), 0);
        EXPECT_EQ(s.rig.game.exitStatus, 0);
    }
}

} // namespace
} // namespace rw
