/*
 * Exercises KeyTraps, which decides whether a key press is taken by a numbered trap and runs that
 * trap's handler later, at a step boundary. Each trap is Off, On or Held. Off lets presses
 * through, On remembers one press and makes it due, and Held remembers the press without making it
 * due. offerPress records presses, dispatchDue reports whether a boundary would run anything, and
 * stepBoundary runs due handlers in the order their keys were first pressed. The tests cover calls
 * made from inside handlers, exceptions leaving a handler, and which key and shift state each trap
 * number matches.
 */
#include "shell/key_traps.h"

#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace rw {
namespace {

// The lock status sent with every fixture press: Caps Lock on.
constexpr uint8_t kCaps = kStatusCapsLock;

// Only the scan code is set, so the press carries no Shift, Ctrl, Alt or grey flag.
KeyPress fkey(int n) {
    return {.scan = scan::functionKey(n)};
}

// Every trap records its runs in one log.
class KeyTrapsTest : public ::testing::Test {
  protected:
    // Every trap from 1 to 25 gets a handler that appends its own number, so the log shows which
    // traps ran and in what order. A later onKeyTrap call replaces one of these, as the exception
    // test shows when its second handler is the only one to log.
    void SetUp() override {
        for (int trap = 1; trap <= 25; ++trap)
            traps.onKeyTrap(trap, [this, trap] { log.push_back(trap); });
    }
    // Returns true when a trap took the press of Fn.
    bool press(int fn) { return traps.offerPress(fkey(fn), kCaps); }

    KeyTraps traps;
    std::vector<int> log;
};

// A press offered while the trap is Off is refused and not kept, so enabling the trap afterwards
// leaves nothing due.
TEST_F(KeyTrapsTest, OffTrapLetsTheKeyThroughAndRemembersNothing) {
    EXPECT_EQ(traps.state(1), TrapState::Off);
    EXPECT_FALSE(press(1));
    traps.enableKey(1);
    EXPECT_FALSE(traps.dispatchDue());
    traps.stepBoundary();
    EXPECT_TRUE(log.empty());
}

// Two presses before one boundary collapse into a single run. The handler leaves the trap On, and
// the second boundary finds nothing due.
TEST_F(KeyTrapsTest, OnTrapTakesThePressAndRunsAtTheBoundaryOnce) {
    traps.enableKey(1);
    EXPECT_TRUE(press(1));
    EXPECT_TRUE(press(1)); // taken, but only one press is remembered
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(traps.dispatchDue());
    traps.stepBoundary();
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(traps.state(1), TrapState::On);
    traps.stepBoundary();
    EXPECT_EQ(log, std::vector<int>{1});
}

// Held takes the press but keeps it from being due, so boundaries pass it by until enableKey makes
// it due.
TEST_F(KeyTrapsTest, HeldTrapRemembersUntilEnabled) {
    traps.holdKey(2);
    EXPECT_TRUE(press(2));
    EXPECT_FALSE(traps.dispatchDue());
    traps.stepBoundary();
    EXPECT_TRUE(log.empty());
    traps.enableKey(2);
    EXPECT_TRUE(traps.dispatchDue());
    traps.stepBoundary();
    EXPECT_EQ(log, std::vector<int>{2});
}

// disableKey drops a remembered press whether the trap was On or Held, so re-enabling finds
// nothing to run.
TEST_F(KeyTrapsTest, DisableForgetsThePress) {
    traps.enableKey(3);
    press(3);
    traps.disableKey(3);
    EXPECT_EQ(traps.state(3), TrapState::Off);
    traps.enableKey(3);
    traps.stepBoundary();
    EXPECT_TRUE(log.empty());

    traps.holdKey(3);
    press(3);
    traps.disableKey(3);
    traps.enableKey(3);
    traps.stepBoundary();
    EXPECT_TRUE(log.empty());
}

// A second press of F5 while its first is pending does not move it, because order follows first
// presses: 5, 2, 6, 1.
TEST_F(KeyTrapsTest, DueTrapsRunInPressOrder) {
    for (int fn = 1; fn <= 6; ++fn) traps.enableKey(fn);
    press(5);
    press(2);
    press(6);
    press(5);
    press(1);
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{5, 2, 6, 1}));
}

// The held F1 keeps its place ahead of F2 once it is enabled, instead of joining behind presses
// made meanwhile.
TEST_F(KeyTrapsTest, HeldPressWaitsItsTurnInPressOrder) {
    traps.holdKey(1);
    traps.enableKey(2);
    press(1); // earlier press, but held
    press(2);
    traps.enableKey(1);
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// While its own handler runs, a trap is Held, so presses of it are remembered and a nested
// boundary skips it. After the handler returns, the trap goes back to On and the remembered press
// is due. The same outer stepBoundary then runs the handler a second time, so runs is 2 and Held
// is seen both times.
TEST_F(KeyTrapsTest, OwnKeyIsHeldWhileItsHandlerRunsAndASecondPressRunsAfterReturn) {
    int runs = 0;
    std::vector<TrapState> seen;
    traps.onKeyTrap(4, [&] {
        seen.push_back(traps.state(4));
        if (++runs == 1) {
            EXPECT_TRUE(press(4)); // caught while held
            EXPECT_TRUE(press(4));
            traps.stepBoundary(); // does not re-enter its own handler
            EXPECT_EQ(runs, 1);
        }
    });
    traps.enableKey(4);
    press(4);
    traps.stepBoundary();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, (std::vector<TrapState>{TrapState::Held, TrapState::Held}));
    EXPECT_EQ(traps.state(4), TrapState::On);
}

// Switching traps Off from inside a handler sticks: the trap is not restored to On on return. F5's
// pending press is discarded too, so only trap 1 logs.
TEST_F(KeyTrapsTest, HandlerThatSwitchesItsTrapOffLeavesItOff) {
    traps.onKeyTrap(1, [&] {
        for (int fn = 1; fn <= 6; ++fn) traps.disableKey(fn);
        log.push_back(1);
    });
    for (int fn = 1; fn <= 6; ++fn) traps.enableKey(fn);
    press(1);
    press(5);
    traps.stepBoundary();
    EXPECT_EQ(log, std::vector<int>{1}); // F5's press was forgotten
    for (int fn = 1; fn <= 6; ++fn) EXPECT_EQ(traps.state(fn), TrapState::Off);
}

// Switching Off then On inside the handler ends with the trap On. A press made then is due at once
// and runs again within the same outer stepBoundary, giving two entries.
TEST_F(KeyTrapsTest, HandlerThatSwitchesItsTrapOffAndOnAgainStaysOn) {
    traps.onKeyTrap(1, [&] {
        traps.disableKey(1);
        traps.enableKey(1);
        if (log.empty()) {
            EXPECT_TRUE(press(1)); // on again: due at once
        }
        log.push_back(1);
    });
    traps.enableKey(1);
    press(1);
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{1, 1}));
    EXPECT_EQ(traps.state(1), TrapState::On);
}

// A stepBoundary called from a handler runs other due traps before the handler carries on, so 5
// lands between 4 and -4.
TEST_F(KeyTrapsTest, NestedDispatchRunsOtherTrapsInsideAHandler) {
    traps.onKeyTrap(4, [&] {
        log.push_back(4);
        press(5);
        traps.stepBoundary();
        log.push_back(-4);
    });
    traps.enableKey(4);
    traps.enableKey(5);
    press(4);
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{4, 5, -4}));
}

struct ContinueElsewhere {};

// The exception passes out of stepBoundary unchanged. Even so, the trap returns from Held to On,
// and the press taken meanwhile stays due for the next boundary.
TEST_F(KeyTrapsTest, ExceptionFromHandlerPropagatesAndRestoresHeldToOn) {
    traps.onKeyTrap(4, [&] {
        press(4); // remembered while held
        throw ContinueElsewhere{};
    });
    traps.enableKey(4);
    press(4);
    EXPECT_THROW(traps.stepBoundary(), ContinueElsewhere);
    EXPECT_EQ(traps.state(4), TrapState::On);
    EXPECT_TRUE(traps.dispatchDue());

    traps.onKeyTrap(4, [&] { log.push_back(4); });
    traps.stepBoundary();
    EXPECT_EQ(log, std::vector<int>{4});
}

// Every handler level on the unwinding path is restored: traps 1 and 3 go back to On, trap 2,
// switched Off inside, stays Off, and nothing is left due.
TEST_F(KeyTrapsTest, ExceptionThroughNestedHandlersRestoresEveryLevel) {
    traps.onKeyTrap(1, [&] {
        traps.disableKey(2); // switched off by the outer handler: stays off
        press(3);
        traps.stepBoundary();
    });
    traps.onKeyTrap(3, [&] { throw std::runtime_error("elsewhere"); });
    traps.enableKey(1);
    traps.enableKey(2);
    traps.enableKey(3);
    press(1);
    EXPECT_THROW(traps.stepBoundary(), std::runtime_error);
    EXPECT_EQ(traps.state(1), TrapState::On);
    EXPECT_EQ(traps.state(2), TrapState::Off);
    EXPECT_EQ(traps.state(3), TrapState::On);
    EXPECT_FALSE(traps.dispatchDue());
}

// Function-key traps ignore Shift, Ctrl, Alt and the lock bits, and an enabled F1 does not make F2
// taken.
TEST_F(KeyTrapsTest, FunctionKeysMatchWhateverTheShiftState) {
    traps.enableKey(1);
    KeyPress k = fkey(1);
    k.shift = k.ctrl = k.alt = true;
    EXPECT_TRUE(traps.offerPress(k, kStatusNumLock));
    EXPECT_FALSE(traps.offerPress(fkey(2), kCaps)); // F2 is off
}

// Traps 11 and 14 take keypad Up and Down under any shift or lock state. Grey arrow keys with the
// same scan codes pass through.
TEST_F(KeyTrapsTest, KeypadArrowsIgnoreLocksButNotTheGreyPad) {
    traps.enableKey(11);
    traps.enableKey(14);
    KeyPress up{.scan = scan::kUp};
    up.shift = true;
    EXPECT_TRUE(traps.offerPress(up, 0));
    EXPECT_TRUE(traps.offerPress(KeyPress{.scan = scan::kDown}, kCaps | kStatusNumLock));
    EXPECT_FALSE(traps.offerPress(KeyPress{.scan = scan::kUp, .grey = true}, kCaps));
    EXPECT_FALSE(traps.offerPress(KeyPress{.scan = scan::kDown, .grey = true}, kCaps));
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{11, 14}));
}

// User traps match only the scan code, grey flag and status bits given to defineUserKey. Insert
// and Scroll Lock bits are ignored, while an extra Num Lock, Shift or Ctrl refuses the press.
TEST_F(KeyTrapsTest, UserKeysNeedTheExactShiftState) {
    traps.defineUserKey(15, 192, 72); // grey Up with Caps Lock on
    traps.defineUserKey(19, 64, 73);  // keypad PgUp with Caps Lock on, Num Lock off
    traps.enableKey(15);
    traps.enableKey(19);
    const KeyPress greyUp{.scan = scan::kUp, .grey = true};
    KeyPress shifted = greyUp;
    shifted.shift = true;
    KeyPress ctrl = greyUp;
    ctrl.ctrl = true;
    const struct {
        KeyPress k;
        uint8_t status;
        bool taken;
    } cases[] = {
        {greyUp, kCaps, true},
        {greyUp, kCaps | kStatusInsert | kStatusScrollLock, true}, // ignored bits
        {greyUp, 0, false},
        {greyUp, kCaps | kStatusNumLock, false},
        {shifted, kCaps, false},
        {ctrl, kCaps, false},
        {KeyPress{.scan = scan::kUp}, kCaps, false}, // keypad Up is not the grey one
        {KeyPress{.scan = scan::kPgUp}, kCaps, true},
        {KeyPress{.scan = scan::kPgUp}, kCaps | kStatusNumLock, false},
        {KeyPress{.scan = scan::kPgUp, .grey = true}, kCaps, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(traps.offerPress(c.k, c.status), c.taken)
            << "scan " << int(c.k.scan) << " grey " << c.k.grey << " status " << int(c.status);
    }
    // Several cases were taken, but each trap remembers only one press, so the boundary logs 15
    // then 19 in first-press order.
    traps.stepBoundary();
    EXPECT_EQ(log, (std::vector<int>{15, 19}));
}

// Each of these does nothing and takes no press: trap numbers 0 and 26, an enabled user trap that
// was never defined, and defineUserKey on trap 14.
TEST_F(KeyTrapsTest, UndefinedUserKeysAndBadTrapNumbersAreInert) {
    traps.enableKey(16); // never defined
    EXPECT_FALSE(traps.offerPress(KeyPress{.scan = 0}, 0));
    traps.defineUserKey(14, 192, 80); // not a user trap
    traps.enableKey(14);
    EXPECT_FALSE(traps.offerPress(KeyPress{.scan = scan::kDown, .grey = true}, kCaps));
    traps.enableKey(0);
    traps.enableKey(26);
    traps.defineUserKey(26, 0, 30);
    EXPECT_EQ(traps.state(26), TrapState::Off);
    EXPECT_FALSE(traps.offerPress(KeyPress{.scan = scan::kA}, 0));
}

// onKeyTrap only replaces the handler, so a Held trap stays Held.
TEST_F(KeyTrapsTest, AttachingAHandlerLeavesTheStateAlone) {
    traps.holdKey(6);
    traps.onKeyTrap(6, [] {});
    EXPECT_EQ(traps.state(6), TrapState::Held);
}

} // namespace
} // namespace rw
