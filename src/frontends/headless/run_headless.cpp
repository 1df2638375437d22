/*
 * Runs the game against a script with no screen: the script file is read in full and parsed into
 * ScriptLines, then a ScriptRunner serves as both the machine's host and its speaker sink,
 * optionally writing audio events to a log. A script that cannot be read or parsed, or a log that
 * cannot be opened, gives status 2 before the game starts; otherwise the game's or the runner's
 * result becomes the exit status, made 1 when the log failed.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "frontends/front_ends.h"
#include "frontends/headless/script_runner.h"
#include "platform/files.h"
#include "shell/run_game.h"

namespace rw {
namespace {

// The whole script, or nothing with the reason on standard error. A pipe is
// fine (a script can come from a shell's process substitution); a folder is not.
std::optional<std::string> readScript(const std::string& path) {
    // Every refusal prints one line naming the script and gives nullopt.
    auto refuse = [&](const char* why) {
        std::fprintf(stderr, "rotaword: cannot read the script %s: %s\n", path.c_str(), why);
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        // A failed fstat leaves st zeroed, so S_ISDIR is false and errno's reason is printed.
        return refuse(S_ISDIR(st.st_mode) ? "it is a folder" : std::strerror(errno));
    }
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A read broken by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return refuse(std::strerror(err));
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

int runHeadless(const FrontEndOptions& opt) {
    std::optional<std::string> text = readScript(opt.script);
    // 2 marks bad input, apart from any status the game gives.
    if (!text) return 2;
    std::vector<ScriptLine> script;
    try {
        script = parseScript(*text);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", opt.script.c_str(), e.lineNumber, e.message.c_str());
        return 2;
    }
    std::FILE* log = nullptr;
    if (!opt.audioLog.empty()) {
        log = std::fopen(opt.audioLog.c_str(), "w");
        if (!log) {
            std::fprintf(stderr, "rotaword: cannot write the audio log %s: %s\n",
                         opt.audioLog.c_str(), std::strerror(errno));
            return 2;
        }
    }
    ScriptRunner runner(std::move(script), log);
    FolderFiles files(opt.dataDir);
    Machine m(runner, files);
    m.speaker.setSink(&runner);
    int status = runGame(m);
    // When the runner has not already settled the outcome, finish(m, status) gives it from the
    // game's status.
    int result = runner.decided() ? status : runner.finish(m, status);
    if (log) {
        // Events are written as they happen; a full disk shows at the latest here.
        bool failed = std::ferror(log) != 0;
        // fclose runs even when ferror already failed, so the file is always closed.
        failed = std::fclose(log) != 0 || failed;
        if (failed) {
            std::fprintf(stderr, "rotaword: cannot write the audio log %s\n", opt.audioLog.c_str());
            // A log failure turns success into 1 but keeps any failing status.
            if (result == 0) result = 1;
        }
    }
    return result;
}

} // namespace rw
