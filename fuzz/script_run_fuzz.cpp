// The whole program driven by any script that parses: the runner and the game
// under it must end (within a bounded program time) without a fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "platform/memory_files.h"
#include "shell/run_game.h"
#include "store/puzzle_file.h"

namespace {

// Program seconds: an `until` waits at most this long, a `wait` this long,
// and a whole run this long.
constexpr double kLongestUntil_s = 5, kLongestWait_s = 20, kTimeLimit_s = 120;

// A few puzzles, enough for a game of five rounds.
std::string puzzles() {
    std::string out;
    for (const char* phrase : {"GOOD MORNING", "A PIECE OF CAKE", "BREAD AND BUTTER", "TIME FLIES",
                               "OPEN THE WINDOW", "SEE YOU LATER"}) {
        std::vector<uint8_t> r = rw::encodePuzzleRecord("PHRASE", phrase);
        out.append(r.begin(), r.end());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<rw::ScriptLine> script;
    try {
        script = rw::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const rw::ScriptError&) {
        return 0;
    }
    // Screenshots would write files of their own; the rest runs as written.
    std::erase_if(script, [](const rw::ScriptLine& l) { return l.kind == rw::ScriptLine::Shot; });
    // Waiting is where a run spends its time: a wait or an unmet `until`
    // polls the program every 10 ms of its time, and a mutated text seldom
    // appears. Shortened, they still cover the game's timers (the 15-second
    // prompt) and both ends of an `until`, at a fraction of the cost.
    for (rw::ScriptLine& l : script) {
        if (l.kind == rw::ScriptLine::Until) l.within = std::min(l.within, kLongestUntil_s);
        if (l.kind == rw::ScriptLine::Wait) l.numbers[0] = std::min(l.numbers[0], kLongestWait_s);
    }
    static std::FILE* sink = std::fopen("/dev/null", "w");
    static const std::string dat = puzzles();
    rw::MemoryFiles files;
    files.put(rw::kPuzzleFileName, dat);
    rw::ScriptRunner runner(std::move(script), nullptr);
    runner.setOutputs(sink, sink);
    runner.setTimeLimit(kTimeLimit_s);
    rw::Machine m(runner, files);
    m.speaker.setSink(&runner);
    int status = rw::runGame(m);
    if (!runner.decided()) runner.finish(m, status);
    return 0;
}
