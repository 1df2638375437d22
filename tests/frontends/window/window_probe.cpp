// Looks at the program's window from outside, for scripts/bench.sh:
//   window_probe first-frame DISPLAY TITLE TIMEOUT [START]
//       seconds from START (Unix time with fractions; default: now) until
//       the window shows anything but black
//   window_probe capture DISPLAY TITLE OUT.png       the window's pixels
//   window_probe key-latency DISPLAY TITLE KEY       seconds from the press of
//       KEY (xdotool has sent it) until the window's pixels change
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "frontends/png.h"
#include "x_session.h"

using namespace rw::wtest;

namespace {

int firstFrame(const std::string& display, const std::string& title, double timeout,
               double startUnix) {
    using Clock = std::chrono::system_clock;
    auto unixNow = [] {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    };
    const double start = startUnix > 0 ? startUnix : unixNow();
    auto elapsed = [&] { return unixNow() - start; };
    while (elapsed() < timeout) {
        XClient x(display);
        if (x.ok()) {
            if (unsigned long w = x.findWindow(title)) {
                int width = 0, height = 0;
                for (uint32_t px : x.capture(w, width, height))
                    if (px != 0) {
                        std::printf("%.3f\n", elapsed());
                        return 0;
                    }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "window_probe: no frame within %.0f s\n", timeout);
    return 1;
}

// The program's window, or 0 after saying why there is none.
unsigned long findWindowOrSay(XClient& x, const std::string& display, const std::string& title) {
    unsigned long w = x.ok() ? x.findWindow(title) : 0;
    if (!w)
        std::fprintf(stderr, "window_probe: no window %s on %s\n", title.c_str(), display.c_str());
    return w;
}

int capture(const std::string& display, const std::string& title, const std::string& out) {
    XClient x(display);
    unsigned long w = findWindowOrSay(x, display, title);
    if (!w) return 1;
    int width = 0, height = 0;
    auto px = x.capture(w, width, height);
    rw::writePng(out, width, height, px);
    return 0;
}

int keyLatency(const std::string& display, const std::string& title, const std::string& key) {
    XClient x(display);
    unsigned long w = findWindowOrSay(x, display, title);
    if (!w) return 1;
    int width = 0, height = 0;
    const auto before = x.capture(w, width, height);
    using Clock = std::chrono::steady_clock;
    if (run({"xdotool", "key", key}, "", {"DISPLAY=" + display}) != 0) return 1;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(5)) {
        if (x.capture(w, width, height) != before) {
            std::printf("%.3f\n", std::chrono::duration<double>(Clock::now() - start).count());
            return 0;
        }
    }
    std::fprintf(stderr, "window_probe: nothing changed within 5 s\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "first-frame" && (argc == 5 || argc == 6))
        return firstFrame(argv[2], argv[3], std::atof(argv[4]), argc == 6 ? std::atof(argv[5]) : 0);
    if (cmd == "capture" && argc == 5) return capture(argv[2], argv[3], argv[4]);
    if (cmd == "key-latency" && argc == 5) return keyLatency(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: window_probe first-frame DISPLAY TITLE TIMEOUT [START]\n"
                         "       window_probe capture DISPLAY TITLE OUT.png\n"
                         "       window_probe key-latency DISPLAY TITLE KEY\n");
    return 64;
}
