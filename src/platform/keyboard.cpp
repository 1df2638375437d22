/*
 * Turns key presses into key texts: translate maps a press and a status byte to one character, a
 * NUL plus a code for an extended key, or nothing. press updates the lock bits of the shared
 * status byte, offers the press to the trap filter, translates it with that status and appends the
 * text to a bounded first-in first-out buffer that read drains. keyFor searches translate
 * backwards, so what it returns always translates back to the wanted character.
 */
#include "platform/keyboard.h"

#include <cctype>

namespace rw {
namespace {

// Characters of the main keys of a US keyboard by scan code, without and with Shift.
constexpr const char* kPlain = "\0\x1b"
                               "1234567890-=\b\t"
                               "qwertyuiop[]\r\0"
                               "asdfghjkl;'`\0\\"
                               "zxcvbnm,./\0*\0 ";
constexpr const char* kShifted = "\0\x1b"
                                 "!@#$%^&*()_+\b\t"
                                 "QWERTYUIOP{}\r\0"
                                 "ASDFGHJKL:\"~\0|"
                                 "ZXCVBNM<>?\0*\0 ";

std::string extended(uint8_t code) {
    return std::string{'\0', static_cast<char>(code)};
}

} // namespace

char Keyboard::keyCapChar(uint8_t s, bool shift) {
    if (s >= scan::kMainKeys) return '\0';
    return shift ? kShifted[s] : kPlain[s];
}

std::optional<KeyPress> Keyboard::keyFor(uint8_t ch, uint8_t status) {
    const std::string want(1, static_cast<char>(ch));
    // Unshifted keys win ties; with Caps Lock set, 'A' is found on scan 30 without Shift.
    for (bool shift : {false, true}) {
        for (uint8_t s = 1; s < scan::kMainKeys; ++s) {
            KeyPress k;
            k.scan = s;
            k.shift = shift;
            if (translate(k, status) == want) return k;
        }
    }
    return std::nullopt;
}

std::string Keyboard::translate(const KeyPress& k, uint8_t status) {
    const bool caps = status & kStatusCapsLock;
    const bool num = status & kStatusNumLock;
    const uint8_t s = k.scan;

    if (s >= scan::kF1 && s <= scan::kF10) {
        int base = k.alt ? bios::kAltF1 : k.ctrl ? bios::kCtrlF1 : k.shift ? bios::kShiftF1 : s;
        // Shift+F3 (scan 61) gives NUL then 84 + 2 = 86; F3 alone gives NUL then 61.
        return extended(
            static_cast<uint8_t>(k.alt || k.ctrl || k.shift ? base + (s - scan::kF1) : s));
    }
    if (s == scan::kF11 || s == scan::kF12)
        return extended(s == scan::kF11 ? bios::kF11 : bios::kF12);

    if (s >= scan::kHome && s <= scan::kDel) {
        // Grey keys are always movement keys; keypad keys give digits when Num
        // Lock and Shift disagree.
        static const char kPad[] = "789-456+1230.";
        // Indexed from Home: scan 71 is '7', 74 is '-', 76 is '5' and 83 is '.'.
        char c = kPad[s - scan::kHome];
        if (c == '-' || c == '+') return std::string(1, c);
        if (!k.grey && (num != k.shift)) return std::string(1, c);
        if (s == scan::kPad5) return ""; // keypad 5 without Num Lock gives nothing
        // Otherwise the scan code itself is the second byte, e.g. NUL then 72 for Up.
        return extended(s);
    }
    if (k.grey && s == scan::kPadEnter) return std::string(1, bios::kEnter);
    if (k.grey && s == scan::kPadSlash) return "/";
    if (s >= scan::kMainKeys) return "";

    char plain = kPlain[s];
    if (plain == '\0') return ""; // modifiers and unknown keys
    const bool letter = std::isalpha(static_cast<unsigned char>(plain));
    if (letter) {
        if (k.alt) return extended(s);
        // Ctrl+C: 'c' - 'a' + 1 = 3.
        if (k.ctrl) return std::string(1, static_cast<char>(plain - 'a' + 1));
        bool upper = caps != k.shift;
        // Caps Lock and Shift cancel each other; 'q' - 32 is 'Q'.
        return std::string(1, upper ? static_cast<char>(plain - 32) : plain);
    }
    if (s == scan::kTab && k.shift) return extended(bios::kShiftTab);
    // Alt+1 (scan 2) gives NUL, 120; Alt+= (scan 13) NUL, 131; other Alt keys give nothing.
    if (k.alt)
        return s >= scan::kDigit1 && s <= scan::kEquals
                   ? extended(static_cast<uint8_t>(s - scan::kDigit1 + bios::kAltDigit1))
                   : "";
    if (k.ctrl) {
        if (s == scan::kBackspace) return std::string(1, bios::kCtrlBackspace);
        if (s == scan::kEnter) return std::string(1, bios::kCtrlEnter);
        if (plain == '[' || plain == '\\' || plain == ']')
            return std::string(1, static_cast<char>(plain - 64));
        return "";
    }
    // Only printable non-letter keys without Ctrl or Alt reach here; Enter, Backspace, Esc and Tab
    // keep their own codes.
    if (k.hostChar >= 0 && s != scan::kEnter && s != scan::kBackspace && s != scan::kEsc &&
        s != scan::kTab)
        return std::string(1, static_cast<char>(k.hostChar));
    return std::string(1, k.shift ? kShifted[s] : plain);
}

void Keyboard::press(const KeyPress& k) {
    // Counted before any early return, so lock and trapped presses count too.
    ++pressCount_;
    switch (k.scan) {
    case scan::kCapsLock:
        // Lock keys only flip their status bit; they reach neither the trap filter nor the buffer.
        status_ ^= kStatusCapsLock;
        return;
    case scan::kNumLock:
        status_ ^= kStatusNumLock;
        return;
    case scan::kScrollLock:
        status_ ^= kStatusScrollLock;
        return;
    case scan::kCtrl:
    case scan::kLeftShift:
    case scan::kRightShift:
    case scan::kAlt:
        return;
    default:
        break;
    }
    if (trapFilter_ && trapFilter_(k, status_)) return;
    std::string text;
    if (k.hostChar >= 0 && k.scan == 0) {
        text = std::string(1, static_cast<char>(k.hostChar)); // a character with no key of its own
    } else {
        text = translate(k, status_);
    }
    // Ins toggles insert mode when acting as Insert, grey or with Num Lock off, even if the buffer
    // is full.
    if (k.scan == scan::kIns && (k.grey || !(status_ & kStatusNumLock))) status_ ^= kStatusInsert;
    // With 15 texts waiting a new text is dropped, as is an empty one such as keypad 5 without Num
    // Lock.
    if (text.empty() || buffer_.size() >= kBufferSize) return;
    buffer_.push_back(std::move(text));
}

std::string Keyboard::read() {
    if (buffer_.empty()) return "";
    std::string k = std::move(buffer_.front());
    buffer_.pop_front();
    return k;
}

} // namespace rw
