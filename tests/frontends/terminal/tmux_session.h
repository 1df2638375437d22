/*
 * Runs the real rotaword program inside a private tmux server so tests can type at it and read its
 * screen. freshDir makes an empty folder holding one puzzle record, and Tmux starts the program
 * there. Its keys, pane, bell, resize and dead calls each shell out to tmux through output.
 * waitFor polls a check such as paneShows every 50 ms until a deadline. TerminalInTmux skips each
 * test when no tmux is found.
 */
#pragma once
// A terminal made by tmux for the real program: start it in a fresh folder,
// type at it with send-keys, and read the pane back.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/utf8.h"
#include "store/puzzle_file.h"

namespace rw::tmuxtest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const std::string kExe = std::string(ROTAWORD_BINARY_DIR) + "/rotaword";

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens, so it's becomes
    // 'it'\''s' and the shell still sees one word.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Collects everything the command prints until end of file. A failed popen yields an empty string,
// and the exit status is never looked at.
inline std::string output(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

inline bool haveTmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

inline fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(ROTAWORD_BINARY_DIR) / "tests" / "terminal_runs" / name;
    // Wiping what an earlier run left keeps each test starting from exactly the one record written
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream f(dir / "ROTAWORD.DAT", std::ios::binary);
    auto rec = encodePuzzleRecord("PHRASE", "GOOD MORNING");
    f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
    return dir;
}

inline std::u32string decode(const std::string& s) {
    std::u32string out;
    // The loop has no step of its own, so decodeUtf8 must move i past each sequence. A failed
    // decode becomes U+FFFD.
    for (size_t i = 0; i < s.size();) out += decodeUtf8(s, i).value_or(U'\uFFFD');
    return out;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A tmux server of our own, one window of the given size.
class Tmux {
  public:
    Tmux(const std::string& command, const fs::path& dir, int cols, int rows)
        : socket_("rwtest-" + std::to_string(::getpid()) + "-" + std::to_string(++count())) {
        run("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " +
            std::to_string(rows) + " -c " + quoted(dir.string()) + " " + quoted(command));
        // Keeps the pane after the program exits, so its last screen can still be captured and
        // dead() can see the exit.
        run("set-option -g remain-on-exit on");
        // Another window in front: tmux notes a bell only in a window behind.
        run("new-window");
    }
    ~Tmux() { run("kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    std::string run(const std::string& args) const {
        return output("tmux -L " + socket_ + " " + args + " 2>/dev/null");
    }
    // The shell reads keys unquoted, so literal text must be passed through quoted; key names such
    // as Enter can go as they are.
    void keys(const std::string& keys) const { run("send-keys -t :0 " + keys); }
    std::vector<std::string> pane(bool escapes = false) const {
        // -N keeps trailing spaces at line ends, and -e adds the colour escape sequences.
        return lines(run(std::string("capture-pane -p -N ") + (escapes ? "-e " : "") + "-t :0"));
    }
    // tmux ends its reply with a newline, hence the comparison with "1\n".
    bool bell() const { return run("display-message -p -t :0 '#{window_bell_flag}'") == "1\n"; }
    void resize(int cols, int rows) const {
        run("resize-window -t :0 -x " + std::to_string(cols) + " -y " + std::to_string(rows));
    }
    bool dead() const { return run("display-message -p -t :0 '#{pane_dead}'") == "1\n"; }

  private:
    static int& count() {
        static int n = 0;
        return n;
    }
    std::string socket_;
};

inline std::string paneText(const std::vector<std::string>& pane) {
    std::string s;
    for (const auto& l : pane) s += l + "\n";
    return s;
}

// ok is checked before each sleep. When seconds is zero or less, ok is never called and the result
// is false.
inline bool waitFor(const std::function<bool()>& ok, double seconds) {
    for (auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) {
        if (ok()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

inline bool paneShows(const Tmux& t, const std::string& text) {
    return paneText(t.pane()).find(text) != std::string::npos;
}

class TerminalInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    }
};

} // namespace rw::tmuxtest
