// The rotaword program: picks a front end and runs the game on the emulated PC.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "frontends/front_ends.h"
#include "runtime/version.h"

namespace {

constexpr const char* kUsage =
    "usage: rotaword [options]\n"
    "\n"
    "Plays ROTAWORD with the puzzles in ROTAWORD.DAT and the top ten in CHAMP.DAT, both\n"
    "in the current folder unless --data-dir names another.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR         keep ROTAWORD.DAT and CHAMP.DAT in DIR\n"
    "  --fullscreen           start in full screen (window front end)\n"
    "  --scale N              window of N times 640x480 (window front end)\n"
    "  --terminal[=sixel]     play in this terminal (chosen by itself when no window can\n"
    "                         be opened and this is a terminal); with sixel, the graphics\n"
    "                         screen as a picture where the terminal draws sixel graphics\n"
    "  --no-sound             no sound device (the terminal's bell still rings)\n"
    "  --headless             run without window or sound device, driven by a script\n"
    "  --script FILE          the script of the headless run (with --headless)\n"
    "  --audio-log FILE       write every sound event of the headless run to FILE\n"
    "  --help                 show this text\n"
    "  --version              show the version\n"
    "\n"
    "keys of the window (the game never sees them):\n"
    "  Alt+Enter, F11         full screen on or off\n"
    "  F12                    save the screen in the current folder as rotaword-001.png,\n"
    "                         rotaword-002.png, ...\n";

// The folder of --data-dir is missing (sysexits' "no input").
constexpr int kNoDataFolder = 66;

int usageError(const std::string& why) {
    std::fprintf(stderr, "rotaword: %s\n%s", why.c_str(), kUsage);
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    rw::FrontEndOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::puts("rotaword " ROTAWORD_VERSION_TAG);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--terminal" || a == "--terminal=cells") {
            opt.terminal = true;
        } else if (a == "--terminal=sixel") {
            opt.terminal = opt.sixel = true;
        } else if (a == "--no-sound") {
            opt.noSound = true;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--script") {
            if (!value(opt.script)) return usageError("--script needs a file");
        } else if (a == "--audio-log") {
            if (!value(opt.audioLog)) return usageError("--audio-log needs a file");
        } else if (a == "--data-dir") {
            if (!value(opt.dataDir)) return usageError("--data-dir needs a folder");
        } else if (a == "--scale") {
            std::string n;
            if (!value(n)) return usageError("--scale needs a number");
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            if (!end || *end || v < 1 || v > 8) return usageError("--scale takes 1 to 8");
            opt.scale = static_cast<int>(v);
        } else {
            return usageError("unknown option " + a);
        }
    }
    if (opt.headless && opt.script.empty()) return usageError("--headless needs --script FILE");
    if (!opt.headless && (!opt.script.empty() || !opt.audioLog.empty()))
        return usageError("--script and --audio-log need --headless");
    if (opt.headless && opt.terminal)
        return usageError("--headless and --terminal exclude each other");
    if (!opt.dataDir.empty()) {
        struct stat st {};
        const char* why = ::stat(opt.dataDir.c_str(), &st) != 0 ? std::strerror(errno)
                          : !S_ISDIR(st.st_mode)                ? "not a folder"
                                                                : nullptr;
        if (why) {
            std::fprintf(stderr, "rotaword: cannot keep the files in %s: %s\n", opt.dataDir.c_str(),
                         why);
            return kNoDataFolder;
        }
    }
    if (opt.headless) return rw::runHeadless(opt);
    if (opt.terminal || (::isatty(0) && ::isatty(1) && !rw::windowCanOpen()))
        return rw::runTerminal(opt);
    return rw::runWindow(opt);
}
