#pragma once
// The window front end's side of the emulated PC: host keys delivered while
// the program idles or waits, and frames shown only when the screen has
// changed. Waits block in SDL until an event or the next deadline.
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "frontends/real_time_host.h"
#include "frontends/window/key_input.h"

namespace rw {

class ScreenView;

class WindowHost : public RealTimeHost {
  public:
    // Each phase of the text cursor's blink.
    static constexpr double kBlinkPhase_s = 16.0 / 60.0;

    explicit WindowHost(ScreenView& view);

  private:
    // Handles every waiting event.
    bool takeInput(Machine& m, double now) override;
    bool handle(Machine& m, const SDL_Event& e);
    // Blocks in SDL until an event comes or `seconds` have passed.
    bool waitForInput(Machine& m, double seconds) override;
    // Draws when what the window shows differs from the screen.
    void present(Machine& m, double now) override;
    // While the program computes, one frame a refresh at most.
    void presentWhileComputing(Machine& m, double now) override;
    // Seconds until the cursor blinks (kNoDeadline when none is shown).
    double nextDueIn(const Machine& m, double now) const override;
    bool cursorOn(const Machine& m, double now) const;
    void saveScreenshot(Machine& m);

    ScreenView& view_;
    KeyInput keys_;
    std::vector<HostKeyAction> actions_;
    double frameInterval_;
    // The shown screen of one display version, without and with the cursor:
    // a blink of the cursor then costs no rendering.
    std::vector<uint8_t> frames_[2];
    bool framed_[2] = {false, false};
    uint64_t framedVersion_ = 0;
    uint64_t shownVersion_ = 0;
    bool shownCursor_ = false;
    bool redraw_ = true;
    double lastDraw_ = -1;
};

} // namespace rw
