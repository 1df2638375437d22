#pragma once
// A key press as the keyboard hardware reports it.
#include <cstdint>

namespace rw {

// Bits of the keyboard-status byte (and of the lock part of the shift-state byte).
constexpr uint8_t kStatusInsert = 128;
constexpr uint8_t kStatusCapsLock = 64;
constexpr uint8_t kStatusNumLock = 32;
constexpr uint8_t kStatusScrollLock = 16;

struct KeyPress {
    uint8_t scan = 0;   // PC scan code (set 1): 59 = F1, 72 = Up, 28 = Enter ...
    bool grey = false;  // sent with the extended prefix (grey cursor pad, grey Enter, ...)
    bool shift = false; // either Shift key held
    bool ctrl = false;
    bool alt = false;
    // The character the host keyboard layout gives for a non-letter key, in
    // code page 437, or -1 to take it from the scan code and the lock state.
    int hostChar = -1;
};

// The shift-state byte that user-defined key traps are matched against:
// bit 7 grey key, bit 6 Caps Lock, bit 5 Num Lock, bit 3 Alt, bit 2 Ctrl,
// bits 0 and 1 either Shift.
inline uint8_t shiftStateByte(const KeyPress& k, uint8_t keyboardStatus) {
    uint8_t b = 0;
    if (k.grey) b |= 128;
    b |= keyboardStatus & (kStatusCapsLock | kStatusNumLock);
    if (k.alt) b |= 8;
    if (k.ctrl) b |= 4;
    if (k.shift) b |= 3;
    return b;
}

} // namespace rw
