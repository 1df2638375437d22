#pragma once
// Puts changed parts of the window straight to an X server. SDL's own update
// waits for the server to answer (XSync) after every frame: two wake-ups of
// the program for each blink of the text cursor. An XPutImage that is only
// flushed needs no answer. Where the window is not on X11 (Wayland, others),
// or the surface is not what an X image can show as it is, this does nothing
// and the caller updates through SDL.
#include <SDL.h>

namespace rw {

class XPresenter {
  public:
    explicit XPresenter(SDL_Window* window);
    ~XPresenter();
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    // Sends rectangle `r` of the window's surface `s` to the server; false
    // when this path cannot (then nothing was sent).
    bool put(SDL_Surface* s, const SDL_Rect& r);

  private:
    void* display_ = nullptr; // Display*
    unsigned long window_ = 0;
    void* visual_ = nullptr; // Visual*
    int depth_ = 0;
    void* gc_ = nullptr; // GC
};

} // namespace rw
