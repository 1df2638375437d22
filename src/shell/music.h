#pragma once
// Music strings: a small command language of notes, lengths and rests, turned into
// tones for the speaker, and the cues the game plays.
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// One sound of the speaker; hz 0 is silence for the duration.
struct Tone {
    int hz;
    double seconds;
};

// Player settings that carry over from one music string to the next.
struct MusicState {
    int octave = 4;
    int length = 4;  // default note length 1/length
    int tempo = 120; // quarter notes per minute
    bool background = false;
    int articulation = 7; // eighths of a note's length that sound: 7 normal, 8 legato, 6 staccato
};

// No note or rest lasts longer, however many dots follow it (the slowest
// plain note, a whole note at tempo 32, lasts 7.5 seconds).
constexpr double kLongestNote_s = 120;

// The clock tick in which tone durations are given.
constexpr double kClockTick_hz = 18.2;

// Frequency in whole Hz of note number n (1..84, C of octave 0 up to B of octave 6);
// 0 for anything outside that range.
int notePitch(int n);

// Interprets a music string, updating the settings, and returns the tones it plays.
// Blanks are ignored and small letters count as capitals; a command that cannot be
// read is skipped.
std::vector<Tone> parseMusic(MusicState& s, std::string_view text);

// A tone given as frequency and clock ticks; 32767 Hz stands for silence.
Tone toneFromTicks(int hz, double ticks);

namespace cue {

inline constexpr std::string_view kChirp = "L32N50N60N70N70";
inline constexpr std::string_view kBuzzer = "L8N20N10";
inline constexpr std::string_view kLowNote = "L4N1";
inline constexpr std::string_view kWinTune = "L8DDCDFCFDFDDP8DCDFCFDFDDP8P4";
inline constexpr std::string_view kBackground = "MB";

// The falling glide played one string after another: 1/64 notes from N84 down to a rest.
std::vector<std::string> bankruptSweep();

// The click of an ordinary key: 523 Hz for 6 ticks, then 1 tick of silence.
std::vector<Tone> keyClickTones();

} // namespace cue

} // namespace rw
