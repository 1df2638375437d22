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
    // Longest wait for host events while the program polls: its timed
    // pauses (a second or more) and its turn timer see the clock at least
    // this often, and an idle game wakes no more than 25 times a second.
    static constexpr double kPollWait_s = 0.040;
    // Each phase of the text cursor's blink.
    static constexpr double kBlinkPhase_s = 16.0 / 60.0;

    explicit WindowHost(ScreenView& view);

    double clock() override;
    void idle(Machine& m) override;
    void sleep(Machine& m, double seconds) override;
    void stepped(Machine& m) override;

  private:
    // Handles every waiting event; true when a key went to the program.
    bool pump(Machine& m);
    bool handle(Machine& m, const SDL_Event& e);
    // Waits up to `seconds` for an event and handles what comes.
    bool waitForEvents(Machine& m, double seconds);
    // Draws when the screen has changed and a refresh has passed since the last frame.
    void drawIfDue(Machine& m, double now);
    // Seconds until the screen must be drawn again (large when nothing is pending).
    double nextDrawIn(const Machine& m, double now) const;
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
