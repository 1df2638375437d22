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
    {"Enter", {PcKey::Control, scan::Enter}},
    {"Escape", {PcKey::Control, scan::Esc}},
    {"Backspace", {PcKey::Control, scan::Backspace}},
    {"Tab", {PcKey::Control, scan::Tab}},
    {"Space", {PcKey::Control, scan::Space}},
    {"Minus", {PcKey::Printable, scan::Minus}},
    {"Equal", {PcKey::Printable, scan::Equals}},
    {"BracketLeft", {PcKey::Printable, scan::LeftBracket}},
    {"BracketRight", {PcKey::Printable, scan::RightBracket}},
    {"Semicolon", {PcKey::Printable, scan::Semicolon}},
    {"Quote", {PcKey::Printable, scan::Apostrophe}},
    {"Backquote", {PcKey::Printable, scan::Grave}},
    {"Backslash", {PcKey::Printable, scan::Backslash}},
    {"Comma", {PcKey::Printable, scan::Comma}},
    {"Period", {PcKey::Printable, scan::Period}},
    {"Slash", {PcKey::Printable, scan::Slash}},
    // The extra key of 102-key layouts has no code the program knows: it
    // brings only its character.
    {"IntlBackslash", {PcKey::Printable, 0}},
    {"F11", {PcKey::Control, scan::F11}},
    {"F12", {PcKey::Control, scan::F12}},
    {"CapsLock", {PcKey::Lock, scan::CapsLock}},
    {"NumLock", {PcKey::Lock, scan::NumLock}},
    {"ScrollLock", {PcKey::Lock, scan::ScrollLock}},
    // The separate cursor block and the six keys above it: grey.
    {"Home", {PcKey::Control, scan::Home, true}},
    {"ArrowUp", {PcKey::Control, scan::Up, true}},
    {"PageUp", {PcKey::Control, scan::PgUp, true}},
    {"ArrowLeft", {PcKey::Control, scan::Left, true}},
    {"ArrowRight", {PcKey::Control, scan::Right, true}},
    {"End", {PcKey::Control, scan::End, true}},
    {"ArrowDown", {PcKey::Control, scan::Down, true}},
    {"PageDown", {PcKey::Control, scan::PgDn, true}},
    {"Insert", {PcKey::Control, scan::Ins, true}},
    {"Delete", {PcKey::Control, scan::Del, true}},
    // The numeric keypad: the program's Num Lock decides digit or movement.
    {"Numpad7", {PcKey::Keypad, scan::Pad7}},
    {"Numpad8", {PcKey::Keypad, scan::Pad8}},
    {"Numpad9", {PcKey::Keypad, scan::Pad9}},
    {"NumpadSubtract", {PcKey::Keypad, scan::PadMinus}},
    {"Numpad4", {PcKey::Keypad, scan::Pad4}},
    {"Numpad5", {PcKey::Keypad, scan::Pad5}},
    {"Numpad6", {PcKey::Keypad, scan::Pad6}},
    {"NumpadAdd", {PcKey::Keypad, scan::PadPlus}},
    {"Numpad1", {PcKey::Keypad, scan::Pad1}},
    {"Numpad2", {PcKey::Keypad, scan::Pad2}},
    {"Numpad3", {PcKey::Keypad, scan::Pad3}},
    {"Numpad0", {PcKey::Keypad, scan::Pad0}},
    {"NumpadDecimal", {PcKey::Keypad, scan::PadDot}},
    {"NumpadMultiply", {PcKey::Keypad, scan::PadStar}},
    {"NumpadDivide", {PcKey::Keypad, scan::PadSlash, true}},
    {"NumpadEnter", {PcKey::Keypad, scan::PadEnter, true}},
    {"ControlLeft", {PcKey::Modifier, scan::Ctrl}},
    {"ControlRight", {PcKey::Modifier, scan::Ctrl, true}},
    {"ShiftLeft", {PcKey::Modifier, scan::LeftShift}},
    {"ShiftRight", {PcKey::Modifier, scan::RightShift}},
    {"AltLeft", {PcKey::Modifier, scan::Alt}},
    {"AltRight", {PcKey::Modifier, scan::Alt, true}},
};

PcKey pcKeyAt(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return {PcKey::Letter, scan::Letter[code[3] - 'A']};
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
        press.scan = scan::Letter[lower - 'a'];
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
