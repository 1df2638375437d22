// The sound path from a cue of the game to the samples a sound device gets,
// through SDL's disk driver (which writes the device's samples to a file).
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <vector>

#include "frontends/window/speaker_audio.h"
#include "support/test_host.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

struct Run {
    size_t start;
    size_t length;
    int crossings;
};

// Stretches of sound separated by at least `gap` silent samples.
std::vector<Run> soundRuns(const std::vector<int16_t>& v, size_t gap) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < v.size()) {
        while (i < v.size() && v[i] == 0) ++i;
        if (i == v.size()) break;
        size_t start = i, lastLoud = i;
        while (i < v.size() && i - lastLoud < gap) {
            if (v[i] != 0) lastLoud = i;
            ++i;
        }
        Run r{start, lastLoud + 1 - start, 0};
        for (size_t k = start + 1; k <= lastLoud; ++k) r.crossings += (v[k - 1] < 0) != (v[k] < 0);
        runs.push_back(r);
        i = lastLoud + 1;
    }
    return runs;
}

TEST(SpeakerAudio, ChirpReachesTheDeviceWithItsPitchesAndLengths) {
    fs::path dir = fs::path(WINDOW_TEST_TMP) / "audio";
    fs::create_directories(dir);
    const std::string file = (dir / "chirp.raw").string();
    fs::remove(file);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        SpeakerAudio audio;
        ASSERT_TRUE(audio.open()) << audio.error();
        test::TestRig rig;
        rig.machine.speaker.setSink(&audio);
        rig.game.sound.play("MB");
        rig.game.sound.chirp();
        // The disk driver plays in real time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!audio.drained() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(audio.drained());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rig.machine.speaker.setSink(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

    // Four notes of 62.5 ms each: 7/8 sounding, then 1/8 (7.8 ms) silent.
    const double rate = SpeakerAudio::kSampleRate_hz;
    auto runs = soundRuns(samples, static_cast<size_t>(0.004 * rate));
    ASSERT_EQ(runs.size(), 4u);
    const double pitches[] = {1109, 1976, 3520, 3520};
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("note " + std::to_string(n + 1));
        const double seconds = runs[n].length / rate;
        // The edges are softened over a millisecond, after the note's end.
        EXPECT_NEAR(seconds, 0.0625 * 7 / 8 + 0.001, 0.0015);
        const double hz = runs[n].crossings / 2.0 / seconds;
        EXPECT_NEAR(hz, pitches[n], pitches[n] * 0.03);
        if (n > 0) {
            EXPECT_NEAR((runs[n].start - runs[n - 1].start) / rate, 0.0625, 0.0002);
        }
    }
}

// Through the speaker, as the game sounds: the device asks for no samples
// while nothing is queued, and the next tone wakes it.
TEST(SpeakerAudio, TheDeviceRestsWhileTheQueueIsEmpty) {
    fs::path dir = fs::path(WINDOW_TEST_TMP) / "audio";
    fs::create_directories(dir);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", (dir / "rest.raw").string().c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        SpeakerAudio audio;
        ASSERT_TRUE(audio.open()) << audio.error();
        EXPECT_GT(audio.worstLatency_s(), 0.0);
        EXPECT_LE(audio.worstLatency_s(), 0.020);
        test::TestRig rig;
        rig.machine.speaker.setSink(&audio);
        auto waitFor = [](auto done) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!done() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done();
        };
        ASSERT_TRUE(waitFor([&] { return audio.paused(); })) << "silent from the start";
        const uint64_t asked = audio.samplesAsked();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(audio.samplesAsked(), asked) << "a resting device asks for nothing";

        rig.machine.speaker.enqueue(rig.machine.programTime(), 440, 0.05);
        ASSERT_TRUE(waitFor([&] { return audio.samplesAsked() > asked; }));
        ASSERT_TRUE(waitFor([&] { return audio.drained() && audio.paused(); }));
        // The tone, its fade and at most the rest of the buffer it ended in.
        const uint64_t played = audio.samplesAsked() - asked;
        EXPECT_GE(played, static_cast<uint64_t>(0.05 * SpeakerAudio::kSampleRate_hz));
        EXPECT_LE(played, static_cast<uint64_t>(0.06 * SpeakerAudio::kSampleRate_hz) + 2 * 256);
        rig.machine.speaker.setSink(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
} // namespace rw
