#include <benchmark/benchmark.h>

#include "platform/memory_files.h"
#include "screen/game_screen.h"
#include "shell/game.h"
#include "wheel/palette.h"
#include "wheel/wheel.h"

namespace {

// A clock that never moves and a keyboard that stays empty: drawing needs neither.
class StillHost : public rw::Host {
  public:
    double clock() override { return 43200; }
    void idle(rw::Machine&, double) override {}
    void sleep(rw::Machine&, double) override {}
};

// The whole game screen as the set-up draws it: the wheel, then the frame.
void drawWholeGameScreen(benchmark::State& state) {
    StillHost host;
    rw::MemoryFiles files;
    rw::Machine machine{host, files};
    rw::Game game{machine};
    for (auto _ : state) {
        machine.display.setGraphicsMode();
        machine.display.setActivePage(1);
        game.con.colour(2, 0);
        game.con.cls();
        rw::applyPaletteRow(game, 1);
        rw::Canvas c = game.canvas();
        rw::drawWheel(c);
        game.drawn();
        game.con.colour(14, 0);
        rw::drawFrame(game);
        benchmark::DoNotOptimize(machine.display.page(1).px.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawWholeGameScreen)->Unit(benchmark::kMillisecond);

// The frame alone, on a page that already holds the wheel.
void drawFrameOverTheWheel(benchmark::State& state) {
    StillHost host;
    rw::MemoryFiles files;
    rw::Machine machine{host, files};
    rw::Game game{machine};
    machine.display.setGraphicsMode();
    machine.display.setActivePage(1);
    game.con.colour(2, 0);
    rw::Canvas c = game.canvas();
    rw::drawWheel(c);
    const rw::Page wheel = machine.display.page(1);
    for (auto _ : state) {
        machine.display.canvas().load(wheel);
        machine.display.setShownPage(0);
        game.con.colour(14, 0);
        rw::drawFrame(game);
        benchmark::DoNotOptimize(machine.display.page(1).px.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawFrameOverTheWheel)->Unit(benchmark::kMicrosecond);

} // namespace
