#pragma once
// The two ways a run ends before the program reaches its own end.
#include <stdexcept>

namespace rw {

// A file or display failure: the program ends with this message and status 1.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by a host to end the run from any wait (the window closed, a script
// decided the outcome); unwinds the whole game to runGame.
struct ProgramEnded {
    int status;
};

} // namespace rw
