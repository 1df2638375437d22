#pragma once
// The PC keyboard's numbers in one place: the scan code (set 1) of every key
// the program knows, what kind of key each is, and the BIOS key codes that
// reach the type-ahead buffer. Keyboard, key traps, front ends and the
// script runner all name keys from here.
#include <cstdint>

namespace rw {

namespace scan {
// The main block (scan codes below MainKeys carry a key cap character).
constexpr uint8_t Esc = 1, Digit1 = 2, Digit9 = 10, Digit0 = 11, Minus = 12, Equals = 13,
                  Backspace = 14, Tab = 15, Q = 16, P = 25, LeftBracket = 26, RightBracket = 27,
                  Enter = 28, Ctrl = 29, A = 30, L = 38, Semicolon = 39, Apostrophe = 40,
                  Grave = 41, LeftShift = 42, Backslash = 43, Z = 44, M = 50, Comma = 51,
                  Period = 52, Slash = 53, RightShift = 54, PadStar = 55, Alt = 56, Space = 57;
constexpr uint8_t MainKeys = 58;
constexpr uint8_t CapsLock = 58, F1 = 59, F10 = 68, NumLock = 69, ScrollLock = 70, F11 = 87,
                  F12 = 88;
// The keypad; its cursor keys share their codes with the grey pad, which
// sends them with the extended prefix.
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, PadMinus = 74, Left = 75, Pad5 = 76, Right = 77,
                  PadPlus = 78, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
constexpr uint8_t Pad7 = Home, Pad8 = Up, Pad9 = PgUp, Pad4 = Left, Pad6 = Right, Pad1 = End,
                  Pad2 = Down, Pad3 = PgDn, Pad0 = Ins, PadDot = Del;
// The slash and Enter of the keypad are the main block's, sent grey.
constexpr uint8_t PadSlash = Slash, PadEnter = Enter;

// The letters a..z by their place on the keyboard.
constexpr uint8_t Letter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr bool isLetter(uint8_t s) {
    return (s >= Q && s <= P) || (s >= A && s <= L) || (s >= Z && s <= M);
}
// The digit row: 1..9 then 0.
constexpr uint8_t digit(int n) {
    return static_cast<uint8_t>(n == 0 ? Digit0 : Digit1 + n - 1);
}
constexpr uint8_t functionKey(int n) {
    return static_cast<uint8_t>(n <= 10 ? F1 + n - 1 : F11 + n - 11);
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
constexpr char Backspace = '\b', Tab = '\t', CtrlEnter = '\n', Enter = '\r', Esc = '\x1b',
               CtrlBackspace = '\x7f';
constexpr uint8_t ShiftTab = 15, ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104, AltDigit1 = 120, F11 = 133,
                  F12 = 134;
} // namespace bios

} // namespace rw
