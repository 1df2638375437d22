#pragma once
// The emulated PC the game runs on: the only thing the game talks to. A front
// end (headless script runner, window) supplies the clock and the file store,
// and delivers key presses whenever the program idles or sleeps.
#include <limits>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/run_end.h"
#include "platform/speaker.h"

namespace rw {

class Machine;

// The deadline of a wait that only a key can end.
inline constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

class Host {
  public:
    virtual ~Host() = default;
    // Seconds since midnight, with fractions.
    virtual double clock() = 0;
    // The program polled the keyboard and found nothing: deliver input, show
    // the screen if it changed, and let time pass until a key comes or
    // `wakeIn` seconds have gone. `wakeIn` is the program's next deadline:
    // when it can next change the screen or end a wait by itself (the next
    // second of a countdown, the end of a timed pause), kNoDeadline when only
    // a key can. A host may return earlier (the program just polls again) but
    // need not wake before it; deadlines of its own, like a blinking cursor,
    // are the host's business.
    virtual void idle(Machine& m, double wakeIn) = 0;
    // The program waits this long without polling (keys may still arrive).
    virtual void sleep(Machine& m, double seconds) = 0;
    // The program reached a step boundary (cheap; lets a script press keys
    // while a long screen is being printed).
    virtual void stepped(Machine& /*m*/) {}
};

class Machine {
  public:
    Machine(Host& host, Files& store) : files(store), host_(host) {}

    Display display;
    Keyboard keyboard;
    Speaker speaker;
    Random random;
    // The puzzle and top-ten files; the front end chooses the store.
    Files& files;

    // The seconds-since-midnight clock.
    double now();
    // Seconds of program time since start: never wraps or goes back.
    double programTime();
    // Seconds from `start` to now on the seconds-since-midnight clock, taken
    // across midnight when the clock has wrapped.
    double elapsedSince(double start);
    // Polls nothing: lets the host deliver keys and time pass, at most until
    // the deadline `wakeIn` seconds from now.
    void idle(double wakeIn = kNoDeadline);
    void sleep(double seconds);
    // Waits until every queued sound has been played.
    void drainSound();

    Host& host() { return host_; }

  private:
    void readClock();
    Host& host_;
    double clock_ = -1;
    double programTime_ = 0;
};

constexpr double kDay_s = 86400.0;

} // namespace rw
