#include "frontends/window/key_input.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"
#include "platform/utf8.h"

#include <optional>
#include <string_view>

namespace rw {

namespace {

HostKeyAction pressOf(const KeyPress& k) {
    HostKeyAction a;
    a.kind = HostKeyAction::Press;
    a.press = k;
    return a;
}

} // namespace

// NOLINTNEXTLINE(readability-function-size): a table laid out as code, one case per key
PcKey pcKeyAt(SDL_Scancode code) {
    auto key = [](PcKey::Class c, uint8_t scan, bool grey = false) { return PcKey{c, scan, grey}; };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return key(PcKey::Letter, scan::kLetter[code - SDL_SCANCODE_A]);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0)
        return key(PcKey::Printable, static_cast<uint8_t>(scan::kDigit1 + (code - SDL_SCANCODE_1)));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
        return key(PcKey::Control, scan::functionKey(1 + (code - SDL_SCANCODE_F1)));
    switch (code) {
    case SDL_SCANCODE_RETURN:
        return key(PcKey::Control, scan::kEnter);
    case SDL_SCANCODE_ESCAPE:
        return key(PcKey::Control, scan::kEsc);
    case SDL_SCANCODE_BACKSPACE:
        return key(PcKey::Control, scan::kBackspace);
    case SDL_SCANCODE_TAB:
        return key(PcKey::Control, scan::kTab);
    case SDL_SCANCODE_SPACE:
        return key(PcKey::Control, scan::kSpace);
    case SDL_SCANCODE_MINUS:
        return key(PcKey::Printable, scan::kMinus);
    case SDL_SCANCODE_EQUALS:
        return key(PcKey::Printable, scan::kEquals);
    case SDL_SCANCODE_LEFTBRACKET:
        return key(PcKey::Printable, scan::kLeftBracket);
    case SDL_SCANCODE_RIGHTBRACKET:
        return key(PcKey::Printable, scan::kRightBracket);
    case SDL_SCANCODE_SEMICOLON:
        return key(PcKey::Printable, scan::kSemicolon);
    case SDL_SCANCODE_APOSTROPHE:
        return key(PcKey::Printable, scan::kApostrophe);
    case SDL_SCANCODE_GRAVE:
        return key(PcKey::Printable, scan::kGrave);
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
        return key(PcKey::Printable, scan::kBackslash);
    case SDL_SCANCODE_COMMA:
        return key(PcKey::Printable, scan::kComma);
    case SDL_SCANCODE_PERIOD:
        return key(PcKey::Printable, scan::kPeriod);
    case SDL_SCANCODE_SLASH:
        return key(PcKey::Printable, scan::kSlash);
    // The extra key of 102-key layouts has no code the program knows: it
    // brings only its character.
    case SDL_SCANCODE_NONUSBACKSLASH:
        return key(PcKey::Printable, 0);
    case SDL_SCANCODE_F11:
        return key(PcKey::Control, scan::kF11);
    case SDL_SCANCODE_F12:
        return key(PcKey::Control, scan::kF12);
    case SDL_SCANCODE_CAPSLOCK:
        return key(PcKey::Lock, scan::kCapsLock);
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return key(PcKey::Lock, scan::kNumLock);
    case SDL_SCANCODE_SCROLLLOCK:
        return key(PcKey::Lock, scan::kScrollLock);
    // The separate cursor block and the six keys above it: grey.
    case SDL_SCANCODE_HOME:
        return key(PcKey::Control, scan::kHome, true);
    case SDL_SCANCODE_UP:
        return key(PcKey::Control, scan::kUp, true);
    case SDL_SCANCODE_PAGEUP:
        return key(PcKey::Control, scan::kPgUp, true);
    case SDL_SCANCODE_LEFT:
        return key(PcKey::Control, scan::kLeft, true);
    case SDL_SCANCODE_RIGHT:
        return key(PcKey::Control, scan::kRight, true);
    case SDL_SCANCODE_END:
        return key(PcKey::Control, scan::kEnd, true);
    case SDL_SCANCODE_DOWN:
        return key(PcKey::Control, scan::kDown, true);
    case SDL_SCANCODE_PAGEDOWN:
        return key(PcKey::Control, scan::kPgDn, true);
    case SDL_SCANCODE_INSERT:
        return key(PcKey::Control, scan::kIns, true);
    case SDL_SCANCODE_DELETE:
        return key(PcKey::Control, scan::kDel, true);
    // The numeric keypad: the program's Num Lock decides digit or movement.
    case SDL_SCANCODE_KP_7:
        return key(PcKey::Keypad, scan::kPad7);
    case SDL_SCANCODE_KP_8:
        return key(PcKey::Keypad, scan::kPad8);
    case SDL_SCANCODE_KP_9:
        return key(PcKey::Keypad, scan::kPad9);
    case SDL_SCANCODE_KP_MINUS:
        return key(PcKey::Keypad, scan::kPadMinus);
    case SDL_SCANCODE_KP_4:
        return key(PcKey::Keypad, scan::kPad4);
    case SDL_SCANCODE_KP_5:
        return key(PcKey::Keypad, scan::kPad5);
    case SDL_SCANCODE_KP_6:
        return key(PcKey::Keypad, scan::kPad6);
    case SDL_SCANCODE_KP_PLUS:
        return key(PcKey::Keypad, scan::kPadPlus);
    case SDL_SCANCODE_KP_1:
        return key(PcKey::Keypad, scan::kPad1);
    case SDL_SCANCODE_KP_2:
        return key(PcKey::Keypad, scan::kPad2);
    case SDL_SCANCODE_KP_3:
        return key(PcKey::Keypad, scan::kPad3);
    case SDL_SCANCODE_KP_0:
        return key(PcKey::Keypad, scan::kPad0);
    case SDL_SCANCODE_KP_PERIOD:
        return key(PcKey::Keypad, scan::kPadDot);
    case SDL_SCANCODE_KP_MULTIPLY:
        return key(PcKey::Keypad, scan::kPadStar);
    case SDL_SCANCODE_KP_DIVIDE:
        return key(PcKey::Keypad, scan::kPadSlash, true);
    case SDL_SCANCODE_KP_ENTER:
        return key(PcKey::Keypad, scan::kPadEnter, true);
    case SDL_SCANCODE_LCTRL:
        return key(PcKey::Modifier, scan::kCtrl);
    case SDL_SCANCODE_RCTRL:
        return key(PcKey::Modifier, scan::kCtrl, true);
    case SDL_SCANCODE_LSHIFT:
        return key(PcKey::Modifier, scan::kLeftShift);
    case SDL_SCANCODE_RSHIFT:
        return key(PcKey::Modifier, scan::kRightShift);
    case SDL_SCANCODE_LALT:
        return key(PcKey::Modifier, scan::kAlt);
    case SDL_SCANCODE_RALT:
        return key(PcKey::Modifier, scan::kAlt, true);
    default:
        return {};
    }
}

void KeyInput::handle(const SDL_Event& e, std::vector<HostKeyAction>& out) {
    if (e.type == SDL_KEYDOWN) keyDown(e.key, out);
    if (e.type == SDL_TEXTINPUT) text(e.text.text, out);
}

void KeyInput::keyDown(const SDL_KeyboardEvent& k, std::vector<HostKeyAction>& out) {
    const Uint16 mod = k.keysym.mod;
    const bool shift = mod & KMOD_SHIFT;
    const bool ctrl = mod & KMOD_CTRL;
    const bool leftAlt = mod & KMOD_LALT;
    const bool altGr = (mod & KMOD_RALT) && !leftAlt && !ctrl;
    const bool repeat = k.repeat != 0;
    const SDL_Scancode code = k.keysym.scancode;

    const PcKey pc = pcKeyAt(code);
    // Shift, Ctrl and Alt travel as flags of the other keys; keys the PC
    // lacks do nothing. Neither disturbs a character being awaited.
    if (pc.cls == PcKey::None || pc.cls == PcKey::Modifier) return;
    // A character still awaited from the key before never came (a dead key):
    // that key gives nothing.
    expect_ = Expect::Swallow;

    // Keys of the window itself; they never reach the program.
    if (code == SDL_SCANCODE_F11 ||
        ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!repeat) out.push_back({HostKeyAction::ToggleFullscreen, {}});
        return;
    }
    if (code == SDL_SCANCODE_F12) {
        if (!repeat) out.push_back({HostKeyAction::SaveScreenshot, {}});
        return;
    }

    KeyPress press;
    press.scan = pc.scan;
    press.grey = pc.grey;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = leftAlt || (mod & KMOD_RALT);

    switch (pc.cls) {
    case PcKey::None:
    case PcKey::Modifier:
        return;
    case PcKey::Lock:
        // A held lock key toggles once, as on a PC.
        if (!repeat) out.push_back(pressOf(press));
        return;
    case PcKey::Control:
    case PcKey::Keypad:
        out.push_back(pressOf(press));
        return;
    case PcKey::Letter:
    case PcKey::Printable:
        break;
    }

    // The letter the host layout puts on this key, if it is one.
    const SDL_Keycode sym = k.keysym.sym;
    const bool letter = sym >= SDLK_a && sym <= SDLK_z;
    if (letter) press.scan = scan::kLetter[sym - SDLK_a];

    if (altGr) {
        // Right Alt may be the third level of the layout (AltGr): the
        // character decides.
        pending_ = press;
        pendingLetter_ = letter;
        pendingAltGr_ = true;
        expect_ = Expect::Character;
        return;
    }
    if (letter || ctrl || leftAlt) {
        out.push_back(pressOf(press));
        return;
    }
    pending_ = press;
    pendingLetter_ = false;
    pendingAltGr_ = false;
    expect_ = Expect::Character;
}

void KeyInput::text(const char* utf8, std::vector<HostKeyAction>& out) {
    const Expect expect = expect_;
    expect_ = Expect::Nothing;
    if (expect == Expect::Swallow) return; // the key has been pressed already
    bool first = true;
    const std::string_view all(utf8);
    for (size_t pos = 0; pos < all.size();) {
        std::optional<char32_t> cp = decodeUtf8(all, pos);
        std::optional<uint8_t> c = cp ? unicodeToCp437(*cp) : std::nullopt;
        const bool forKey = first && expect == Expect::Character;
        first = false;
        if (!c || *c < 32) continue; // the program's code page lacks it
        KeyPress press;
        if (forKey) {
            press = pending_;
            if (pendingAltGr_) {
                // The plain character of the key: right Alt was just Alt.
                const auto own = static_cast<uint8_t>(
                    Keyboard::keyCapChar(press.scan, pendingLetter_ ? false : press.shift));
                const bool plain = own != 0 && (pendingLetter_ ? (*c | 0x20) == own : *c == own);
                if (plain) {
                    out.push_back(pressOf(press));
                    continue;
                }
                press.alt = false;
            }
            press.hostChar = *c;
            // Letter keys give their letter whatever the character: a
            // character they carry in another layout comes as its own.
            if (pendingLetter_ || scan::isLetter(press.scan)) press.scan = 0;
        } else {
            press.hostChar = *c; // composed, or with no key of its own
        }
        out.push_back(pressOf(press));
    }
}

} // namespace rw
