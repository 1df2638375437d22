// Measurements for scripts/bench.sh that need a program of their own:
//   bench_probe key-to-frame DISPLAY WINDOW KEY COUNT
//       presses KEY (an X keysym name) COUNT times through XTest, each at a
//       random phase of a 60 Hz frame once the window has been still for a
//       while, and prints the milliseconds from each press to the window's
//       next change as the X server's DAMAGE extension reports it, then
//       "min median max"
//   bench_probe audio [TONES]
//       opens the game's sound device the way the window does (SDL's driver
//       from SDL_AUDIODRIVER) and prints the driver and the worst-case delay
//       from a queued tone to the device. With TONES (SDL's disk driver),
//       plays that many 25 ms tones back to back, half queued at once and
//       half while the first half plays, and checks from the written file
//       that they reached the device as one stretch, with no gap.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/speaker_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Waits up to `ms` for a DamageNotify of the window; true when one came.
// Other events are dropped.
bool waitForDamage(Display* d, int damageEvent, double ms) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damageEvent + XDamageNotify) return true;
        }
        const double left = ms - msSince(start);
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, std::max(1, static_cast<int>(left)));
    }
}

int keyToFrame(const char* display, const char* window, const char* key, int count) {
    Display* d = XOpenDisplay(display);
    if (!d) {
        std::fprintf(stderr, "bench_probe: cannot open display %s\n", display);
        return 1;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError) ||
        !XTestQueryExtension(d, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "bench_probe: the X server lacks DAMAGE or XTEST\n");
        XCloseDisplay(d);
        return 1;
    }
    const Window w = std::strtoul(window, nullptr, 0);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
    if (code == 0) {
        std::fprintf(stderr, "bench_probe: no key %s\n", key);
        XCloseDisplay(d);
        return 1;
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    const Damage damage = XDamageCreate(d, w, XDamageReportNonEmpty);
    std::mt19937 random(static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> phase(0, 1000.0 / 60);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        // Still for 300 ms: what the last press drew is on the screen.
        do XDamageSubtract(d, damage, None, None);
        while (waitForDamage(d, damageEvent, 300));
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(phase(random)));
        XDamageSubtract(d, damage, None, None);
        XSync(d, False);
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
        }
        const Clock::time_point pressed = Clock::now();
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XFlush(d);
        const bool changed = waitForDamage(d, damageEvent, 2000);
        const double took = msSince(pressed);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XFlush(d);
        if (!changed) {
            std::fprintf(stderr, "bench_probe: press %d of %s changed nothing within 2 s\n", i + 1,
                         key);
            XDamageDestroy(d, damage);
            XCloseDisplay(d);
            return 1;
        }
        ms.push_back(took);
        std::printf("%.2f\n", took);
    }
    XDamageDestroy(d, damage);
    XCloseDisplay(d);
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f %.1f %.1f\n", ms.front(), ms[ms.size() / 2], ms.back());
    return 0;
}

// The sound file the disk driver wrote, as samples.
std::vector<int16_t> readSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

bool waitUntil(const rw::SpeakerAudio& audio, bool drained, double seconds) {
    const Clock::time_point start = Clock::now();
    while ((audio.drained() && audio.paused()) != drained) {
        if (msSince(start) > seconds * 1000) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int audioCheck(int tones) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bench_probe: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        rw::SpeakerAudio audio;
        if (!audio.open()) {
            std::fprintf(stderr, "bench_probe: %s\n", audio.error().c_str());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return 1;
        }
        std::printf("driver %s, worst latency %.1f ms\n", SDL_GetCurrentAudioDriver(),
                    1000 * audio.worstLatency_s());
        if (tones > 0) {
            constexpr double kTone_s = 0.025;
            const int first = tones / 2;
            for (int i = 0; i < first; ++i) audio.queued(i % 2 ? 660 : 440, kTone_s);
            // The rest behind the sounding ones, each a tone before the queue runs dry.
            for (int i = first; i < tones; ++i) {
                std::this_thread::sleep_for(std::chrono::duration<double>(kTone_s));
                audio.queued(i % 2 ? 660 : 440, kTone_s);
            }
            if (!waitUntil(audio, true, 10)) {
                std::fprintf(stderr, "bench_probe: the tones never ended\n");
                status = 1;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (tones <= 0 || status != 0) return status;

    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    const std::vector<int16_t> s = readSamples(file ? file : "sdlaudio.raw");
    const auto loud = [](int16_t v) { return v != 0; };
    const auto begin = std::find_if(s.begin(), s.end(), loud);
    const auto end = std::find_if(s.rbegin(), s.rend(), loud).base();
    if (begin >= end) {
        std::fprintf(stderr, "bench_probe: the device got nothing but silence\n");
        return 1;
    }
    // The longest run of silent samples between the first sound and the last.
    size_t longestGap = 0, gap = 0;
    for (auto i = begin; i != end; ++i) {
        gap = loud(*i) ? 0 : gap + 1;
        longestGap = std::max(longestGap, gap);
    }
    const double rate = rw::SpeakerAudio::kSampleRate_hz;
    const double heard = static_cast<double>(end - begin) / rate;
    const double queued = tones * 0.025;
    // A square wave's edges and the envelope can pass through 0 for a sample
    // or two; a missing buffer would leave hundreds.
    const bool continuous = longestGap <= 4 && heard >= queued && heard <= queued + 0.003;
    std::printf("%s: %d tones of 25 ms reached the device as %.4f s of sound for %.4f s "
                "queued, longest silence inside %zu samples\n",
                continuous ? "continuous" : "BROKEN", tones, heard, queued, longestGap);
    return continuous ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "key-to-frame" && argc == 6)
        return keyToFrame(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if (cmd == "audio" && (argc == 2 || argc == 3))
        return audioCheck(argc == 3 ? std::atoi(argv[2]) : 0);
    std::fprintf(stderr, "usage: bench_probe key-to-frame DISPLAY WINDOW KEY COUNT\n"
                         "       bench_probe audio [TONES]\n");
    return 64;
}
