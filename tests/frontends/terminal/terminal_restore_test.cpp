// Every way the program can be ended, in a terminal made by tmux, leaves the
// terminal's modes as they were.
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

// The process named rotaword among the descendants of `pid`; 0 when none.
pid_t findProgram(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                           "/children");
    for (pid_t child; children >> child;) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string name;
        comm >> name;
        if (name == "rotaword") return child;
        if (pid_t found = findProgram(child)) return found;
    }
    return 0;
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Starts the program in a shell that notes the terminal's modes before and
// after, and its exit status.
std::unique_ptr<Tmux> startNoted(const fs::path& dir) {
    {
        std::ofstream w(dir / "run.sh");
        w << "stty -a > before\n"
             "trap : INT QUIT\n"
          << quoted(kExe)
          << " --data-dir . --terminal --no-sound\n"
             "echo $? > status.tmp && mv status.tmp status\n"
             "stty -a > after\n"
             "sleep 60\n";
    }
    auto t = std::make_unique<Tmux>("sh run.sh", dir, 82, 26);
    return t;
}

// The status and the modes after, once the program has ended.
void expectRestored(const fs::path& dir, int status, const std::string& how) {
    ASSERT_TRUE(
        waitFor([&] { return fs::exists(dir / "status") && fs::exists(dir / "after"); }, 15))
        << how << ": the program did not end";
    waitFor([&] { return slurp(dir / "after").find("eof") != std::string::npos; }, 5);
    EXPECT_EQ(std::stoi(slurp(dir / "status")), status) << how;
    EXPECT_EQ(slurp(dir / "after"), slurp(dir / "before")) << how;
}

TEST_F(TerminalInTmux, EveryEndPutsTheTerminalBack) {
    struct Case {
        const char* name;
        int signal; // 0: Ctrl+C typed
    };
    const Case cases[] = {{"ctrl-c", 0},     {"term", SIGTERM}, {"hup", SIGHUP}, {"quit", SIGQUIT},
                          {"segv", SIGSEGV}, {"abrt", SIGABRT}, {"bus", SIGBUS}, {"fpe", SIGFPE}};
    for (const Case& c : cases) {
        const fs::path dir = freshDir(std::string("end-") + c.name);
        auto t = startNoted(dir);
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "Do you want instructions"); }, 15))
            << c.name << "\n"
            << paneText(t->pane());
        if (c.signal == 0) {
            t->keys("C-c");
        } else {
            const pid_t pane = std::stoi(t->run("display-message -p -t :0 '#{pane_pid}'"));
            const pid_t game = findProgram(pane);
            ASSERT_NE(game, 0) << c.name;
            ::kill(game, c.signal);
        }
        expectRestored(dir, 128 + (c.signal ? c.signal : SIGINT), c.name);
        // The alternate screen is left: the shell's own screen is back.
        EXPECT_FALSE(paneShows(*t, "Do you want instructions")) << c.name;
    }
}

TEST_F(TerminalInTmux, PlayersEndAndFailuresPutTheTerminalBack) {
    // The game's own end: quit a game, decline another.
    {
        const fs::path dir = freshDir("end-normal");
        auto t = startNoted(dir);
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "Do you want instructions"); }, 15));
        t->keys("n n 1 a Enter");
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "Used Letters"); }, 20));
        t->keys("F6");
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "PRESS ANY KEY"); }, 10));
        t->keys("Space");
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "Play again"); }, 10));
        t->keys("n");
        expectRestored(dir, 0, "normal end");
    }
    // A failure: its message stays readable after the restore.
    {
        const fs::path dir = freshDir("end-failure");
        fs::remove(dir / "ROTAWORD.DAT");
        auto t = startNoted(dir);
        ASSERT_TRUE(waitFor([&] { return paneShows(*t, "Do you want instructions"); }, 15));
        t->keys("n n 1 a Enter");
        expectRestored(dir, 1, "failure");
        EXPECT_TRUE(paneShows(*t, "ROTAWORD.DAT file not found")) << paneText(t->pane());
    }
}

} // namespace
} // namespace rw
