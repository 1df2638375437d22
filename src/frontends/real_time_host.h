#pragma once
// The part of a host that plays in real time, shared by the window and the
// terminal: the wall clock, and every wait built on one call of the front
// end's own, "block until input comes or this much time has passed". So a
// key reaches the program within one frame, a timed wait ends on time, and a
// program that waits for a key alone costs nothing until one comes.
#include <cstdint>

#include "platform/machine.h"

namespace rw {

class RealTimeHost : public Host {
  public:
    double clock() override;
    // Takes the input that has come, shows the screen, then waits for input
    // until the program's deadline or the front end's own, whichever is
    // first.
    void idle(Machine& m, double wakeIn) override;
    // Waits `seconds`, taking input and showing the screen meanwhile.
    void sleep(Machine& m, double seconds) override;
    // Now and then while the program computes: takes input and shows frames.
    void stepped(Machine& m) override;

  protected:
    // Seconds on a clock that never goes back.
    static double monotonic();
    // Takes what has come without waiting; true when a key went to the
    // program.
    bool pump(Machine& m);

    // What has come (keys, window or terminal events), taken without
    // waiting; true when a key went to the program.
    virtual bool takeInput(Machine& m, double now) = 0;
    // Blocks until input comes or `seconds` have passed (kNoDeadline: until
    // input), then pumps; true when a key went to the program.
    virtual bool waitForInput(Machine& m, double seconds) = 0;
    // Shows the screen as the program left it, where it is due.
    virtual void present(Machine& m, double now) = 0;
    // The same while the program computes without waiting.
    virtual void presentWhileComputing(Machine& m, double now) { present(m, now); }
    // Seconds until the front end's own next deadline (a frame, a blink of
    // the cursor, a lone Esc); kNoDeadline when it has none.
    virtual double nextDueIn(const Machine& m, double now) const = 0;

  private:
    double lastPump_ = 0;
    uint32_t steps_ = 0;
};

} // namespace rw
