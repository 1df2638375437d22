#pragma once
// The PC speaker with its queue of background tones, timed on the program clock.
#include <deque>

namespace rw {

// What leaves the speaker, for a sound device or a log. Times are program
// clock seconds.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // A tone (hz 0 = silence) was put into the queue behind the others.
    virtual void queued(int /*hz*/, double /*seconds*/) {}
    // A queued tone starts sounding.
    virtual void started(double /*time*/, int /*hz*/, double /*seconds*/) {}
    // All sound stopped at once and the queue was emptied; `wasSounding`
    // tells whether a tone was cut off.
    virtual void stopped(double /*time*/, bool /*wasSounding*/) {}
    // One short click of the speaker cone.
    virtual void clicked(double /*time*/) {}
    // The console bell.
    virtual void beeped(double /*time*/) {}
};

class Speaker {
  public:
    void setSink(AudioSink* sink) { sink_ = sink; }

    // Puts a tone behind the queued ones; returns the time it ends.
    double enqueue(double now, int hz, double seconds);
    // The console bell: queued like a tone of its own.
    double enqueueBeep(double now);
    // Stops every sound at once and empties the queue.
    void stop(double now);
    void click(double now);
    // Starts what is due by `now` and forgets what has ended.
    void advance(double now);
    // When the last queued sound ends (or `now` if nothing is queued).
    double drainTime(double now) const;

    // The length of the console bell.
    static constexpr double kBeep_s = 0.25;
    static constexpr int kBeep_hz = 800;

  private:
    struct Entry {
        double start;
        int hz;
        double seconds;
        bool beep;
        bool started;
    };
    double queueBehind(double now, int hz, double seconds, bool beep);

    std::deque<Entry> queue_;
    double end_ = 0;
    AudioSink* sink_ = nullptr;
};

} // namespace rw
