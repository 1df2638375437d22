#include <benchmark/benchmark.h>

#include "support/still_rig.h"

namespace {

// The whole game screen as the set-up draws it: the wheel, then the frame.
void drawWholeGameScreen(benchmark::State& state) {
    rw::test::StillRig rig;
    rw::Machine& machine = rig.machine;
    for (auto _ : state) {
        rw::test::drawGameScreen(rig.game);
        benchmark::DoNotOptimize(machine.display.page(1).px.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawWholeGameScreen)->Unit(benchmark::kMillisecond);

// The frame alone, on a page that already holds the wheel.
void drawFrameOverTheWheel(benchmark::State& state) {
    rw::test::StillRig rig;
    rw::Machine& machine = rig.machine;
    rw::Game& game = rig.game;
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
