#pragma once
// The emulated speaker on the host's sound device through SDL audio.
#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "frontends/window/tone_synth.h"
#include "platform/speaker.h"

namespace rw {

class SpeakerAudio : public AudioSink {
  public:
    static constexpr int kSampleRate_hz = 48000;
    // A cue waits at most for the buffer being filled and the one playing:
    // 2 x 256 samples at 48 kHz, under 11 ms. The device's thread sleeps
    // while nothing sounds, so a small buffer costs nothing in silence.
    static constexpr int kBufferSamples = 256;

    // Opens the default sound device (SDL audio must be initialised); on
    // failure `open()` is false and `error()` tells why.
    SpeakerAudio();
    ~SpeakerAudio() override;
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;

    bool open() const { return device_ != 0; }
    const std::string& error() const { return error_; }

    void queued(int hz, double seconds) override;
    void stopped(double time, bool wasSounding) override;
    void clicked(double time) override;

    // True once everything queued has been played.
    bool drained() const { return synth_.silent(); }
    // True while the device waits for sound without asking for samples.
    bool paused() const { return synth_.parked(); }
    // Samples the device has asked for so far.
    uint64_t samplesAsked() const { return asked_.load(); }
    // The longest time from a queued cue to its first sample at the device,
    // from the buffer the device gave us: one buffer filled, one playing.
    double worstLatency_s() const {
        return obtainedRate_ > 0 ? 2.0 * obtainedSamples_ / obtainedRate_ : 0;
    }

  private:
    static void fill(void* self, Uint8* stream, int len);

    ToneSynth synth_{kSampleRate_hz};
    SDL_AudioDeviceID device_ = 0;
    std::atomic<uint64_t> asked_{0};
    int obtainedSamples_ = 0;
    int obtainedRate_ = 0;
    std::string error_;
};

} // namespace rw
