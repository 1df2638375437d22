#pragma once
// Key traps: keys that interrupt whatever the program is doing. A press of a trapped key
// is taken before any keyboard read sees it and remembered; the trap's handler runs at
// the next step boundary of the main flow.
#include "platform/key_press.h"
#include "runtime/console.h"

#include <array>
#include <cstdint>
#include <functional>

namespace rw {

enum class TrapState { Off, On, Held };

// Trap numbers: 1 to 10 the function keys F1 to F10, 11 to 14 the keypad Up, Left, Right
// and Down keys, 15 to 25 keys defined by defineUserKey. Other numbers are ignored.
namespace trap {
constexpr int kF1 = 1, kF2 = 2, kF3 = 3, kF4 = 4, kF5 = 5, kF6 = 6, kF10 = 10;
constexpr int kPadUp = 11, kPadLeft = 12, kPadRight = 13, kPadDown = 14;
constexpr int kFirstUserKey = 15, kLastUserKey = 25;
// The user keys the program defines at start-up, for the puzzle view: the grey pad's
// keys and the keypad's that have no fixed trap.
constexpr int kGreyUp = 15, kGreyDown = 16, kGreyPgUp = 17, kGreyPgDn = 18, kPadPgUp = 19,
              kPadPgDn = 20, kGreyHome = 21, kPadHome = 22, kGreyEnd = 23, kPadEnd = 24;
} // namespace trap

class KeyTraps : public StepBoundary {
  public:
    static constexpr int kFirstTrap = trap::kF1;
    static constexpr int kLastTrap = trap::kLastUserKey;

    void defineUserKey(int trap, uint8_t shiftByte, uint8_t scan);
    void onKeyTrap(int trap, std::function<void()> handler);
    void enableKey(int trap);
    void disableKey(int trap);
    void holdKey(int trap);
    TrapState state(int trap) const;

    // A key press as it happens: returns true when a trap that is on or held takes it, in
    // which case the press must not reach the keyboard buffer.
    bool offerPress(const KeyPress& k, uint8_t keyboardStatus);

    // The dispatch point between two steps of the program: runs the handlers of the traps
    // that are on and have a remembered press, in the order of the presses. A handler that
    // leaves by an exception is not stopped; its trap's state is restored on the way out.
    void stepBoundary() override;

    // True when some trap that is on has a remembered press.
    bool dispatchDue() const;

  private:
    struct Trap {
        std::function<void()> handler;
        TrapState state = TrapState::Off;
        bool remembered = false;
        uint64_t pressOrder = 0; // when the remembered press came, for first-in first-out
        bool userDefined = false;
        uint8_t shiftByte = 0;
        uint8_t scan = 0;
    };

    static bool valid(int trap) { return trap >= kFirstTrap && trap <= kLastTrap; }
    bool matches(int trap, const KeyPress& k, uint8_t keyboardStatus) const;
    int nextDue() const; // 0 when none

    std::array<Trap, kLastTrap + 1> traps_{};
    uint64_t pressCount_ = 0;
};

} // namespace rw
