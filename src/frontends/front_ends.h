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
};

// Runs the game driven by a script; gives the runner's exit status.
int runHeadless(const FrontEndOptions& opt);
// Runs the game in a window; gives the program's exit status.
int runWindow(const FrontEndOptions& opt);

} // namespace rw
