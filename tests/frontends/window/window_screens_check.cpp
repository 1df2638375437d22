// The real program in a real window under a private X server, typed at with
// xdotool: every screen it shows (captured from the X server) and every
// screenshot it saves (F12) must equal the headless run of the same keys,
// pixel for pixel.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "frontends/png.h"
#include "frontends/window/frame_scaler.h"
#include "platform/run_end.h"
#include "store/puzzle_file.h"
#include "x_session.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using wtest::Child;
using Clock = std::chrono::steady_clock;

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(WINDOW_TEST_TMP) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writePuzzles(const fs::path& dir) {
    std::ofstream f(dir / "ROTAWORD.DAT", std::ios::binary);
    auto rec = encodePuzzleRecord("PHRASE", "GOOD MORNING");
    f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
}

std::vector<uint32_t> loadPng(const fs::path& p, int& w, int& h) {
    return readPng(p.string(), w, h);
}

// Sanitizer builds of the program report the display libraries' own
// leftovers at exit; those are not ours to judge here.
const std::vector<std::string> kChildEnv = {
    "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=", "WAYLAND_DISPLAY=", "ASAN_OPTIONS=detect_leaks=0"};

class WindowScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!wtest::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }

    // The headless run of the same keys, with its screenshots.
    void headlessReference(const fs::path& dir) {
        std::ofstream s(dir / "keys.script");
        s << "until \"Do you want instructions\"\nshot ref-1.png\n"
             "key N\nuntil \"edit the puzzles\"\nkey N\nuntil \"How many players\"\nkey 1\n"
             "until \"what is your name\"\nshot ref-2.png\n"
             "type ANN\nkey Enter\nuntil \"Setting up...\"\nshot ref-3.png\n"
             "until \"Round  1\" within 30\nwait 3\nshot ref-4.png\n";
        s.close();
        ASSERT_EQ(wtest::run({ROTAWORD_EXE, "--headless", "--script", "keys.script"}, dir.string(),
                             kChildEnv),
                  0);
    }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> argv = {"xdotool", "key", "--delay", "40"};
        argv.insert(argv.end(), names.begin(), names.end());
        ASSERT_EQ(wtest::run(argv, "", {"DISPLAY=" + display_}), 0);
    }

    // Waits until the window shows `expected` placed at `area` (black
    // elsewhere); false after the timeout, with the last capture saved.
    bool waitForScreen(wtest::XClient& x, unsigned long win, const std::vector<uint32_t>& screen,
                       const fs::path& failName, double timeout = 20) {
        int ww = 0, wh = 0, wantW = -1, wantH = -1;
        std::vector<uint32_t> got, want;
        const auto deadline = Clock::now() + std::chrono::duration<double>(timeout);
        while (Clock::now() < deadline) {
            got = x.capture(win, ww, wh);
            if (!got.empty() && (ww != wantW || wh != wantH)) {
                // The screen scaled into its 4:3 place, black around it.
                ScreenRect area = letterbox(ww, wh);
                FrameScaler s;
                s.setSizes(640, 350, area.w, area.h);
                auto scaled = s.scaleAll(screen);
                want.assign(got.size(), 0);
                for (int y = 0; y < area.h; ++y)
                    std::copy_n(scaled.begin() + static_cast<ptrdiff_t>(y) * area.w, area.w,
                                want.begin() + static_cast<ptrdiff_t>(y + area.y) * ww + area.x);
                wantW = ww;
                wantH = wh;
            }
            if (!got.empty() && got == want) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        if (!got.empty()) writePng(failName.string(), ww, wh, got);
        return false;
    }

    // F12 saves the next numbered screenshot; it must equal `ref`.
    void expectScreenshot(int n, const fs::path& ref) {
        keys({"F12"});
        char name[32];
        std::snprintf(name, sizeof name, "rotaword-%03d.png", n);
        const fs::path shot = run_ / name;
        std::vector<uint32_t> got;
        int w = 0, h = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (got.empty() && Clock::now() < deadline) {
            try {
                got = loadPng(shot, w, h);
            } catch (const FatalError&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // not written yet
            }
        }
        ASSERT_FALSE(got.empty()) << name << " was not saved";
        int rw = 0, rh = 0;
        EXPECT_EQ(got, loadPng(ref, rw, rh)) << name << " differs from " << ref;
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 350);
    }

    std::string display_;
    fs::path run_;
};

TEST_F(WindowScreens, WindowShowsWhatTheHeadlessRunShows) {
    const fs::path ref = freshDir("screens-headless");
    writePuzzles(ref);
    ASSERT_NO_FATAL_FAILURE(headlessReference(ref));
    int w = 0, h = 0;
    std::vector<std::vector<uint32_t>> screens;
    for (int i = 1; i <= 4; ++i)
        screens.push_back(loadPng(ref / ("ref-" + std::to_string(i) + ".png"), w, h));

    wtest::XServer server(1280, 1024);
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    display_ = server.name();
    run_ = freshDir("screens-window");
    writePuzzles(run_);
    std::vector<std::string> env = kChildEnv;
    env.push_back("DISPLAY=" + display_);
    Child game({ROTAWORD_EXE, "--data-dir", ".", "--scale", "1"}, run_.string(), env,
               (run_ / "out.txt").string(), (run_ / "err.txt").string());

    wtest::XClient x(display_);
    ASSERT_TRUE(x.ok());
    unsigned long win = 0;
    for (auto end = Clock::now() + std::chrono::seconds(20); !win && Clock::now() < end;)
        if (!(win = x.findWindow("ROTAWORD")))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(win, 0u) << "no window titled ROTAWORD; stderr: " << wtest::slurp(run_ / "err.txt");
    ASSERT_TRUE(x.size(win, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    x.focus(win);

    // The title and its first question (text mode: the cursor blinks, the
    // capture matches in the cursor's off phase).
    ASSERT_TRUE(waitForScreen(x, win, screens[0], run_ / "fail-1.png"));
    expectScreenshot(1, ref / "ref-1.png");

    ASSERT_NO_FATAL_FAILURE(keys({"n", "n", "1"}));
    ASSERT_TRUE(waitForScreen(x, win, screens[1], run_ / "fail-2.png"));
    expectScreenshot(2, ref / "ref-2.png");

    // "Setting up..." stays for two seconds.
    ASSERT_NO_FATAL_FAILURE(keys({"a", "n", "n", "Return"}));
    ASSERT_TRUE(waitForScreen(x, win, screens[2], run_ / "fail-3.png", 10));
    expectScreenshot(3, ref / "ref-3.png");

    // The game screen, waiting for a function key.
    ASSERT_TRUE(waitForScreen(x, win, screens[3], run_ / "fail-4.png", 30));
    expectScreenshot(4, ref / "ref-4.png");

    // Any window size: the screen keeps its shape between black bars.
    x.resize(win, 900, 480);
    ASSERT_TRUE(waitForScreen(x, win, screens[3], run_ / "fail-5.png", 10));
    x.resize(win, 640, 700);
    ASSERT_TRUE(waitForScreen(x, win, screens[3], run_ / "fail-6.png", 10));

    // Closing the window ends the program at once, and well.
    x.close(win);
    EXPECT_EQ(game.wait(10), 0) << wtest::slurp(run_ / "err.txt");
}

// A run that fails keeps its window, with the reason on the screen, until a
// key or the window's close; the status still tells of the failure.
TEST_F(WindowScreens, AFailureStaysOnTheScreenUntilAKeyOrClose) {
    wtest::XServer server(1280, 1024);
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    display_ = server.name();
    std::vector<std::string> env = kChildEnv;
    env.push_back("DISPLAY=" + display_);
    wtest::XClient x(display_);
    ASSERT_TRUE(x.ok());
    for (bool byClose : {false, true}) {
        run_ = freshDir(byClose ? "failure-close" : "failure-key"); // no ROTAWORD.DAT
        Child game({ROTAWORD_EXE, "--data-dir", ".", "--scale", "1"}, run_.string(), env,
                   (run_ / "out.txt").string(), (run_ / "err.txt").string());
        unsigned long win = 0;
        for (auto end = Clock::now() + std::chrono::seconds(20); !win && Clock::now() < end;)
            if (!(win = x.findWindow("ROTAWORD")))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(win, 0u) << wtest::slurp(run_ / "err.txt");
        x.focus(win);
        ASSERT_NO_FATAL_FAILURE(keys({"n", "n", "1", "a", "n", "n", "Return"}));
        // Set-up pauses two seconds, then finds no puzzle file.
        const std::string message = "ROTAWORD.DAT file not found to run this program.";
        for (auto end = Clock::now() + std::chrono::seconds(20);
             Clock::now() < end &&
             wtest::slurp(run_ / "err.txt").find(message) == std::string::npos;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(wtest::slurp(run_ / "err.txt").find(message), std::string::npos);
        EXPECT_EQ(game.wait(2), -1) << "the window went before the message could be read";
        if (byClose)
            x.close(win);
        else
            ASSERT_NO_FATAL_FAILURE(keys({"space"}));
        EXPECT_EQ(game.wait(10), 1) << wtest::slurp(run_ / "err.txt");
    }
}

TEST(WindowStart, NoDisplayEndsWithOneLineAndAFailure) {
    const fs::path dir = freshDir("no-display");
    writePuzzles(dir);
    Child game({ROTAWORD_EXE, "--data-dir", "."}, dir.string(),
               {"DISPLAY=:987", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER=x11",
                kChildEnv.back()},
               (dir / "out.txt").string(), (dir / "err.txt").string());
    int status = game.wait(20);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1);
    std::string err = wtest::slurp(dir / "err.txt");
    EXPECT_EQ(err.rfind("rotaword: cannot open a window", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
} // namespace rw
