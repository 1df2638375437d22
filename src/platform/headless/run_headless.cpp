/*
 * Runs the game with no window, driven by a script file: it parses the script, optionally opens an
 * audio log, and hands a ScriptRunner to the Machine and to its speaker as sink. A script that
 * cannot be read or parsed, or a log that cannot be opened, returns 2. A ScriptFinished ends the
 * run with its own status; a FatalError is printed, the display goes back to text mode, and the
 * status becomes 1.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/front_ends.h"
#include "platform/headless/script_runner.h"
#include "platform/record_file.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

int runHeadless(const FrontEndOptions& opt) {
    std::ifstream in(opt.script);
    if (!in) {
        std::fprintf(stderr, "rotaword: cannot read the script %s\n", opt.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> script;
    try {
        script = parseScript(text.str());
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", opt.script.c_str(), e.lineNumber, e.message.c_str());
        return 2;
    }
    std::FILE* log = nullptr;
    if (!opt.audioLog.empty()) {
        log = std::fopen(opt.audioLog.c_str(), "w");
        if (!log) {
            std::fprintf(stderr, "rotaword: cannot write the audio log %s\n", opt.audioLog.c_str());
            return 2;
        }
    }
    ScriptRunner runner(std::move(script), log);
    Machine m(runner);
    m.speaker.setSink(&runner);
    int status = 0;
    {
        // The game is destroyed at the end of this block, before runner.finish reads the machine.
        Game g(m);
        try {
            status = runProgram(g, go(programEntry));
        } catch (const ScriptFinished& f) {
            // This path returns without reaching finish, so the log is closed here.
            if (log) std::fclose(log);
            return f.status;
        } catch (const FatalError& e) {
            std::fprintf(stderr, "rotaword: %s\n", e.what());
            m.display.setTextMode();
            status = 1;
        }
    }
    int result = runner.finish(m, status);
    if (log) std::fclose(log);
    return result;
}

} // namespace rw
