#include "frontends/window/speaker_audio.h"

namespace rw {

SpeakerAudio::SpeakerAudio() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SpeakerAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    obtainedSamples_ = have.samples;
    obtainedRate_ = have.freq;
    // SDL keeps a paused device's thread cycling through silent buffers; the
    // callback instead sleeps in waitForSound() while nothing is queued, so
    // silence costs no wake-ups, and the next cue starts on a fresh buffer
    // from a zero envelope (no click).
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerAudio::~SpeakerAudio() {
    // A callback asleep in waitForSound() must return before SDL can close.
    synth_.release();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerAudio::fill(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SpeakerAudio*>(self);
    me->synth_.waitForSound();
    me->asked_ += static_cast<uint64_t>(len / 2);
    me->synth_.render(reinterpret_cast<int16_t*>(stream), len / 2);
}

void SpeakerAudio::queued(int hz, double seconds) {
    synth_.queue(hz, seconds);
}

void SpeakerAudio::stopped(double, bool) {
    synth_.stop();
}

void SpeakerAudio::clicked(double) {
    synth_.click();
}

} // namespace rw
