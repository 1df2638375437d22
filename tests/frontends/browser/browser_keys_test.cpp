// The page's keys as the program gets them: by their place on the PC for
// letters, the keypad and the control keys; by the layout's character for
// the rest; the browser keeps its own shortcuts.
#include <gtest/gtest.h>

#include "frontends/browser/browser_keys.h"
#include "platform/keyboard.h"

namespace rw {
namespace {

using Kind = BrowserKeyAction::Kind;

// Each case names a browser key event and the action expected from it; scan, grey and hostChar are
// checked only for presses, with hostChar -1 meaning the press carries no character and scan 0
// meaning no PC key.
struct Case {
    const char* what;
    BrowserKeyEvent event;
    Kind kind;
    uint8_t scan = 0;
    bool grey = false;
    int hostChar = -1;
};

// Builds an event from the page's physical key code and the layout's key text, with the modifier
// and repeat flags defaulting to false so most cases name only the two strings.
BrowserKeyEvent ev(const char* code, const char* key, bool shift = false, bool ctrl = false,
                   bool alt = false, bool meta = false, bool repeat = false) {
    return {code, key, shift, ctrl, alt, meta, repeat};
}

TEST(BrowserKeys, EachKeyBecomesItsPcKey) {
    // The letter cases show the scan following the layout's letter: KeyQ typed as "a" gives 30,
    // the same as KeyA typed as "A". A repeated Caps Lock event gives Nothing, so holding the key
    // toggles the lock once.
    const Case cases[] = {
        {"F1 spins", ev("F1", "F1"), Kind::Press, scan::kF1},
        {"F10", ev("F10", "F10"), Kind::Press, scan::kF10},
        {"F5 is the game's, not a reload", ev("F5", "F5"), Kind::Press, scan::kF1 + 4},
        {"Backspace is the game's", ev("Backspace", "Backspace"), Kind::Press, scan::kBackspace},
        {"letter by the layout's letter", ev("KeyQ", "a"), Kind::Press, 30},
        {"shifted letter keeps its scan", ev("KeyA", "A", true), Kind::Press, 30},
        {"grey arrow", ev("ArrowUp", "ArrowUp"), Kind::Press, scan::kUp, true},
        {"keypad 8 is not the grey arrow", ev("Numpad8", "ArrowUp"), Kind::Press, 72, false},
        {"keypad Enter is grey", ev("NumpadEnter", "Enter"), Kind::Press, scan::kEnter, true},
        {"digit with its character", ev("Digit1", "1"), Kind::Press, 2, false, '1'},
        {"Digit0", ev("Digit0", "0"), Kind::Press, 11, false, '0'},
        {"shifted digit brings the layout's character", ev("Digit2", "\"", true), Kind::Press, 3,
         false, '"'},
        {"accented letter on a letter key, no scan", ev("KeyQ", "\xC3\xA9"), Kind::Press, 0, false,
         0x82},
        {"Caps Lock toggles the program's lock", ev("CapsLock", "CapsLock"), Kind::Press,
         scan::kCapsLock},
        {"a held lock key toggles once",
         ev("CapsLock", "CapsLock", false, false, false, false, true), Kind::Nothing},
        {"a dead key gives nothing yet", ev("BracketLeft", "Dead"), Kind::Nothing},
        {"Shift alone gives nothing", ev("ShiftLeft", "Shift", true), Kind::Nothing},
        {"F11 is full screen", ev("F11", "F11"), Kind::ToggleFullscreen},
        {"Alt+Enter is full screen", ev("Enter", "Enter", false, false, true),
         Kind::ToggleFullscreen},
        {"F12 stays the browser's", ev("F12", "F12"), Kind::Browser},
        {"Ctrl+R stays the browser's", ev("KeyR", "r", false, true), Kind::Browser},
        {"the system key's combinations", ev("KeyW", "w", false, false, false, true),
         Kind::Browser},
        {"a media key", ev("AudioVolumeUp", "AudioVolumeUp"), Kind::Browser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowserKeyAction a = translateBrowserKey(c.event);
        EXPECT_EQ(a.kind, c.kind);
        // Nothing and ToggleFullscreen also count as ours, so the browser never sees those events;
        // only the Browser kind is handed back.
        EXPECT_EQ(a.ours(), c.kind != Kind::Browser);
        // Only a press fills scan, grey and hostChar, so the other kinds stop after the kind
        // check.
        if (c.kind != Kind::Press) continue;
        EXPECT_EQ(a.press.scan, c.scan);
        EXPECT_EQ(a.press.grey, c.grey);
        EXPECT_EQ(a.press.hostChar, c.hostChar);
        // The shift flag of a press always copies the event's own shift, whatever key was pressed.
        EXPECT_EQ(a.press.shift, c.event.shift);
    }
}

// What the program reads from those presses, Caps Lock on as it keeps it.
TEST(BrowserKeys, TheProgramReadsWhatThePcGave) {
    // The program keeps Caps Lock on, so each press below is read with that lock bit set.
    const uint8_t caps = kStatusCapsLock;
    // With Caps Lock on, an unshifted N reads as "N" and a shifted one as "n": the lock inverts
    // the case that Shift gives.
    EXPECT_EQ(Keyboard::translate(translateBrowserKey(ev("KeyN", "n")).press, caps), "N");
    EXPECT_EQ(Keyboard::translate(translateBrowserKey(ev("KeyN", "N", true)).press, caps), "n");
    // F1 reads as a two-byte string, a zero byte then ';', built with an explicit length so the
    // leading zero byte is kept.
    EXPECT_EQ(Keyboard::translate(translateBrowserKey(ev("F1", "F1")).press, caps),
              std::string("\0;", 2));
    // A digit is not changed by Caps Lock.
    EXPECT_EQ(Keyboard::translate(translateBrowserKey(ev("Digit3", "3")).press, caps), "3");
}

} // namespace
} // namespace rw
