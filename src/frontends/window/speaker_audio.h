#pragma once
// The emulated speaker on the host's sound device through SDL audio.
#include <SDL.h>
#include <memory>
#include <string>

#include "frontends/window/tone_synth.h"
#include "platform/speaker.h"

namespace rw {

class SpeakerAudio : public AudioSink {
  public:
    static constexpr int kSampleRate_hz = 48000;
    // At 48 kHz a cue starts within about 21 ms of being queued; a smaller
    // buffer would wake the sound thread more often for every silent second.
    static constexpr int kBufferSamples = 1024;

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

  private:
    static void fill(void* self, Uint8* stream, int len);

    ToneSynth synth_{kSampleRate_hz};
    SDL_AudioDeviceID device_ = 0;
    std::string error_;
};

} // namespace rw
