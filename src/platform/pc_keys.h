#pragma once
// The PC keyboard's numbers in one place: the scan code (set 1) of every key
// the program knows, what kind of key each is, and the BIOS key codes that
// reach the type-ahead buffer. Keyboard, key traps, front ends and the
// script runner all name keys from here.
#include <cstdint>

namespace rw {

namespace scan {
// The main block (scan codes below kMainKeys carry a key cap character).
constexpr uint8_t kEsc = 1, kDigit1 = 2, kDigit9 = 10, kDigit0 = 11, kMinus = 12, kEquals = 13,
                  kBackspace = 14, kTab = 15, kQ = 16, kP = 25, kLeftBracket = 26,
                  kRightBracket = 27, kEnter = 28, kCtrl = 29, kA = 30, kL = 38, kSemicolon = 39,
                  kApostrophe = 40, kGrave = 41, kLeftShift = 42, kBackslash = 43, kZ = 44, kM = 50,
                  kComma = 51, kPeriod = 52, kSlash = 53, kRightShift = 54, kPadStar = 55,
                  kAlt = 56, kSpace = 57;
constexpr uint8_t kMainKeys = 58;
constexpr uint8_t kCapsLock = 58, kF1 = 59, kF10 = 68, kNumLock = 69, kScrollLock = 70, kF11 = 87,
                  kF12 = 88;
// The keypad; its cursor keys share their codes with the grey pad, which
// sends them with the extended prefix.
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kPadMinus = 74, kLeft = 75, kPad5 = 76,
                  kRight = 77, kPadPlus = 78, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82,
                  kDel = 83;
constexpr uint8_t kPad7 = kHome, kPad8 = kUp, kPad9 = kPgUp, kPad4 = kLeft, kPad6 = kRight,
                  kPad1 = kEnd, kPad2 = kDown, kPad3 = kPgDn, kPad0 = kIns, kPadDot = kDel;
// The slash and Enter of the keypad are the main block's, sent grey.
constexpr uint8_t kPadSlash = kSlash, kPadEnter = kEnter;

// The letters a..z by their place on the keyboard.
constexpr uint8_t kLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr bool isLetter(uint8_t s) {
    return (s >= kQ && s <= kP) || (s >= kA && s <= kL) || (s >= kZ && s <= kM);
}
// The digit row: 1..9 then 0.
constexpr uint8_t digit(int n) {
    return static_cast<uint8_t>(n == 0 ? kDigit0 : kDigit1 + n - 1);
}
constexpr uint8_t functionKey(int n) {
    return static_cast<uint8_t>(n <= 10 ? kF1 + n - 1 : kF11 + n - 11);
}
} // namespace scan

// A key of the PC keyboard as a host keyboard reaches it: its scan code, the
// extended prefix, and how the front end treats it (scan 0 for none).
struct PcKey {
    enum Class { None, Control, Letter, Printable, Keypad, Lock, Modifier };
    Class cls = None;
    uint8_t scan = 0;
    bool grey = false;
};

// BIOS key codes: the characters of plain keys, and the second byte of an
// extended key text (NUL, code).
namespace bios {
constexpr char kBackspace = '\b', kTab = '\t', kCtrlEnter = '\n', kEnter = '\r', kEsc = '\x1b',
               kCtrlBackspace = '\x7f';
constexpr uint8_t kShiftTab = 15, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104, kAltDigit1 = 120,
                  kF11 = 133, kF12 = 134;
} // namespace bios

} // namespace rw
