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
    // The device runs from now on, playing silence between the sounds: a
    // cue then starts within one buffer.
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerAudio::~SpeakerAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerAudio::fill(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SpeakerAudio*>(self);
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
