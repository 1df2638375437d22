/*
 * Plays the emulated speaker through an SDL audio device. Notes and clicks go to the synth and
 * unpause the device. SDL's callback pulls samples from the synth, and service pauses the device
 * once the synth has been silent for a second. If the constructor cannot open a device, device_
 * stays 0, error() holds SDL's reason, and the pause, unpause and close calls are skipped.
 */
#include "platform/window/speaker_audio.h"

namespace rw {

namespace {
// How long the device keeps running after the last sound.
constexpr Uint64 kPauseAfterMs = 1000;
} // namespace

SpeakerAudio::SpeakerAudio() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SpeakerAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) error_ = SDL_GetError();
}

SpeakerAudio::~SpeakerAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerAudio::fill(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SpeakerAudio*>(self);
    // len counts bytes, and the samples are 16-bit mono, so a 1024-byte request renders 512
    // samples.
    me->synth_.render(reinterpret_cast<int16_t*>(stream), len / 2);
}

void SpeakerAudio::wake() {
    silentSince_ = 0;
    if (device_ != 0 && paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void SpeakerAudio::queued(int hz, double seconds) {
    synth_.queue(hz, seconds);
    wake();
}

void SpeakerAudio::stopped(double, bool) {
    synth_.stop();
}

void SpeakerAudio::clicked(double) {
    synth_.click();
    wake();
}

void SpeakerAudio::service() {
    if (device_ == 0 || paused_) return;
    if (!synth_.silent()) {
        silentSince_ = 0;
        return;
    }
    Uint64 now = SDL_GetTicks64();
    // A silentSince_ of 0 means the silence is not being timed yet: the first silent call starts
    // the clock and a later one pauses the device.
    if (silentSince_ == 0) {
        silentSince_ = now;
    } else if (now - silentSince_ >= kPauseAfterMs) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
        silentSince_ = 0;
    }
}

} // namespace rw
