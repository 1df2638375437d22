#include "runtime/console.h"

#include <gtest/gtest.h>

#include "../support/test_host.h"

namespace rw {
namespace {

using test::TestRig;

std::string row(TestRig& r, int n) {
    std::string s = r.machine.display.visibleRowUtf8(n);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(ConsoleTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
    TestRig r;
    r.game.con.printAt(1, 70, "0123456789");
    EXPECT_EQ(row(r, 1), std::string(69, ' ') + "0123456789");
    r.game.con.print("ABC"); // cursor at column 80: 1 column left
    EXPECT_EQ(row(r, 2), "ABC");
    r.game.con.print("D"); // fits
    EXPECT_EQ(row(r, 2), "ABCD");
}

TEST(ConsoleTest, AskLineTakesOneItemOrAsksAgain) {
    TestRig r;
    r.host.type("HELLO, WORLD\r\"HELLO, WORLD\"\r");
    r.game.con.locate(3, 1);
    EXPECT_EQ(r.game.con.askLine("Name"), "HELLO, WORLD");
    EXPECT_EQ(row(r, 3), "Name? HELLO, WORLD");
    EXPECT_EQ(row(r, 4), "Redo from start");
    EXPECT_EQ(row(r, 5), "Name? \"HELLO, WORLD\"");
    EXPECT_EQ(r.machine.display.cursorRow(), 6);
    EXPECT_EQ(r.machine.display.cursorCol(), 1);
}

TEST(ConsoleTest, AskLineEditsWithBackspaceAndDropsOuterBlanks) {
    TestRig r;
    r.host.type("  ABX\b\bC  \r");
    EXPECT_EQ(r.game.con.askLine(""), "AC");
    EXPECT_EQ(row(r, 1), "?   AC");
}

// An answer long enough to scroll the text screen, then edited: the screen
// shows exactly the edited line, and erasing never scrolls it again.
TEST(ConsoleTest, EditingALineAfterTheScreenScrolledErasesWhereTheCharactersAre) {
    TestRig r;
    Display& d = r.machine.display;
    r.game.con.printAt(1, 1, "TOP");
    r.game.con.locate(23, 1);
    const std::string prompt(34, 'P'); // with "? ": 44 columns left on the row
    std::string typed;
    for (int i = 0; i < 204; ++i) typed += static_cast<char>('A' + i % 26);
    // The 204th character lands on row 25, column 80: the screen scrolls once.
    r.host.type(typed + "\b");
    // 160 more erasures leave 43 characters; 7 typed back give 50.
    r.host.type(std::string(160, '\b') + "1234567\r");
    std::string answer = r.game.con.askLine(prompt);
    EXPECT_EQ(answer, typed.substr(0, 43) + "1234567");
    EXPECT_EQ(d.scrollCount(), 1u);
    EXPECT_EQ(row(r, 1), ""); // "TOP" scrolled off once, and only once
    EXPECT_EQ(row(r, 22), prompt + "? " + answer.substr(0, 44));
    EXPECT_EQ(row(r, 23), answer.substr(44));
    EXPECT_EQ(row(r, 24), "");
    EXPECT_EQ(row(r, 25), "");
}

TEST(ConsoleTest, ErasingTheLastCellOfTheScreenDoesNotScrollIt) {
    TestRig r;
    Display& d = r.machine.display;
    r.game.con.locate(23, 1);
    std::string typed(204, 'X');
    r.host.type(typed + "\b\bY\r");
    EXPECT_EQ(r.game.con.askLine(std::string(34, 'P')), std::string(202, 'X') + "Y");
    EXPECT_EQ(d.scrollCount(), 1u);
    EXPECT_EQ(row(r, 23), std::string(80, 'X'));
    EXPECT_EQ(row(r, 24), std::string(78, 'X') + "Y");
    // Esc erases the whole answer, every row of it, without scrolling.
    r.game.con.cls();
    r.game.con.locate(23, 1);
    r.host.type(std::string(100, 'Q') + "\x1b" + "OK\r");
    EXPECT_EQ(r.game.con.askLine("R"), "OK");
    EXPECT_EQ(row(r, 23), "R? OK");
    EXPECT_EQ(row(r, 24), "");
}

TEST(ConsoleTest, AskNumberReportsOverflowAndBadText) {
    TestRig r;
    r.host.type("40000\rTEN\r-7\r");
    EXPECT_EQ(r.game.con.askNumber("N "), -7);
    EXPECT_EQ(row(r, 1), "N ? 40000");
    EXPECT_EQ(row(r, 2), "Overflow");
    EXPECT_EQ(row(r, 3), "Redo from start");
    EXPECT_EQ(row(r, 4), "N ? TEN");
    EXPECT_EQ(row(r, 5), "Redo from start");
    EXPECT_EQ(row(r, 6), "N ? -7");
    r.host.type("\r");
    EXPECT_EQ(r.game.con.askNumber(""), 0); // an empty line is 0
}

TEST(ConsoleTest, APauseEndsAtAKeyAndLeavesItUnread) {
    TestRig r;
    double start = r.machine.now();
    r.game.con.pause(2);
    EXPECT_NEAR(r.machine.now() - start, 2.0, 0.02);
    r.host.type("Q");
    start = r.machine.now();
    r.game.con.pause(2);
    EXPECT_LT(r.machine.now() - start, 0.05);
    EXPECT_EQ(r.game.con.inkey(), "Q");
}

// Entry points continued from a trap handler thousands of times must not
// deepen the stack.
int continuations = 0;
std::uintptr_t firstFrame = 0;
std::uintptr_t deepestDrift = 0;

Next spinAgain(Game& g) {
    int marker = 0;
    auto here = reinterpret_cast<std::uintptr_t>(&marker);
    if (firstFrame == 0) firstFrame = here;
    deepestDrift =
        std::max(deepestDrift, firstFrame > here ? firstFrame - here : here - firstFrame);
    if (++continuations == 5000) return Next{};
    g.traps.enableKey(1);
    static_cast<test::TestHost&>(g.m.host()).pressKey(59); // F1
    for (;;) g.con.inkey(); // the handler takes over at a step boundary
}

TEST(ConsoleTest, WaitsTellTheHostTheirDeadline) {
    test::Rig<test::DeadlineHost> r;
    r.game.con.pause(2);
    auto& waits = r.host.waits;
    ASSERT_EQ(waits.size(), 1u) << "a pause with no key is one wait to its end";
    EXPECT_DOUBLE_EQ(waits[0].wakeIn, 2.0);
    EXPECT_DOUBLE_EQ(r.host.clockValue, 43202.0);

    r.host.type("A");
    EXPECT_EQ(r.game.con.waitKey(), "A");
    EXPECT_EQ(waits.back().wakeIn, kNoDeadline) << "only a key ends this wait";
}

TEST(FlowTest, HandlersThatContinueElsewhereDoNotGrowTheStack) {
    TestRig r;
    r.game.traps.onKeyTrap(1, [&g = r.game] {
        g.traps.disableKey(1);
        throw ContinueAt{go(spinAgain)};
    });
    EXPECT_EQ(runProgram(r.game, go(spinAgain)), 0);
    EXPECT_EQ(continuations, 5000);
    EXPECT_EQ(deepestDrift, 0u);
}

} // namespace
} // namespace rw
