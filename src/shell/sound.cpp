/*
 * Plays the game's cues on the machine's speaker: music strings are parsed with the shared
 * MusicState, and each tone is queued at the current program time. Unless that state is in
 * background mode, each method that plays waits for the queue to drain before returning.
 */
#include "shell/sound.h"

#include "platform/machine.h"

namespace rw {

void Sound::playTones(const std::vector<Tone>& tones) {
    for (const Tone& t : tones) m_.speaker.enqueue(m_.programTime(), t.hz, t.seconds);
    if (!state_.background) m_.drainSound();
}

void Sound::play(std::string_view musicString) {
    playTones(parseMusic(state_, musicString));
}

void Sound::tone(int hz, double ticks) {
    // A zero or negative duration stops the speaker instead of queueing a tone.
    if (ticks <= 0) {
        m_.speaker.stop(m_.programTime());
        return;
    }
    playTones({Tone{hz == 32767 ? 0 : hz, ticks / kClockTick_hz}});
}

void Sound::clickSpeaker() {
    m_.speaker.click(m_.programTime());
}

void Sound::beep() {
    m_.drainSound();
    m_.speaker.enqueueBeep(m_.programTime());
    if (!state_.background) m_.drainSound();
}

void Sound::chirp() {
    play(cue::kChirp);
}
void Sound::buzzer() {
    play(cue::kBuzzer);
}
void Sound::lowNote() {
    play(cue::kLowNote);
}
void Sound::winTune() {
    play(cue::kWinTune);
}

void Sound::bankruptSweep() {
    for (const auto& s : cue::bankruptSweep()) play(s);
}

void Sound::keyClick() {
    playTones(cue::keyClickTones());
}

} // namespace rw
