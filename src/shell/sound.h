#pragma once
// The sound cues, played through the emulated speaker.
#include <string_view>
#include <vector>

#include "shell/music.h"

namespace rw {

class Machine;

class Sound {
  public:
    Sound(Machine& m, MusicState& state) : m_(m), state_(state) {}

    // Plays a music string; in foreground mode waits until it has sounded.
    void play(std::string_view musicString);
    // A tone of `hz` for `ticks` clock ticks (18.2 a second).
    void tone(int hz, double ticks);
    void clickSpeaker();
    // Waits for the queued music to end, then rings the console bell.
    void beep();

    void chirp();
    void buzzer();
    void lowNote();
    void winTune();
    void bankruptSweep();
    void keyClick();

  private:
    void playTones(const std::vector<Tone>& tones);
    Machine& m_;
    MusicState& state_;
};

} // namespace rw
