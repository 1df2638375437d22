/*
 * Checks the music-string parser. notePitch maps note numbers to equal-tempered frequencies, and
 * parseMusic turns a command string into a list of Tones, each a frequency (0 for silence) and a
 * length in seconds. A MusicState passed by reference carries settings such as length and
 * background from one string to the next. Each case therefore starts from a fresh state when
 * defaults matter. The tests compare whole tone lists, built with the note helper for normal
 * articulation, and check that bad commands are skipped.
 */
#include "shell/music.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace rw {
namespace {

// What a note of the given pitch and length sounds like with normal articulation.
std::vector<Tone> note(int hz, double seconds) {
    // Normal articulation sounds seven eighths of the note and rests for one eighth. A default
    // quarter note of 0.5 s becomes 0.4375 s of sound and 0.0625 s of silence.
    return {{hz, seconds * 7 / 8}, {0, seconds / 8}};
}

// The ASSERT on the sizes stops before indexing past the shorter list. Lengths use
// EXPECT_DOUBLE_EQ, which allows rounding in the last few bits.
void expectTones(const std::vector<Tone>& actual, const std::vector<Tone>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].hz, expected[i].hz) << "tone " << i;
        EXPECT_DOUBLE_EQ(actual[i].seconds, expected[i].seconds) << "tone " << i;
    }
}

std::vector<Tone> concat(std::initializer_list<std::vector<Tone>> parts) {
    std::vector<Tone> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Note 34 is 440 Hz, and each 12 numbers double or halve it, so 46 gives 880 and 10 gives 110.
// Numbers outside 1 to 84 give 0.
TEST(MusicTest, NotePitchesAreEqualTemperedAroundA440) {
    const struct {
        int note, hz;
    } cases[] = {{1, 65},    {25, 262},  {34, 440},  {46, 880},  {10, 110}, {20, 196},
                 {50, 1109}, {60, 1976}, {70, 3520}, {84, 7902}, {0, 0},    {85, 0}};
    for (const auto& c : cases) EXPECT_EQ(notePitch(c.note), c.hz) << "N" << c.note;
}

// At the default tempo a quarter note lasts 0.5 s, so a thirty-second note is 0.5 / 8 = 0.0625 s.
TEST(MusicTest, CuesSoundAtThePlayerDefaults) {
    MusicState s;
    const double n32 = 0.0625, n8 = 0.25, n4 = 0.5;
    expectTones(parseMusic(s, cue::kChirp),
                concat({note(1109, n32), note(1976, n32), note(3520, n32), note(3520, n32)}));
    expectTones(parseMusic(s, cue::kBuzzer), concat({note(196, n8), note(110, n8)}));
    expectTones(parseMusic(s, cue::kLowNote), note(65, n4));
}

TEST(MusicTest, WinTuneHasTwentyOneEighthsWithRests) {
    MusicState s;
    const std::vector<Tone> c = note(1047, 0.25), d = note(1175, 0.25), f = note(1397, 0.25);
    const std::vector<Tone> rest8{{0, 0.25}}, rest4{{0, 0.5}};
    expectTones(parseMusic(s, cue::kWinTune), concat({d, d, c, d, f, c, f, d, f, d, d,     rest8,
                                                      d, c, d, f, c, f, d, f, d, d, rest8, rest4}));
}

// The sweep steps the note number down by 2 from 84, so entry 41 is note 2 and entry 42 is note 0,
// a rest. At L64 each lasts 0.5 × 4 / 64 = 0.03125 s, and the rest is not split by articulation.
TEST(MusicTest, BankruptSweepFallsToARest) {
    const std::vector<std::string> sweep = cue::bankruptSweep();
    ASSERT_EQ(sweep.size(), 43u);
    EXPECT_EQ(sweep.front(), "L64N 84");
    EXPECT_EQ(sweep[1], "L64N 82");
    EXPECT_EQ(sweep.back(), "L64N 0");
    MusicState s;
    expectTones(parseMusic(s, sweep.front()), note(7902, 0.03125));
    expectTones(parseMusic(s, sweep[41]), note(notePitch(2), 0.03125));
    expectTones(parseMusic(s, sweep.back()), {{0, 0.03125}});
}

// Tick counts are divided by 18.2 per second, so 6 ticks last about 0.33 s. Frequency 32767 for
// 9.1 ticks becomes 0.5 s of silence.
TEST(MusicTest, KeyClickIsSixTicksOfC5ThenOneTickSilent) {
    expectTones(cue::keyClickTones(), {{523, 6 / 18.2}, {0, 1 / 18.2}});
    expectTones({toneFromTicks(32767, 9.1)}, {{0, 0.5}});
}

// Settings persist in the MusicState: L8 makes later notes eighths, and a string of settings alone
// yields no tones. MN leaves the background flag set.
TEST(MusicTest, SettingsCarryOverBetweenStrings) {
    MusicState s;
    parseMusic(s, "L8");
    EXPECT_EQ(s.length, 8);
    expectTones(parseMusic(s, "N1"), note(65, 0.25));
    EXPECT_FALSE(s.background);
    EXPECT_TRUE(parseMusic(s, "MB").empty());
    EXPECT_TRUE(s.background);
    parseMusic(s, "MN");
    EXPECT_TRUE(s.background);
}

// The default octave is 4: O2A is 440, so A alone is two octaves up at 1760. Each dot multiplies
// the length by 1.5, and T60 makes a quarter note 1 s.
TEST(MusicTest, NoteLettersOctavesLengthsAndTempo) {
    const struct {
        const char* text;
        std::vector<Tone> tones;
    } cases[] = {
        {"A", note(1760, 0.5)}, // octave 4 by default
        {"O2A", note(440, 0.5)},
        {"O2A#", note(466, 0.5)},
        {"O2A+", note(466, 0.5)},
        {"O2B-", note(466, 0.5)},
        {"O2C-", note(247, 0.5)}, // steps down into octave 1
        {"O0C-", {}},             // below the lowest note: skipped
        {"O6B+", {}},             // above the highest note: skipped
        {"O2<A>>A", concat({note(220, 0.5), note(880, 0.5)})},
        {"O0<A", note(110, 0.5)},  // the octave does not go below 0
        {"O2A8", note(440, 0.25)}, // own length, default unchanged
        {"O2A.", note(440, 0.75)},
        {"O2A8..", note(440, 0.25 * 1.5 * 1.5)},
        {"N34.", note(440, 0.75)},
        {"P4.", {{0, 0.75}}},
        {"T60N34", note(440, 1.0)},
        {"o2 a 8", note(440, 0.25)},           // small letters and blanks
        {"MLN34", {{440, 0.5}}},               // legato: no silent part
        {"MSN34", {{440, 0.375}, {0, 0.125}}}, // staccato: three quarters sound
    };
    // A fresh state for each case keeps one case's settings out of the next.
    for (const auto& c : cases) {
        MusicState s;
        SCOPED_TRACE(c.text);
        expectTones(parseMusic(s, c.text), c.tones);
    }
}

// Out-of-range values are ignored and the previous setting is kept. Lengths must be 1 to 64,
// octaves 0 to 6 and note numbers at most 84, and T10 is ignored. A number too long for any
// integer also leaves the default length in place.
TEST(MusicTest, MalformedCommandsAreSkipped) {
    const struct {
        const char* text;
        std::vector<Tone> tones;
    } cases[] = {
        {"", {}},
        {"L0N1", note(65, 0.5)}, // length 0 refused, default kept
        {"L65N1", note(65, 0.5)},
        {"LN1", note(65, 0.5)},
        {"N85N1", note(65, 0.5)},
        {"N", {}},
        {"P0P", {}},
        {"O7A", note(1760, 0.5)},
        {"T10N34", note(440, 0.5)},
        {"C65", {}},
        {"ZQ!N1", note(65, 0.5)},
        {"MX", {}},
        {"L99999999999999999999N1", note(65, 0.5)},
    };
    for (const auto& c : cases) {
        MusicState s;
        SCOPED_TRACE(c.text);
        expectTones(parseMusic(s, c.text), c.tones);
    }
}

// Tries 2000 random strings of 0 to 11 characters from the command alphabet; seed 7 makes any
// failure repeat. Every tone must be silent or within notes 1 to 84 (65 to 7902 Hz) with a
// positive length. The state must stay within octave 0 to 6 and length 1 to 64.
TEST(MusicTest, AnyStringGivesAudibleOrSilentTonesOfPositiveLength) {
    const std::string alphabet = "ABCDEFGLNOPTM<>#+-.0123456789 xz";
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        MusicState s;
        for (const Tone& t : parseMusic(s, text)) {
            EXPECT_TRUE(t.hz == 0 || (t.hz >= 65 && t.hz <= 7902)) << text;
            EXPECT_GT(t.seconds, 0.0) << text;
        }
        EXPECT_TRUE(s.octave >= 0 && s.octave <= 6) << text;
        EXPECT_TRUE(s.length >= 1 && s.length <= 64) << text;
    }
}

} // namespace
} // namespace rw
