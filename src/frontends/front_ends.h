#pragma once
// The front ends that carry the emulated PC to the host.
#include <string>

namespace rw {

struct FrontEndOptions {
    bool headless = false;
    std::string script;
    std::string audioLog;
    bool fullscreen = false;
    int scale = 0; // 0: fit the desktop
    bool terminal = false;
    bool sixel = false;   // the graphics screen as a sixel picture, where the terminal can
    bool noSound = false; // no sound device (the terminal's bell still rings)
    // The folder of ROTAWORD.DAT and CHAMP.DAT; empty for the current one.
    std::string dataDir;
};

// Runs the game driven by a script; gives the runner's exit status.
int runHeadless(const FrontEndOptions& opt);
// Runs the game in a window; gives the program's exit status.
int runWindow(const FrontEndOptions& opt);
// True when a window can be opened here (a display answers).
bool windowCanOpen();
// Runs the game in the terminal on standard input and output.
int runTerminal(const FrontEndOptions& opt);

} // namespace rw
