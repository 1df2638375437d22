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
    uint8_t scan = 0;   // PC scan code (set 1), named in platform/pc_keys.h
    bool grey = false;  // sent with the extended prefix (grey cursor pad, grey Enter, ...)
    bool shift = false; // either Shift key held
    bool ctrl = false;
    bool alt = false;
    // The character the host keyboard layout gives for a non-letter key, in
    // code page 437, or -1 to take it from the scan code and the lock state.
    int hostChar = -1;
};

// Bits of the shift-state byte that user-defined key traps are matched
// against; Caps Lock and Num Lock are the status byte's own bits.
constexpr uint8_t kShiftStateGrey = 128;
constexpr uint8_t kShiftStateAlt = 8;
constexpr uint8_t kShiftStateCtrl = 4;
constexpr uint8_t kShiftStateShift = 3; // either Shift key sets both bits

inline uint8_t shiftStateByte(const KeyPress& k, uint8_t keyboardStatus) {
    uint8_t b = 0;
    if (k.grey) b |= kShiftStateGrey;
    b |= keyboardStatus & (kStatusCapsLock | kStatusNumLock);
    if (k.alt) b |= kShiftStateAlt;
    if (k.ctrl) b |= kShiftStateCtrl;
    if (k.shift) b |= kShiftStateShift;
    return b;
}

} // namespace rw
