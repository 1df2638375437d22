// The real program in a terminal made by tmux, typed at with send-keys: the
// pane shows what the headless run of the same keys shows (text on the
// graphics screen cell for cell, the rest as half blocks), in the colours of
// the headless run's screenshots; and every way the program can be ended
// leaves the terminal's modes as they were.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "frontends/png.h"
#include "platform/cp437.h"
#include "platform/page.h"
#include "store/puzzle_file.h"
#include "tmux_session.h"

namespace rw {
namespace {

using namespace tmuxtest;

// The same draws for both runs: the same wheel, the same spin.
constexpr const char* kDraws = "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1";

// The headless run's screens (`screen`) and screenshots, by number.
struct Reference {
    std::vector<std::vector<std::u32string>> screens;
};

Reference headless(const fs::path& dir, const std::string& script) {
    {
        std::ofstream s(dir / "play.script");
        s << script;
    }
    Reference ref;
    const std::string out = output("cd " + quoted(dir.string()) + " && " + quoted(kExe) +
                                   " --headless --script play.script");
    for (const std::string& l : lines(out)) {
        if (l.rfind("--- screen at", 0) == 0) {
            ref.screens.emplace_back();
        } else if (!ref.screens.empty()) {
            std::u32string row = decode(l);
            row.resize(kTextCols, U' ');
            ref.screens.back().push_back(row);
        }
    }
    return ref;
}

// Where the pane differs from the reference screen placed at (top, left),
// 0-based; empty when it shows it. A cell the headless run cannot read as a
// character must be a half block or a blank.
std::string difference(const std::vector<std::string>& pane, const std::vector<std::u32string>& ref,
                       int top, int left) {
    if (ref.size() != kTextRows) return "the reference has " + std::to_string(ref.size()) + " rows";
    for (int r = 0; r < kTextRows; ++r) {
        std::u32string got = static_cast<size_t>(top + r) < pane.size()
                                 ? decode(pane[static_cast<size_t>(top + r)])
                                 : std::u32string();
        got.resize(static_cast<size_t>(left + kTextCols), U' ');
        for (int c = 0; c < kTextCols; ++c) {
            const char32_t want = ref[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const char32_t have = got[static_cast<size_t>(left + c)];
            const bool ok = want == U'\uFFFD' ? (have == U'\u2580' || have == U' ') : have == want;
            if (!ok)
                return "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                       ": U+" + std::to_string(have) + " where the headless run has U+" +
                       std::to_string(want);
        }
    }
    return "";
}

// Waits until the pane shows the reference screen; the last difference when it never does.
std::string waitForScreen(const Tmux& t, const std::vector<std::u32string>& ref, int top, int left,
                          double seconds = 20) {
    std::string why;
    std::vector<std::string> pane;
    for (auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) {
        pane = t.pane();
        why = difference(pane, ref, top, left);
        if (why.empty()) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return why + "\n" + paneText(pane);
}

struct CellColour {
    char32_t ch = 0;
    uint32_t fg = 0, bg = 0;
};

// The cells of one row of `capture-pane -e` with their truecolour SGR.
std::vector<CellColour> colourRow(const std::string& row) {
    std::vector<CellColour> out;
    uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF; // terminal defaults
    const std::u32string s = decode(row);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0x1b && i + 1 < s.size() && s[i + 1] == U'[') {
            size_t j = i + 2;
            std::vector<int> p{0};
            for (; j < s.size() && (s[j] == U';' || (s[j] >= U'0' && s[j] <= U'9')); ++j) {
                if (s[j] == U';')
                    p.push_back(0);
                else
                    p.back() = p.back() * 10 + static_cast<int>(s[j] - U'0');
            }
            if (j < s.size() && s[j] == U'm') {
                for (size_t k = 0; k < p.size(); ++k) {
                    auto rgb = [&] {
                        return static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
                    };
                    if (p[k] == 0) fg = bg = 0xFFFFFFFF;
                    if (p[k] == 39) fg = 0xFFFFFFFF;
                    if (p[k] == 49) bg = 0xFFFFFFFF;
                    if ((p[k] == 38 || p[k] == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                        (p[k] == 38 ? fg : bg) = rgb();
                        k += 4;
                    }
                }
            }
            i = j;
            continue;
        }
        out.push_back({s[i], fg, bg});
    }
    return out;
}

// How many pixels of rows [y0, y1) of a cell of a 640x350 shot have colour
// `c`, and how many the most common colour has.
struct Share {
    int of = 0;
    int most = 0;
};
Share share(const std::vector<uint32_t>& shot, int row, int col, int y0, int y1, uint32_t c) {
    std::vector<std::pair<uint32_t, int>> n;
    Share s;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            const uint32_t p = shot[static_cast<size_t>(
                ((row - 1) * kCellHeight + y) * kScreenWidth + (col - 1) * kCellWidth + x)];
            if (p == c) ++s.of;
            bool found = false;
            for (auto& [k, v] : n)
                if (k == p) ++v, found = true;
            if (!found) n.push_back({p, 1});
        }
    for (auto& e : n) s.most = std::max(s.most, e.second);
    return s;
}

const char* kScript = R"(random %DRAWS%
until "Do you want instructions"
screen
key N
until "edit the puzzles"
screen
key N
until "How many players"
screen
key 1
until "what is your name"
screen
type ANN
key Enter
until "Used Letters" within 30
wait 3
screen
key F1
wait 10
screen
shot spun.png
type G
wait 3
screen
shot called.png
)";

std::string script() {
    std::string s = kScript;
    s.replace(s.find("%DRAWS%"), 7, kDraws);
    return s;
}

// Plays the opening questions into a game, a spin and a letter, in a pane a
// little larger than the screen (which sits centred in it).
void playAlong(const std::string& term, const std::string& colorterm, const std::string& name,
               Reference& ref, std::unique_ptr<Tmux>& tmux, fs::path& refDir) {
    refDir = freshDir(name + "-headless");
    ref = headless(refDir, script());
    ASSERT_EQ(ref.screens.size(), 7u);

    const fs::path dir = freshDir(name);
    const std::string command = "env TERM=" + term + " COLORTERM=" + colorterm +
                                " ROTAWORD_RANDOM='" + kDraws + "' " + quoted(kExe) +
                                " --data-dir . --terminal --no-sound";
    tmux = std::make_unique<Tmux>(command, dir, 84, 27);
    const int top = 1, left = 2;
    const char* keys[] = {"n", "n", "1", "a n n Enter", "F1", "g", nullptr};
    for (size_t i = 0; i < ref.screens.size(); ++i) {
        const std::string why = waitForScreen(*tmux, ref.screens[i], top, left, i == 5 ? 30 : 20);
        ASSERT_EQ(why, "") << "screen " << i + 1;
        if (keys[i]) tmux->keys(keys[i]);
    }
}

TEST_F(TerminalInTmux, PlaysLikeTheHeadlessRunInItsColours) {
    Reference ref;
    std::unique_ptr<Tmux> tmux;
    fs::path refDir;
    ASSERT_NO_FATAL_FAILURE(
        playAlong("xterm-256color", "truecolor", "truecolour", ref, tmux, refDir));

    // Sample cells of the last screen against the headless screenshot: the
    // name, the amount won, the board's letters and hidden cells, the used
    // letters, and half blocks of the wheel.
    int w = 0, h = 0;
    const std::vector<uint32_t> shot = readPng((refDir / "called.png").string(), w, h);
    const std::vector<std::string> pane = tmux->pane(true);
    const int top = 1, left = 2;
    int text = 0, blocks = 0;
    for (int row : {2, 3, 13, 23, 24, 25, 8, 10, 16}) {
        const std::vector<CellColour> cells = colourRow(pane[static_cast<size_t>(top + row - 1)]);
        ASSERT_GE(cells.size(), static_cast<size_t>(left + kTextCols)) << "row " << row;
        for (int col = 1; col <= kTextCols; ++col) {
            const CellColour& c = cells[static_cast<size_t>(left + col - 1)];
            const std::string at = "row " + std::to_string(row) + " column " + std::to_string(col);
            auto pixel = [&](int x, int y) {
                return shot[static_cast<size_t>(((row - 1) * kCellHeight + y) * kScreenWidth +
                                                (col - 1) * kCellWidth + x)];
            };
            if (c.ch == U'\u2580') {
                // Each half in the colour that covers most of it (a tie takes either).
                Share up = share(shot, row, col, 0, 7, c.fg),
                      down = share(shot, row, col, 7, 14, c.bg);
                EXPECT_EQ(up.of, up.most) << at << " upper " << std::hex << c.fg;
                EXPECT_EQ(down.of, down.most) << at << " lower " << std::hex << c.bg;
                ++blocks;
            } else if (c.ch != U' ') {
                // A character: its glyph's pixels in the foreground, the rest in the background.
                std::optional<uint8_t> ch = unicodeToCp437(c.ch);
                ASSERT_TRUE(ch) << at;
                const Glyph& g = glyph(*ch);
                int wrong = 0;
                for (int y = 0; y < kCellHeight; ++y)
                    for (int x = 0; x < kCellWidth; ++x)
                        wrong += pixel(x, y) !=
                                 ((g[static_cast<size_t>(y)] & (0x80 >> x)) ? c.fg : c.bg);
                EXPECT_EQ(wrong, 0) << at << " " << std::hex << c.fg << " on " << c.bg;
                ++text;
            } else if (c.bg != 0xFFFFFFFF) {
                Share all = share(shot, row, col, 0, 14, c.bg);
                EXPECT_EQ(all.of, all.most) << at;
            }
        }
    }
    EXPECT_GT(text, 50);
    EXPECT_GT(blocks, 20);
}

TEST_F(TerminalInTmux, PlaysInSixteenColoursUnderTheLinuxConsolesName) {
    Reference ref;
    std::unique_ptr<Tmux> tmux;
    fs::path refDir;
    ASSERT_NO_FATAL_FAILURE(playAlong("linux", "", "linux", ref, tmux, refDir));
    // No colour beyond the 16 of the console was sent.
    const std::string pane = paneText(tmux->pane(true));
    EXPECT_EQ(pane.find("38;2;"), std::string::npos);
    EXPECT_EQ(pane.find("38;5;"), std::string::npos);
    EXPECT_NE(pane.find("\x1b["), std::string::npos);

    // A vowel while a consonant is wanted beeps: with no sound device, the bell.
    EXPECT_FALSE(tmux->bell());
    tmux->keys("F1");
    ASSERT_TRUE(waitFor([&] { return paneShows(*tmux, "$150"); }, 10));
    std::this_thread::sleep_for(std::chrono::seconds(3)); // the spin ends
    tmux->keys("a");
    EXPECT_TRUE(waitFor([&] { return tmux->bell(); }, 10)) << paneText(tmux->pane());
}

TEST_F(TerminalInTmux, ChosenByItselfWhenNoWindowCanOpen) {
    const fs::path dir = freshDir("no-display");
    Tmux t("env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR= SDL_VIDEODRIVER=x11 " +
               quoted(kExe) + " --data-dir . --no-sound",
           dir, 80, 25);
    EXPECT_TRUE(waitFor([&] { return paneShows(t, "Do you want instructions"); }, 15))
        << paneText(t.pane());
}

TEST_F(TerminalInTmux, SmallTerminalShowsANoticeUntilEnlarged) {
    const fs::path refDir = freshDir("resize-headless");
    Reference ref = headless(refDir, "until \"Do you want instructions\"\nscreen\n");
    ASSERT_EQ(ref.screens.size(), 1u);
    const fs::path dir = freshDir("resize");
    Tmux t(quoted(kExe) + " --data-dir . --terminal --no-sound", dir, 90, 30);
    ASSERT_EQ(waitForScreen(t, ref.screens[0], 2, 5), "");
    t.resize(79, 25);
    ASSERT_TRUE(waitFor([&] { return paneShows(t, "This one is 79 x 25."); }, 10))
        << paneText(t.pane());
    EXPECT_FALSE(paneShows(t, "Do you want instructions"));
    t.resize(80, 25);
    EXPECT_EQ(waitForScreen(t, ref.screens[0], 0, 0), "");
}

} // namespace
} // namespace rw
