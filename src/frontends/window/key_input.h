#pragma once
// Host keyboard events become PC key presses. Letters, the keypad and the
// control keys go by their key (the program's own lock state decides case
// and digits); other printable keys wait for the character the host layout
// gives them, so that each key makes exactly one press.
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "platform/key_press.h"
#include "platform/pc_keys.h"

namespace rw {

struct HostKeyAction {
    enum Kind { Press, ToggleFullscreen, SaveScreenshot };
    Kind kind = Press;
    KeyPress press;
};

// The PC key at a host key position: set-1 scan code and extended prefix;
// scan 0 for keys the PC does not have.
PcKey pcKeyAt(SDL_Scancode code);

class KeyInput {
  public:
    // Takes one SDL event and appends what it means to `out` (key events and
    // text input; anything else is ignored).
    void handle(const SDL_Event& e, std::vector<HostKeyAction>& out);

  private:
    void keyDown(const SDL_KeyboardEvent& k, std::vector<HostKeyAction>& out);
    void text(const char* utf8, std::vector<HostKeyAction>& out);

    enum class Expect { Nothing, Swallow, Character };
    Expect expect_ = Expect::Nothing;
    KeyPress pending_; // the key whose character is awaited
    bool pendingLetter_ = false;
    bool pendingAltGr_ = false; // right Alt alone: the layout's third level
};

} // namespace rw
