#pragma once
// The browser front end's side of the emulated PC: the page's clock, key
// events taken by the page and delivered while the program idles or waits,
// and frames put on the canvas only when the screen has changed. A wait
// hands the browser its thread (ASYNCIFY) until the program's next deadline,
// the cursor's next blink or the next frame due, with no timer at all when
// there is none; a key ends it at once.
#include <cstdint>
#include <deque>
#include <vector>

#include "frontends/browser/browser_keys.h"
#include "platform/machine.h"

namespace rw {

class BrowserHost : public Host {
  public:
    // Longest the program runs without giving the browser its thread, so
    // that the page still paints and takes keys.
    static constexpr double kLongestRun_s = 0.1;
    // Each phase of the text cursor's blink.
    static constexpr double kBlinkPhase_s = 16.0 / 60.0;
    // Shortest time between two frames.
    static constexpr double kFrameInterval_s = 1.0 / 60.0;

    // Listens to the page's keys from now on.
    BrowserHost();
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    double clock() override;
    void idle(Machine& m, double wakeIn) override;
    void sleep(Machine& m, double seconds) override;
    void stepped(Machine& m) override;

    // A keydown of the page; true when the browser must not act on it.
    bool keyDown(const BrowserKeyEvent& e);
    // Shows the last screen (the program has ended).
    void showFinal(Machine& m);

  private:
    // Hands pending key presses and dictated random draws to the program;
    // true when a key went to it.
    bool deliver(Machine& m);
    void drawIfDue(Machine& m, double now);
    double nextDrawIn(const Machine& m, double now) const;
    bool cursorOn(const Machine& m, double now) const;
    // Gives the browser its thread for up to `seconds` (kNoDeadline: until a
    // key); a key ends it early.
    void wait(double seconds);
    static double monotonic();

    std::deque<KeyPress> pending_;
    std::vector<uint8_t> rgba_;
    uint64_t shownVersion_ = 0;
    bool shownCursor_ = false;
    bool drawn_ = false;
    double lastDraw_ = -1;
    double lastYield_ = 0;
    uint32_t steps_ = 0;
};

} // namespace rw
