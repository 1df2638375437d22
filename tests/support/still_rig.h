#pragma once
// A machine and a game for benchmarks that only draw: a clock that never
// moves, a keyboard that stays empty and files in memory. And the game
// screen drawn as the set-up draws it, for them and for the tests.
#include "platform/machine.h"
#include "platform/memory_files.h"
#include "screen/game_screen.h"
#include "shell/game.h"
#include "wheel/palette.h"
#include "wheel/wheel.h"

namespace rw::test {

class StillHost : public Host {
  public:
    double clock() override { return 43200; }
    void idle(Machine&, double) override {}
    void sleep(Machine&, double) override {}
};

struct StillRig {
    StillHost host;
    MemoryFiles files;
    Machine machine{host, files};
    Game game{machine};
};

// The whole game screen as the set-up draws it: the wheel on page 1, then
// the frame.
inline void drawGameScreen(Game& game) {
    Display& d = game.m.display;
    d.setGraphicsMode();
    d.setActivePage(1);
    game.con.colour(2, 0);
    game.con.cls();
    applyPaletteRow(game, 1);
    Canvas c = game.canvas();
    drawWheel(c);
    game.drawn();
    game.con.colour(14, 0);
    drawFrame(game);
}

} // namespace rw::test
