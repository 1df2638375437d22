// The play rules driven directly on a game in progress.
#include <gtest/gtest.h>

#include "../support/test_host.h"
#include "rules/consonant_call.h"
#include "rules/end_of_game.h"
#include "rules/solving.h"
#include "rules/turn_loop.h"
#include "rules/vowel_purchase.h"
#include "screen/round_setup.h"
#include "shell/game.h"

namespace rw {
namespace {

// A round of TOMATO PASTE on the game screen, nothing called yet.
struct Round {
    Round(int players = 2) {
        Display& d = rig.machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        d.setShownPage(1);
        GameState& st = rig.game.st;
        st.playerCount = static_cast<int16_t>(players);
        st.phrase = "TOMATO PASTE";
        st.consonantsLeft = 6;
        st.vowelsLeft = 5;
    }
    std::string row(int n) { return rig.machine.display.visibleRowUtf8(n); }

    test::TestRig rig;
    Game& g = rig.game;
    GameState& st = rig.game.st;
};

TEST(VowelPurchase, PriceIsTheLimit) {
    Round r;
    r.st.current().roundScore = 249;
    EXPECT_EQ(buyVowel(r.g).fn, &refreshScores);
    EXPECT_EQ(r.st.current().roundScore, 249);
    EXPECT_FALSE(r.st.buyingVowel);
    EXPECT_EQ(r.row(21).substr(0, 22), "You need at least $250");

    r.st.current().roundScore = 250;
    r.st.wedgeValue = 500;
    EXPECT_EQ(buyVowel(r.g).fn, &promptLetter);
    EXPECT_EQ(r.st.current().roundScore, 0);
    EXPECT_TRUE(r.st.buyingVowel);
    EXPECT_EQ(r.st.wedgeValue, 0);
}

// judgeLetter applies its checks in a fixed order; each row is one key on the
// round above, with T already called when `used` says so.
struct LetterCase {
    int wedge;
    bool buying;
    const char* used;
    char key;
    Next::Fn next; // nullptr: ignored, the prompt polls on
    float score;   // the current player's round score afterwards
    int consonantsLeft;
    int vowelsLeft;
};

TEST(JudgeLetter, ChecksInTheirOrder) {
    const LetterCase cases[] = {
        {500, false, "", 'T', &refreshScores, 1500, 3, 5}, // three Ts
        {500, false, "", 't', &refreshScores, 1500, 3, 5}, // small letters are capitals
        {500, false, "", 'E', &promptLetter, 0, 6, 5},     // refused: vowels are bought
        {500, false, "", 'e', nullptr, 0, 6, 5},           // a small vowel is just ignored
        {500, false, "T", 'T', &loseTurn, 0, 6, 5},        // called before, though it is there
        {500, false, "", 'K', &loseTurn, 0, 6, 5},         // not in the puzzle
        {500, false, "", '7', nullptr, 0, 6, 5},
        {500, false, "", ' ', nullptr, 0, 6, 5},
        {0, true, "", 'O', &refreshScores, 0, 6, 3}, // bought: no money changes hands
        {0, true, "", 'o', &refreshScores, 0, 6, 3},
        {0, true, "", 'T', nullptr, 0, 6, 5}, // only vowels while buying
        {0, true, "", 'I', &loseTurn, 0, 6, 5},
        {0, true, "O", 'O', &loseTurn, 0, 6, 5},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key + " used \"" + c.used + "\"");
        Round r;
        r.st.wedgeValue = static_cast<int16_t>(c.wedge);
        r.st.buyingVowel = c.buying;
        r.st.usedLetters = c.used;
        std::optional<Next> next = judgeLetter(r.g, c.key);
        EXPECT_EQ(next ? next->fn : nullptr, c.next);
        EXPECT_EQ(r.st.current().roundScore, c.score);
        EXPECT_EQ(r.st.consonantsLeft, c.consonantsLeft);
        EXPECT_EQ(r.st.vowelsLeft, c.vowelsLeft);
    }
}

TEST(WinRound, BanksAtLeast200AndPicksTheNextStarter) {
    // Starting player of round r + 1 after round r is won, for 1 to 3 players.
    const int starters[3][4] = {{1, 1, 1, 1}, {2, 1, 2, 1}, {2, 3, 1, 2}};
    for (int players = 1; players <= 3; ++players) {
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(testing::Message() << players << " players, round " << round);
            Round r(players);
            r.st.round = static_cast<int16_t>(round);
            r.st.currentPlayer = static_cast<int16_t>(players);
            r.st.current().gameTotal = 1000;
            r.st.current().roundScore = 150;
            r.rig.host.type(" ");
            EXPECT_EQ(winRound(r.g).fn, &startRound);
            EXPECT_EQ(r.st.currentPlayer, starters[players - 1][round - 1]);
            EXPECT_EQ(r.st.round, round + 1);
            EXPECT_EQ(r.st.player(players).gameTotal, 1200);
        }
    }
    Round last(3);
    last.st.round = 5;
    last.st.currentPlayer = 2;
    last.st.current().roundScore = 1250;
    last.st.current().name = "BOB";
    last.rig.host.type(" ");
    EXPECT_EQ(winRound(last.g).fn, &showStandings);
    EXPECT_EQ(last.st.player(2).gameTotal, 1250);
    EXPECT_EQ(last.row(22).substr(0, 42), "Congratulations!! BOB You have won $ 1250 ");
}

// A puzzle file of `count` records in memory, opened by the game.
class DealTest : public ::testing::Test {
  protected:
    void openFile(int count) {
        g.puzzles.openPuzzleFile(rig.files);
        for (int i = 1; i <= count; ++i)
            g.puzzles.appendPuzzle("RECORD", "PHRASE " + std::to_string(i));
        g.st.puzzleCount = g.puzzles.puzzleCount();
    }
    // Deals round `round` with the given draws; returns the record dealt.
    int deal(int round, std::initializer_list<double> draws) {
        g.st.round = static_cast<int16_t>(round);
        for (double x : draws) rig.machine.random.dictate(x);
        dealPuzzle(g);
        return g.st.dealtPuzzles.back();
    }

    test::TestRig rig;
    Game& g = rig.game;
};

TEST_F(DealTest, SmallFileForgetsEarlierGamesFirst) {
    openFile(7);
    // Game 1: five of the seven.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(deal(i, {(i - 0.5) / 7}), i);
    // Game 2 deals the last two, then the deals of game 1 come back, but not
    // those of game 2.
    EXPECT_EQ(deal(1, {0.1, 6.5 / 7}), 7);
    EXPECT_EQ(deal(2, {5.5 / 7}), 6);
    EXPECT_EQ(deal(3, {6.5 / 7, 5.5 / 7, 0.5 / 7}), 1);
    EXPECT_EQ(g.st.phrase, "PHRASE 1");
    EXPECT_EQ(deal(4, {0.5 / 7, 1.5 / 7}), 2);
}

TEST_F(DealTest, FileSmallerThanAGameStillDeals) {
    openFile(3);
    EXPECT_EQ(deal(1, {0.5 / 3}), 1);
    EXPECT_EQ(deal(2, {0.5 / 3, 1.5 / 3}), 2);
    EXPECT_EQ(deal(3, {2.5 / 3}), 3);
    // All three are this game's own: they all come back.
    EXPECT_EQ(deal(4, {2.5 / 3}), 3);
    EXPECT_EQ(deal(5, {2.5 / 3, 0.5 / 3}), 1);
}

} // namespace
} // namespace rw
