#pragma once
// Browser key events become PC key presses, as the window's do: letters, the
// keypad and the control keys go by the key's place (`code`), so the
// program's own lock state decides case and digits; other printable keys
// bring the character the layout gives them (`key`). No emscripten here.
#include <cstdint>
#include <string>

#include "platform/key_press.h"

namespace rw {

// One keydown as the browser reports it.
struct BrowserKeyEvent {
    std::string code; // the key's place: "KeyA", "Numpad7", "F1", ...
    std::string key;  // what the layout gives: "a", "!", "Enter", "Dead", ...
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool repeat = false;
};

struct BrowserKeyAction {
    enum Kind {
        Browser,          // the browser's own (Ctrl+R, F12, ...): not ours
        Nothing,          // ours, but gives nothing (a modifier alone, a dead key)
        Press,            // `press` goes to the program
        ToggleFullscreen, // F11, Alt+Enter
    };
    Kind kind = Browser;
    KeyPress press;
    // The browser must not act on the key itself (reload, go back, scroll).
    bool ours() const { return kind != Browser; }
};

BrowserKeyAction translateBrowserKey(const BrowserKeyEvent& e);

} // namespace rw
