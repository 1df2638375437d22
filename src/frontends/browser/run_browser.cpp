// The browser front end: the game as WebAssembly on a page's canvas, with the
// PC speaker through Web Audio. The page (rotaword_page.js) has put the game
// folder, kept in the browser's storage, in place before main runs.
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <sstream>
#include <string>

#include "frontends/browser/browser_host.h"
#include "puzzles/puzzle_tool.h"
#include "shell/run_game.h"

EM_JS(void, rw_page_tone, (int hz, double seconds), { RW.audio.tone(hz, seconds); });
EM_JS(void, rw_page_stop_sound, (), { RW.audio.stop(); });
EM_JS(void, rw_page_click, (), { RW.audio.click(); });
EM_JS(void, rw_page_ended, (int status), { RW.ended(status); });

namespace rw {
namespace {

// The speaker's tones go to the page's square-wave voice as they are queued.
class PageSpeaker : public AudioSink {
  public:
    void queued(int hz, double seconds) override { rw_page_tone(hz, seconds); }
    void stopped(double, bool) override { rw_page_stop_sound(); }
    void clicked(double) override { rw_page_click(); }
};

int runBrowser() {
    BrowserHost host;
    PageSpeaker speaker;
    // The page has made the game folder, kept in the browser's storage, the
    // current one.
    FolderFiles files;
    Machine m(host, files);
    m.speaker.setSink(&speaker);
    const int status = runGame(m);
    m.speaker.setSink(nullptr);
    host.showFinal(m);
    return status;
}

} // namespace
} // namespace rw

// For "Load puzzles": the puzzle tool's check of a file the player chose.
// Gives the report (malloc'd, for the page to free) and sets `status` to the
// tool's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE char* rw_check_puzzles(const char* path, int* status) {
    std::ostringstream out, err;
    *status = rw::runPuzzleTool({"check", path}, out, err);
    const std::string text = out.str() + err.str();
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int main() {
    const int status = rw::runBrowser();
    rw_page_ended(status);
    return status;
}
