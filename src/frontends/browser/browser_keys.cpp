#include "frontends/browser/browser_keys.h"

#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace rw {

namespace {

// Scan codes of the letters a..z on the PC keyboard.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct PcKey {
    enum Class { None, Control, Letter, Printable, Keypad, Lock, Modifier };
    Class cls = None;
    uint8_t scan = 0;
    bool grey = false;
};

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
    {"Minus", {PcKey::Printable, 12}},
    {"Equal", {PcKey::Printable, 13}},
    {"BracketLeft", {PcKey::Printable, 26}},
    {"BracketRight", {PcKey::Printable, 27}},
    {"Semicolon", {PcKey::Printable, 39}},
    {"Quote", {PcKey::Printable, 40}},
    {"Backquote", {PcKey::Printable, 41}},
    {"Backslash", {PcKey::Printable, 43}},
    {"Comma", {PcKey::Printable, 51}},
    {"Period", {PcKey::Printable, 52}},
    {"Slash", {PcKey::Printable, 53}},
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
    {"Numpad7", {PcKey::Keypad, 71}},
    {"Numpad8", {PcKey::Keypad, 72}},
    {"Numpad9", {PcKey::Keypad, 73}},
    {"NumpadSubtract", {PcKey::Keypad, 74}},
    {"Numpad4", {PcKey::Keypad, 75}},
    {"Numpad5", {PcKey::Keypad, 76}},
    {"Numpad6", {PcKey::Keypad, 77}},
    {"NumpadAdd", {PcKey::Keypad, 78}},
    {"Numpad1", {PcKey::Keypad, 79}},
    {"Numpad2", {PcKey::Keypad, 80}},
    {"Numpad3", {PcKey::Keypad, 81}},
    {"Numpad0", {PcKey::Keypad, 82}},
    {"NumpadDecimal", {PcKey::Keypad, 83}},
    {"NumpadMultiply", {PcKey::Keypad, 55}},
    {"NumpadDivide", {PcKey::Keypad, 53, true}},
    {"NumpadEnter", {PcKey::Keypad, scan::Enter, true}},
    {"ControlLeft", {PcKey::Modifier, scan::Ctrl}},
    {"ControlRight", {PcKey::Modifier, scan::Ctrl, true}},
    {"ShiftLeft", {PcKey::Modifier, scan::LeftShift}},
    {"ShiftRight", {PcKey::Modifier, scan::RightShift}},
    {"AltLeft", {PcKey::Modifier, scan::Alt}},
    {"AltRight", {PcKey::Modifier, scan::Alt, true}},
};

PcKey pcKeyAt(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return {PcKey::Letter, kLetterScan[code[3] - 'A']};
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return {PcKey::Printable, static_cast<uint8_t>(code[5] == '0' ? 11 : 1 + (code[5] - '0'))};
    if (code.size() >= 2 && code[0] == 'F' && code.size() <= 3) {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return {};
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 10) return {PcKey::Control, static_cast<uint8_t>(scan::F1 + n - 1)};
    }
    for (const CodeEntry& e : kCodes)
        if (e.code == code) return e.key;
    return {};
}

// The one code point of `s`, when it holds exactly one.
std::optional<char32_t> singleCodePoint(std::string_view s) {
    if (s.empty()) return std::nullopt;
    auto b = static_cast<unsigned char>(s[0]);
    size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (len == 0 || s.size() != len) return std::nullopt;
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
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
        press.scan = kLetterScan[lower - 'a'];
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
