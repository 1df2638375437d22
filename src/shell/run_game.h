#pragma once
// The one run sequence of the program, shared by every front end.
#include "runtime/flow.h"

namespace rw {

class Machine;

// Runs the program on this machine from its entry to its end and gives its
// exit status. A host ends the run early by throwing ProgramEnded; a file or
// display failure leaves its message on the text screen and on standard
// error, with status 1.
int runGame(Machine& m);

// Runs entry points from `start` until one returns none; gives the exit status.
int runProgram(Game& g, Next start);

// The text screen a fatal error leaves: "rotaword: " and the message on row 2,
// as the set-up's own refusals show theirs.
void showFatalError(Machine& m, const char* message);

} // namespace rw
