#pragma once
// The PC speaker as sound samples: a queue of square-wave tones and rests
// played in order, an immediate stop, and the short pulse of a click. The
// program's thread feeds it and the sound device's thread renders it, so
// every call takes the lock. No SDL here.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace rw {

class ToneSynth {
  public:
    explicit ToneSynth(int sampleRate, double volume = 0.2);

    // A tone behind the queued ones (hz 0, or beyond what the rate can carry, is a rest).
    void queue(int hz, double seconds);
    // Drops every queued and sounding tone at once.
    void stop();
    // One short pulse of the speaker cone.
    void click();

    // Fills `out` with the next `count` samples.
    void render(int16_t* out, int count);

    // Nothing queued, sounding or fading out.
    bool silent() const;

    // Blocks while there is nothing to play, so that the sound device's
    // thread sleeps through silence instead of rendering it; returns at once
    // after release().
    void waitForSound();
    // Ends every wait for good (the device is closing).
    void release();
    // True while a caller is blocked in waitForSound().
    bool parked() const;

    int sampleRate() const { return rate_; }

  private:
    struct Segment {
        int hz;
        int64_t samples;
    };
    float next();       // one sample; the lock is held
    bool quiet() const; // silent(); the lock is held

    mutable std::mutex mutex_;
    std::condition_variable sound_;
    bool released_ = false;
    bool parked_ = false;
    const int rate_;
    const float volume_;
    const float ramp_; // envelope change per sample: edges of about a millisecond

    std::deque<Segment> queue_;
    double carry_ = 0; // fractions of a sample left over by queued lengths
    double phase_ = 0; // 0..1 within the wave period
    int hz_ = 0;       // the sounding pitch (kept through the fade-out)
    float envelope_ = 0;
    int clickLeft_ = 0; // samples of the click pulse still to play
    int clickLength_;
};

} // namespace rw
