#pragma once
// The window front end's side of the emulated PC: the real clock, host keys
// delivered while the program idles or waits, and frames shown only when the
// screen has changed.
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/window/key_input.h"

namespace rw {

class ScreenView;
class SpeakerAudio;

// Thrown out of the program when the window is closed.
struct WindowClosed {};

class WindowHost : public Host {
  public:
    // Longest wait for host events while the program polls: the program's
    // pauses and timers see the clock at least this often.
    static constexpr double kPollWait = 0.010;
    // Each phase of the text cursor's blink.
    static constexpr double kBlinkPhase = 16.0 / 60.0;

    WindowHost(ScreenView& view, SpeakerAudio* audio);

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
    SpeakerAudio* audio_;
    KeyInput keys_;
    std::vector<HostKeyAction> actions_;
    double frameInterval_;
    uint64_t shownVersion_ = 0;
    bool shownCursor_ = false;
    bool redraw_ = true;
    double lastDraw_ = -1;
    double lastPump_ = 0;
    uint32_t steps_ = 0;
};

} // namespace rw
