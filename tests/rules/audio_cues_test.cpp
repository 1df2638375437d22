// The sounds of play as the built program gives them: each scenario runs the
// headless binary on a script and counts the cues in its audio log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/puzzle_file.h"
#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

struct AudioEvent {
    double time = 0;
    std::string kind; // tone, click, beep, stop
    int hz = 0;
    double seconds = 0;
};

// How often each cue sounded in a log.
struct CueCounts {
    int clicks = 0;
    int beeps = 0;
    int chirps = 0;
    int lowNotes = 0;
    int buzzers = 0;
    int keyClicks = 0;
    int winTunes = 0;
    int sweeps = 0;
};

bool near(double a, double b) {
    return std::fabs(a - b) < 0.002;
}

// Each cue is recognised by its first tone: pitch and sounding length (7/8 of the note).
CueCounts countCues(const std::vector<AudioEvent>& events) {
    CueCounts c;
    for (const AudioEvent& e : events) {
        if (e.kind == "click") ++c.clicks;
        if (e.kind == "beep") ++c.beeps;
        if (e.kind != "tone") continue;
        if (e.hz == 1109 && near(e.seconds, 0.0625 * 7 / 8)) ++c.chirps;
        if (e.hz == 65 && near(e.seconds, 0.5 * 7 / 8)) ++c.lowNotes;
        if (e.hz == 196 && near(e.seconds, 0.25 * 7 / 8)) ++c.buzzers;
        if (e.hz == 523) ++c.keyClicks;
        if (e.hz == 7902) ++c.sweeps; // the sweep starts on the highest note
    }
    // The tune: its 21 notes in a row, rests aside.
    constexpr int kD = 1175, kC = 1047, kF = 1397;
    const std::vector<int> tune = {kD, kD, kC, kD, kF, kC, kF, kD, kF, kD, kD,
                                   kD, kC, kD, kF, kC, kF, kD, kF, kD, kD};
    std::vector<int> notes;
    for (const AudioEvent& e : events)
        if (e.kind == "tone" && e.hz != 0) notes.push_back(e.hz);
    for (size_t i = 0; i + tune.size() <= notes.size(); ++i)
        if (std::equal(tune.begin(), tune.end(), notes.begin() + static_cast<long>(i)))
            ++c.winTunes;
    return c;
}

class AudioCuesTest : public ::testing::Test {
  protected:
    void writePuzzles(const std::vector<std::pair<std::string, std::string>>& puzzles) {
        FolderFiles files(dir_.string());
        PuzzleFile file;
        file.openPuzzleFile(files);
        for (const auto& [category, phrase] : puzzles) file.appendPuzzle(category, phrase);
        file.closePuzzleFile();
    }

    // Runs the program on `script` and returns the cues it sounded.
    CueCounts run(const std::string& script) {
        scratch_.write("play.script", script);
        const std::string dir = dir_.string();
        const std::string command = "'" ROTAWORD_BINARY_DIR "/rotaword' --headless --data-dir '" +
                                    dir + "' --script '" + dir + "/play.script' --audio-log '" +
                                    dir + "/audio.log' > '" + dir + "/run.out' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << scratch_.read("run.out");
        return countCues(readLog());
    }

    std::vector<AudioEvent> readLog() const {
        std::vector<AudioEvent> events;
        std::ifstream in(dir_ / "audio.log");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            AudioEvent e;
            words >> e.time >> e.kind;
            if (e.kind == "tone") words >> e.hz >> e.seconds;
            events.push_back(e);
        }
        return events;
    }

    test::ScratchFolder scratch_{"rules_audio"};
    const fs::path dir_ = scratch_.path();
};

constexpr const char* kOnePlayer = "random 0\n"
                                   "key N N 1\n"
                                   "type ANN\n"
                                   "key Enter\n"
                                   "until \"Used Letters:\"\n"
                                   "wait 1\n";

TEST_F(AudioCuesTest, SoundOnGivesEveryCueWhereItBelongs) {
    writePuzzles({{"FOOD", "TOMATO PASTE"}});
    CueCounts c = run(std::string(kOnePlayer) +
                      // An ordinary key at the command wait clicks.
                      "key A\nwait 1\n"
                      // $150 on T: three chirps, one for each T.
                      "random 0.0833\nkey F1\ntype t\nwait 1\n"
                      // LOSE TURN: its own low note and that of the lost turn.
                      "random 0.99\nkey F1\nwait 2\n"
                      // BANKRUPT: the sweep, then the low note of the lost turn.
                      "random 0.25\nkey F1\nwait 3\n"
                      // A letter that is not there: one low note.
                      "random 0.5\nkey F1\nkey K\nwait 1\n"
                      // The solution: the tune, then a chirp for the key, then
                      // the beep of round 2 for the one player.
                      "key F3\ntype TOMATO PASTE\nkey Enter\nwait 6\nkey Space\nwait 2\n");
    // 30 steps of the opening spin, then spins of 19, 30, 21 and 24 steps after the first.
    EXPECT_EQ(c.clicks, 30 + 20 + 31 + 22 + 25);
    EXPECT_EQ(c.chirps, 1 + 3 + 1);
    EXPECT_EQ(c.keyClicks, 1);
    EXPECT_EQ(c.lowNotes, 2 + 1 + 1);
    EXPECT_EQ(c.sweeps, 1);
    EXPECT_EQ(c.winTunes, 1);
    EXPECT_EQ(c.beeps, 1);
    EXPECT_EQ(c.buzzers, 0);
}

TEST_F(AudioCuesTest, SoundOffKeepsOnlyTheCuesThatAlwaysSound) {
    writePuzzles({{"FOOD", "TOMATO PASTE"}});
    CueCounts c = run(std::string(kOnePlayer) +
                      // F4 chirps as the sound goes off; the key at the wait is silent.
                      "key F4\nwait 1\nkey A\nwait 1\n"
                      // Too little money for a vowel: the low note sounds anyway.
                      "key F2\nwait 1.5\n"
                      // A refused vowel: buzzer and beep anyway; the reveal is silent.
                      "random 0.0833\nkey F1\nkey E\nwait 2\ntype t\nwait 1\n"
                      // LOSE TURN and BANKRUPT are silent.
                      "random 0.99\nkey F1\nwait 2\n"
                      "random 0.25\nkey F1\nwait 3\n"
                      // Running out of time: the low note anyway, the lost turn silent.
                      "random 0.5\nkey F1\nwait 17\n"
                      // A wrong solution: the low note anyway.
                      "key F3\ntype TOMATO PASTA\nkey Enter\nwait 2\n"
                      // A won round: no tune, no chirp, no beep for round 2.
                      "key F3\ntype TOMATO PASTE\nkey Enter\nwait 6\nkey Space\nwait 2\n");
    EXPECT_EQ(c.clicks, 30); // the opening spin, before F4
    EXPECT_EQ(c.chirps, 2);  // the start of the game and F4
    EXPECT_EQ(c.keyClicks, 0);
    EXPECT_EQ(c.lowNotes, 3);
    EXPECT_EQ(c.buzzers, 1);
    EXPECT_EQ(c.beeps, 1);
    EXPECT_EQ(c.sweeps, 0);
    EXPECT_EQ(c.winTunes, 0);
}

TEST_F(AudioCuesTest, RoundsAfterTheFirstBeepOncePerPlayerWithSoundOn) {
    writePuzzles({{"NUMBER", "ONE"}, {"NUMBER", "TWO"}, {"NUMBER", "SIX"}});
    CueCounts c = run("random 0.1 0.5 0.9\n"
                      "key N N 3\ntype ANN\nkey Enter\ntype BOB\nkey Enter\ntype CID\nkey Enter\n"
                      "until \"Used Letters:\"\n"
                      "key F3\ntype ONE\nkey Enter\nwait 6\nkey Space\nwait 3\n"
                      // With the sound off round 3 starts without a beep.
                      "key F4\nwait 1\n"
                      "key F3\ntype TWO\nkey Enter\nwait 1\nkey Space\nwait 3\n"
                      "expect 13 63 \" Round  3 \"\n");
    EXPECT_EQ(c.beeps, 3);
    EXPECT_EQ(c.winTunes, 1);
}

} // namespace
} // namespace rw
