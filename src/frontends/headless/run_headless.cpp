#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontends/front_ends.h"
#include "frontends/headless/script_runner.h"
#include "platform/record_file.h"
#include "shell/run_game.h"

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
    int status = runGame(m);
    if (runner.decided()) {
        if (log) std::fclose(log);
        return status;
    }
    int result = runner.finish(m, status);
    if (log) std::fclose(log);
    return result;
}

} // namespace rw
