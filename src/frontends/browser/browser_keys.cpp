#include "frontends/browser/browser_keys.h"

#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"
#include "platform/utf8.h"

namespace rw {

namespace {

struct CodeEntry {
    std::string_view code;
    PcKey key;
};

constexpr CodeEntry kCodes[] = {
    {"Enter", {PcKey::Control, scan::kEnter}},
    {"Escape", {PcKey::Control, scan::kEsc}},
    {"Backspace", {PcKey::Control, scan::kBackspace}},
    {"Tab", {PcKey::Control, scan::kTab}},
    {"Space", {PcKey::Control, scan::kSpace}},
    {"Minus", {PcKey::Printable, scan::kMinus}},
    {"Equal", {PcKey::Printable, scan::kEquals}},
    {"BracketLeft", {PcKey::Printable, scan::kLeftBracket}},
    {"BracketRight", {PcKey::Printable, scan::kRightBracket}},
    {"Semicolon", {PcKey::Printable, scan::kSemicolon}},
    {"Quote", {PcKey::Printable, scan::kApostrophe}},
    {"Backquote", {PcKey::Printable, scan::kGrave}},
    {"Backslash", {PcKey::Printable, scan::kBackslash}},
    {"Comma", {PcKey::Printable, scan::kComma}},
    {"Period", {PcKey::Printable, scan::kPeriod}},
    {"Slash", {PcKey::Printable, scan::kSlash}},
    // The extra key of 102-key layouts has no code the program knows: it
    // brings only its character.
    {"IntlBackslash", {PcKey::Printable, 0}},
    {"F11", {PcKey::Control, scan::kF11}},
    {"F12", {PcKey::Control, scan::kF12}},
    {"CapsLock", {PcKey::Lock, scan::kCapsLock}},
    {"NumLock", {PcKey::Lock, scan::kNumLock}},
    {"ScrollLock", {PcKey::Lock, scan::kScrollLock}},
    // The separate cursor block and the six keys above it: grey.
    {"Home", {PcKey::Control, scan::kHome, true}},
    {"ArrowUp", {PcKey::Control, scan::kUp, true}},
    {"PageUp", {PcKey::Control, scan::kPgUp, true}},
    {"ArrowLeft", {PcKey::Control, scan::kLeft, true}},
    {"ArrowRight", {PcKey::Control, scan::kRight, true}},
    {"End", {PcKey::Control, scan::kEnd, true}},
    {"ArrowDown", {PcKey::Control, scan::kDown, true}},
    {"PageDown", {PcKey::Control, scan::kPgDn, true}},
    {"Insert", {PcKey::Control, scan::kIns, true}},
    {"Delete", {PcKey::Control, scan::kDel, true}},
    // The numeric keypad: the program's Num Lock decides digit or movement.
    {"Numpad7", {PcKey::Keypad, scan::kPad7}},
    {"Numpad8", {PcKey::Keypad, scan::kPad8}},
    {"Numpad9", {PcKey::Keypad, scan::kPad9}},
    {"NumpadSubtract", {PcKey::Keypad, scan::kPadMinus}},
    {"Numpad4", {PcKey::Keypad, scan::kPad4}},
    {"Numpad5", {PcKey::Keypad, scan::kPad5}},
    {"Numpad6", {PcKey::Keypad, scan::kPad6}},
    {"NumpadAdd", {PcKey::Keypad, scan::kPadPlus}},
    {"Numpad1", {PcKey::Keypad, scan::kPad1}},
    {"Numpad2", {PcKey::Keypad, scan::kPad2}},
    {"Numpad3", {PcKey::Keypad, scan::kPad3}},
    {"Numpad0", {PcKey::Keypad, scan::kPad0}},
    {"NumpadDecimal", {PcKey::Keypad, scan::kPadDot}},
    {"NumpadMultiply", {PcKey::Keypad, scan::kPadStar}},
    {"NumpadDivide", {PcKey::Keypad, scan::kPadSlash, true}},
    {"NumpadEnter", {PcKey::Keypad, scan::kPadEnter, true}},
    {"ControlLeft", {PcKey::Modifier, scan::kCtrl}},
    {"ControlRight", {PcKey::Modifier, scan::kCtrl, true}},
    {"ShiftLeft", {PcKey::Modifier, scan::kLeftShift}},
    {"ShiftRight", {PcKey::Modifier, scan::kRightShift}},
    {"AltLeft", {PcKey::Modifier, scan::kAlt}},
    {"AltRight", {PcKey::Modifier, scan::kAlt, true}},
};

PcKey pcKeyAt(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return {PcKey::Letter, scan::kLetter[code[3] - 'A']};
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return {PcKey::Printable, scan::digit(code[5] - '0')};
    if (code.size() >= 2 && code[0] == 'F' && code.size() <= 3) {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return {};
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 10) return {PcKey::Control, scan::functionKey(n)};
    }
    for (const CodeEntry& e : kCodes)
        if (e.code == code) return e.key;
    return {};
}

BrowserKeyAction act(BrowserKeyAction::Kind kind, const KeyPress& press = {}) {
    BrowserKeyAction a;
    a.kind = kind;
    a.press = press;
    return a;
}

} // namespace

BrowserKeyAction translateBrowserKey(const BrowserKeyEvent& e) {
    // Ctrl and the system key belong to the browser (reload, new tab, copy);
    // Ctrl with Alt is AltGr on some systems, and gives a character.
    if (e.meta || (e.ctrl && !e.alt)) return act(BrowserKeyAction::Browser);
    // F12 opens the browser's tools; the page has its own screenshot button.
    if (e.code == "F12") return act(BrowserKeyAction::Browser);
    const PcKey pc = pcKeyAt(e.code);
    if (pc.cls == PcKey::None) return act(BrowserKeyAction::Browser);
    if (pc.cls == PcKey::Modifier) return act(BrowserKeyAction::Nothing);
    if (e.code == "F11" || ((e.code == "Enter" || e.code == "NumpadEnter") && e.alt))
        return act(e.repeat ? BrowserKeyAction::Nothing : BrowserKeyAction::ToggleFullscreen);

    KeyPress press;
    press.scan = pc.scan;
    press.grey = pc.grey;
    press.shift = e.shift;
    press.ctrl = e.ctrl;
    press.alt = e.alt;
    switch (pc.cls) {
    case PcKey::None:
    case PcKey::Modifier:
        return act(BrowserKeyAction::Nothing);
    case PcKey::Lock:
        // A held lock key toggles once, as on a PC.
        return act(e.repeat ? BrowserKeyAction::Nothing : BrowserKeyAction::Press, press);
    case PcKey::Control:
    case PcKey::Keypad:
        return act(BrowserKeyAction::Press, press);
    case PcKey::Letter:
    case PcKey::Printable:
        break;
    }

    const std::optional<char32_t> ch = singleCodePoint(e.key);
    // "Dead", "Process", "Unidentified": a character is still being composed.
    if (!ch) return act(BrowserKeyAction::Nothing);
    // The letter the layout puts on this key goes by its place on the PC.
    const char32_t lower = *ch >= 'A' && *ch <= 'Z' ? *ch + 32 : *ch;
    if (lower >= 'a' && lower <= 'z' && !(e.ctrl && e.alt)) {
        press.scan = scan::kLetter[lower - 'a'];
        return act(BrowserKeyAction::Press, press);
    }
    if (e.alt && !e.ctrl) return act(BrowserKeyAction::Press, press);
    const std::optional<uint8_t> c = unicodeToCp437(*ch);
    if (!c || *c < 32) return act(BrowserKeyAction::Nothing); // the code page lacks it
    // A character on a letter key (another layout's) comes as its own.
    if (pc.cls == PcKey::Letter) press.scan = 0;
    press.ctrl = press.alt = false;
    press.hostChar = *c;
    return act(BrowserKeyAction::Press, press);
}

} // namespace rw
