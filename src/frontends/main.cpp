// The rotaword program: picks a front end and runs the game on the emulated PC.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "frontends/data_folder.h"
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

enum Option {
    Help = 1000,
    Version,
    Headless,
    Terminal,
    NoSound,
    Fullscreen,
    Script,
    AudioLog,
    DataDir,
    Scale
};

const option kOptions[] = {
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"headless", no_argument, nullptr, Headless},
    {"terminal", optional_argument, nullptr, Terminal},
    {"no-sound", no_argument, nullptr, NoSound},
    {"fullscreen", no_argument, nullptr, Fullscreen},
    {"script", required_argument, nullptr, Script},
    {"audio-log", required_argument, nullptr, AudioLog},
    {"data-dir", required_argument, nullptr, DataDir},
    {"scale", required_argument, nullptr, Scale},
    {nullptr, 0, nullptr, 0},
};

// The word names the option in full ("--scale" or "--scale=...").
bool spelledOut(std::string_view word, int option) {
    for (const struct option& o : kOptions) {
        if (o.val != option) continue;
        return word.substr(0, word.find('=')) == std::string("--") + o.name;
    }
    return false;
}

int missingValue(int option) {
    switch (option) {
    case Script:
        return usageError("--script needs a file");
    case AudioLog:
        return usageError("--audio-log needs a file");
    case DataDir:
        return usageError("--data-dir needs a folder");
    default:
        return usageError("--scale needs a number");
    }
}

// Reads the command line into `opt`. Gives the exit status when the program
// ends here: after --help or --version, or with a usage message.
std::optional<int> readOptions(int argc, char** argv, rw::FrontEndOptions& opt) {
    opterr = 0; // our messages instead of getopt's
    for (;;) {
        // A word the program does not take is named whole in its message.
        const int at = optind;
        // "-": words that are not options come back in turn, and are refused.
        int c = getopt_long(argc, argv, "-:", kOptions, nullptr);
        // In this mode getopt stops only at the end or at "--", which the
        // program takes no more than any other word it does not know.
        if (c == -1) {
            if (at < argc) return usageError(std::string("unknown option ") + argv[at]);
            break;
        }
        // getopt takes "--scr" for "--script"; names are written out here, so
        // that a later option can never make a shortened one ambiguous.
        const int option = c == ':' ? optopt : c;
        if (option >= Help && !spelledOut(argv[at], option)) c = '?';
        switch (c) {
        case Help:
            std::fputs(kUsage, stdout);
            return 0;
        case Version:
            std::puts("rotaword " ROTAWORD_VERSION_TAG);
            return 0;
        case Headless:
            opt.headless = true;
            break;
        case NoSound:
            opt.noSound = true;
            break;
        case Fullscreen:
            opt.fullscreen = true;
            break;
        case Script:
            opt.script = optarg;
            break;
        case AudioLog:
            opt.audioLog = optarg;
            break;
        case DataDir:
            opt.dataDir = optarg;
            break;
        case Terminal: {
            const std::string how = optarg ? optarg : "cells";
            if (how != "cells" && how != "sixel")
                return usageError(std::string("unknown option ") + argv[at]);
            opt.terminal = true;
            opt.sixel = how == "sixel";
            break;
        }
        case Scale: {
            char* end = nullptr;
            long v = std::strtol(optarg, &end, 10);
            if (!end || *end || v < 1 || v > 8) return usageError("--scale takes 1 to 8");
            opt.scale = static_cast<int>(v);
            break;
        }
        case ':':
            return missingValue(optopt);
        default:
            return usageError(std::string("unknown option ") + argv[at]);
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    rw::FrontEndOptions opt;
    if (std::optional<int> status = readOptions(argc, argv, opt)) return *status;
    if (opt.headless && opt.script.empty()) return usageError("--headless needs --script FILE");
    if (!opt.headless && (!opt.script.empty() || !opt.audioLog.empty()))
        return usageError("--script and --audio-log need --headless");
    if (opt.headless && opt.terminal)
        return usageError("--headless and --terminal exclude each other");
    // The interactive front ends play in the player's own data folder, made
    // and given the starter puzzles on the first start; a script keeps to
    // the current folder.
    if (opt.dataDir.empty() && !opt.headless) {
        std::optional<std::string> folder =
            rw::playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!folder) {
            std::fputs("rotaword: neither HOME nor XDG_DATA_HOME names a folder to play in; "
                       "use --data-dir DIR\n",
                       stderr);
            return kNoDataFolder;
        }
        std::string error = rw::prepareDataFolder(
            *folder, rw::starterPuzzles(rw::ownExecutable(), ROTAWORD_DATA_FROM_BIN));
        if (!error.empty()) {
            std::fprintf(stderr, "rotaword: %s\n", error.c_str());
            return kNoDataFolder;
        }
        opt.dataDir = *folder;
    }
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
