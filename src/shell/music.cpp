/*
 * Turns music strings into lists of tones: a Reader strips blanks and folds letters to capitals,
 * and parseMusic walks it one command letter at a time. It changes the caller's MusicState and
 * emits notes and rests through lengthSeconds and emitNote. The cue helpers build the fixed sweep
 * and the key click. The MusicState lives with the caller, so an L, O, T, M or octave step made by
 * one string still holds for the next. Nothing here makes sound; the tones go back to the caller.
 */
#include "shell/music.h"

#include "runtime/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace rw {

namespace {

constexpr int kHighestNote = 84;
constexpr int kHighestOctave = 6;
constexpr int kSilence = 32767;

// Semitones from C of the letters A to G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Reads the music string one command at a time.
class Reader {
  public:
    explicit Reader(std::string_view text) {
        for (char c : text) {
            if (c == ' ' || c == '\t') continue;
            chars_.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }

    bool done() const { return pos_ >= chars_.size(); }
    char next() { return chars_[pos_++]; }
    bool accept(char c) {
        if (pos_ < chars_.size() && chars_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A decimal number, if one follows; very long numbers saturate instead of wrapping.
    std::optional<int> number() {
        if (pos_ >= chars_.size() || !std::isdigit(static_cast<unsigned char>(chars_[pos_])))
            return std::nullopt;
        long value = 0;
        while (pos_ < chars_.size() && std::isdigit(static_cast<unsigned char>(chars_[pos_]))) {
            // Capping at 1000000 keeps value * 10 within a long, and a capped number fails every
            // range check, so the command is dropped rather than wrapped round to a small valid
            // value.
            value = std::min(value * 10 + (chars_[pos_] - '0'), 1000000L);
            ++pos_;
        }
        return static_cast<int>(value);
    }
    int dots() {
        int n = 0;
        while (accept('.')) ++n;
        return n;
    }

  private:
    std::string chars_;
    std::size_t pos_ = 0;
};

bool inRange(std::optional<int> v, int lo, int hi) {
    return v && *v >= lo && *v <= hi;
}

double lengthSeconds(const MusicState& s, int length, int dots) {
    // 240 / (length × tempo) seconds: with length 4 and tempo 120 a quarter note lasts 240 / 480 =
    // 0.5 s, and one dot makes it 0.75 s.
    double seconds = 240.0 / (length * static_cast<double>(s.tempo));
    // Each dot adds half again; a long row of them would sound for ever.
    for (int i = 0; i < dots && seconds < kLongestNote_s; ++i) seconds *= 1.5;
    return std::min(seconds, kLongestNote_s);
}

void emitNote(const MusicState& s, std::vector<Tone>& out, int note, int length, int dots) {
    const double seconds = lengthSeconds(s, length, dots);
    if (note == 0) {
        out.push_back({0, seconds});
        return;
    }
    // Only articulation eighths of the length sound and the remainder is a silent tone: at the
    // normal 7, a 0.5 s note sounds for 0.4375 s and then rests for 0.0625 s, while legato 8 adds
    // no rest tone.
    const double sounding = seconds * s.articulation / 8.0;
    out.push_back({notePitch(note), sounding});
    if (sounding < seconds) out.push_back({0, seconds - sounding});
}

} // namespace

int notePitch(int n) {
    if (n < 1 || n > kHighestNote) return 0;
    // Note 34 is the A of octave 2 at 440 Hz.
    return static_cast<int>(std::lround(440.0 * std::pow(2.0, (n - 34) / 12.0)));
}

Tone toneFromTicks(int hz, double ticks) {
    return {hz == kSilence ? 0 : hz, ticks / kClockTick_hz};
}

std::vector<Tone> parseMusic(MusicState& s, std::string_view text) {
    std::vector<Tone> out;
    Reader r(text);
    while (!r.done()) {
        const char c = r.next();
        switch (c) {
        case 'M':
            if (r.accept('B'))
                s.background = true;
            else if (r.accept('F'))
                s.background = false;
            else if (r.accept('N'))
                s.articulation = 7;
            else if (r.accept('L'))
                s.articulation = 8;
            else if (r.accept('S'))
                s.articulation = 6;
            break;
        case 'L':
            // An L, O or T whose number is missing or out of range leaves the setting as it was,
            // but its digits are still consumed.
            if (auto n = r.number(); inRange(n, 1, 64)) s.length = *n;
            break;
        case 'O':
            if (auto n = r.number(); inRange(n, 0, kHighestOctave)) s.octave = *n;
            break;
        case 'T':
            if (auto n = r.number(); inRange(n, 32, 255)) s.tempo = *n;
            break;
        case '<':
            if (s.octave > 0) --s.octave;
            break;
        case '>':
            if (s.octave < kHighestOctave) ++s.octave;
            break;
        case 'N': {
            auto n = r.number();
            const int dots = r.dots();
            if (inRange(n, 0, kHighestNote)) emitNote(s, out, *n, s.length, dots);
            break;
        }
        case 'P': {
            auto n = r.number();
            const int dots = r.dots();
            // A rest takes its own length and ignores articulation, so it is always a single
            // silent tone.
            if (inRange(n, 1, 64)) out.push_back({0, lengthSeconds(s, *n, dots)});
            break;
        }
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
            int semitone = kLetterSemitone[c - 'A'];
            if (r.accept('#') || r.accept('+'))
                ++semitone;
            else if (r.accept('-'))
                --semitone;
            int length = s.length;
            bool valid = true;
            // A length written after the letter applies to this note only; an out-of-range one
            // drops the note, though its dots are still read.
            if (auto n = r.number()) {
                valid = inRange(n, 1, 64);
                length = *n;
            }
            const int dots = r.dots();
            // A sharp B or flat C may step into the next or previous octave.
            const int note = s.octave * 12 + semitone + 1;
            if (valid && note >= 1 && note <= kHighestNote) emitNote(s, out, note, length, dots);
            break;
        }
        default:
            break; // unknown characters are passed over
        }
    }
    return out;
}

namespace cue {

std::vector<std::string> bankruptSweep() {
    std::vector<std::string> strings;
    // Builds N84, N82 and so on down to N0, 43 strings in all, the last being a 1/64 rest; each
    // one also sets the default length in the shared state to 64.
    for (int n = kHighestNote; n >= 0; n -= 2) strings.push_back("L64N" + numberToText(n));
    return strings;
}

std::vector<Tone> keyClickTones() {
    return {toneFromTicks(523, 6), toneFromTicks(kSilence, 1)};
}

} // namespace cue

} // namespace rw
