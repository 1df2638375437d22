#include "shell/run_game.h"

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "runtime/text.h"
#include "shell/game.h"
#include "shell/shell_places.h"
#include "shell/startup.h"

namespace rw {

int runProgram(Game& g, Next start) {
    runFlow(g, start);
    if (g.exitStatus == 0 && g.topTenUnsaved) {
        std::fprintf(stderr, "rotaword: the top ten could not be saved\n");
        return 1;
    }
    return g.exitStatus;
}

namespace {

// A program that ends in failure leaves its reason on the text screen; it goes
// to standard error too, for whoever started the program from a shell.
void echoTextScreen(const Display& d) {
    if (d.mode() != VideoMode::Text) return;
    for (int row = 1; row <= kTextRows; ++row) {
        const std::string line(trimRight(d.visibleRowUtf8(row)));
        if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace

int runGame(Machine& m) {
    int status = 0;
    {
        Game g(m);
        try {
            status = runProgram(g, go(programEntry));
        } catch (const ProgramEnded& e) {
            return e.status;
        } catch (const FatalError& e) {
            showFatalError(m, e.what());
            status = 1;
        }
    }
    if (status != 0) echoTextScreen(m.display);
    return status;
}

void showFatalError(Machine& m, const char* message) {
    Display& d = m.display;
    d.setTextMode();
    d.setColour(7, 0);
    d.locate(kFatalErrorRow, kFatalErrorCol);
    for (char ch : utf8ToCp437(std::string("rotaword: ") + message))
        d.putChar(static_cast<uint8_t>(ch));
    d.locate(kFatalErrorCursorRow, kFatalErrorCol);
}

} // namespace rw
