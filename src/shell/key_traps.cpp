#include "shell/key_traps.h"

#include "platform/pc_keys.h"

namespace rw {

void KeyTraps::defineUserKey(int trap, uint8_t shiftByte, uint8_t scan) {
    if (trap < trap::kFirstUserKey || trap > trap::kLastUserKey) return;
    Trap& t = traps_[trap];
    t.userDefined = true;
    t.shiftByte = shiftByte;
    t.scan = scan;
}

void KeyTraps::onKeyTrap(int trap, std::function<void()> handler) {
    if (valid(trap)) traps_[trap].handler = std::move(handler);
}

void KeyTraps::enableKey(int trap) {
    if (valid(trap)) traps_[trap].state = TrapState::On;
}

void KeyTraps::disableKey(int trap) {
    if (!valid(trap)) return;
    traps_[trap].state = TrapState::Off;
    traps_[trap].remembered = false;
}

void KeyTraps::holdKey(int trap) {
    if (valid(trap)) traps_[trap].state = TrapState::Held;
}

TrapState KeyTraps::state(int trap) const {
    return valid(trap) ? traps_[trap].state : TrapState::Off;
}

bool KeyTraps::matches(int trap, const KeyPress& k, uint8_t keyboardStatus) const {
    // The function keys, whatever the shift state.
    if (trap <= trap::kF10) return k.scan == scan::functionKey(trap);
    if (trap < trap::kFirstUserKey) {
        // The cursor keys of the numeric keypad only, never the separate grey pad.
        static constexpr uint8_t kScans[4] = {scan::kPad8, scan::kPad4, scan::kPad6, scan::kPad2};
        return !k.grey && k.scan == kScans[trap - trap::kPadUp];
    }
    const Trap& t = traps_[trap];
    return t.userDefined && k.scan == t.scan && shiftStateByte(k, keyboardStatus) == t.shiftByte;
}

bool KeyTraps::offerPress(const KeyPress& k, uint8_t keyboardStatus) {
    for (int trap = kFirstTrap; trap <= kLastTrap; ++trap) {
        Trap& t = traps_[trap];
        if (t.state == TrapState::Off || !matches(trap, k, keyboardStatus)) continue;
        // Only one press is remembered; later ones before the dispatch are lost.
        if (!t.remembered) {
            t.remembered = true;
            t.pressOrder = ++pressCount_;
        }
        return true;
    }
    return false;
}

int KeyTraps::nextDue() const {
    int best = 0;
    for (int trap = kFirstTrap; trap <= kLastTrap; ++trap) {
        const Trap& t = traps_[trap];
        if (t.state == TrapState::On && t.remembered &&
            (best == 0 || t.pressOrder < traps_[best].pressOrder))
            best = trap;
    }
    return best;
}

bool KeyTraps::dispatchDue() const {
    return nextDue() != 0;
}

void KeyTraps::stepBoundary() {
    // Puts a trap still held by its own handler back on, also when the handler leaves by
    // an exception to continue elsewhere.
    struct Release {
        Trap& trap;
        ~Release() {
            if (trap.state == TrapState::Held) trap.state = TrapState::On;
        }
    };

    while (int trap = nextDue()) {
        Trap& t = traps_[trap];
        t.remembered = false;
        t.state = TrapState::Held;
        Release release{t};
        // A copy, so the handler may replace itself while it runs.
        const std::function<void()> handler = t.handler;
        if (handler) handler();
    }
}

} // namespace rw
