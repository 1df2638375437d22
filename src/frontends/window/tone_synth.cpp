#include "frontends/window/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// The band-limited step correction of a square wave edge at phase 0: keeps
// the high notes from folding back into harsh low whistles.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

ToneSynth::ToneSynth(int sampleRate, double volume)
    : rate_(sampleRate), volume_(static_cast<float>(volume)),
      ramp_(1.0f / std::max(1.0f, static_cast<float>(sampleRate) / 1000.0f)),
      clickLength_(std::max(2, sampleRate / 2000)) {}

void ToneSynth::queue(int hz, double seconds) {
    std::lock_guard lock(mutex_);
    if (queue_.empty() && hz_ == 0) carry_ = 0;
    double exact = seconds * rate_ + carry_;
    int64_t n = static_cast<int64_t>(std::llround(exact));
    carry_ = exact - static_cast<double>(n);
    if (n <= 0) return;
    // A pitch at or above half the rate cannot be carried: it stays silent.
    if (hz < 0 || hz * 2 >= rate_) hz = 0;
    queue_.push_back(Segment{hz, n});
    sound_.notify_all();
}

void ToneSynth::stop() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    carry_ = 0;
    // The envelope takes the sounding wave down within a millisecond, which
    // keeps the cut from cracking.
}

void ToneSynth::click() {
    std::lock_guard lock(mutex_);
    clickLeft_ = clickLength_;
    sound_.notify_all();
}

bool ToneSynth::quiet() const {
    return queue_.empty() && envelope_ <= 0.0f && clickLeft_ == 0;
}

bool ToneSynth::silent() const {
    std::lock_guard lock(mutex_);
    return quiet();
}

void ToneSynth::waitForSound() {
    std::unique_lock lock(mutex_);
    parked_ = true;
    sound_.wait(lock, [this] { return released_ || !quiet(); });
    parked_ = false;
}

void ToneSynth::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    sound_.notify_all();
}

bool ToneSynth::parked() const {
    std::lock_guard lock(mutex_);
    return parked_;
}

void ToneSynth::render(int16_t* out, int count) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < count; ++i) {
        float v = std::clamp(next(), -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
}

float ToneSynth::next() {
    int target = 0;
    if (!queue_.empty()) {
        Segment& s = queue_.front();
        target = s.hz;
        if (--s.samples <= 0) queue_.pop_front();
    }
    if (target != 0) {
        if (hz_ == 0) phase_ = 0; // a note after silence starts on a rising edge
        hz_ = target;
        envelope_ = std::min(1.0f, envelope_ + ramp_);
    } else {
        envelope_ = std::max(0.0f, envelope_ - ramp_);
        if (envelope_ <= 0.0f) hz_ = 0;
    }

    float v = 0.0f;
    if (hz_ != 0 && envelope_ > 0.0f) {
        const double dt = static_cast<double>(hz_) / rate_;
        double square = phase_ < 0.5 ? 1.0 : -1.0;
        square += polyBlep(phase_, dt);
        square -= polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
        v = static_cast<float>(square) * envelope_ * volume_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
    if (clickLeft_ > 0) {
        // Half a sine: the cone goes out and comes back.
        const int done = clickLength_ - clickLeft_;
        v += volume_ * 1.5f *
             static_cast<float>(std::sin(kPi * (done + 0.5) / static_cast<double>(clickLength_)));
        --clickLeft_;
    }
    return v;
}

} // namespace rw
