#pragma once
// The window front end's side of the emulated PC: the real clock, host keys
// delivered while the program idles or waits, and frames shown only when the
// screen has changed.
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "frontends/window/key_input.h"
#include "platform/machine.h"

namespace rw {

class ScreenView;

// Thrown out of the program when the window is closed.

class WindowHost : public Host {
  public:
    // Each phase of the text cursor's blink.
    static constexpr double kBlinkPhase_s = 16.0 / 60.0;

    explicit WindowHost(ScreenView& view);

    double clock() override;
    void idle(Machine& m, double wakeIn) override;
    void sleep(Machine& m, double seconds) override;
    void stepped(Machine& m) override;

  private:
    // Handles every waiting event; true when a key went to the program.
    bool pump(Machine& m);
    bool handle(Machine& m, const SDL_Event& e);
    // Blocks until an event comes or `seconds` have passed (kNoDeadline: until
    // an event), and handles what came.
    bool waitForEvents(Machine& m, double seconds);
    // Draws when what the window shows differs from the screen.
    void draw(Machine& m, double now);
    // Seconds until the cursor blinks (kNoDeadline when none is shown).
    double nextBlinkIn(const Machine& m, double now) const;
    bool cursorOn(const Machine& m, double now) const;
    void saveScreenshot(Machine& m);
    static double monotonic();

    ScreenView& view_;
    KeyInput keys_;
    std::vector<HostKeyAction> actions_;
    double frameInterval_;
    // The shown screen of one display version, without and with the cursor:
    // a blink of the cursor then costs no rendering.
    std::vector<uint32_t> frames_[2];
    bool framed_[2] = {false, false};
    uint64_t framedVersion_ = 0;
    uint64_t shownVersion_ = 0;
    bool shownCursor_ = false;
    bool redraw_ = true;
    double lastDraw_ = -1;
    double lastPump_ = 0;
    uint32_t steps_ = 0;
};

} // namespace rw
