// What the window costs per frame, on a private X server: the screen taken
// from the display, scaled and handed to the server, as the host does it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

#include "frontends/front_ends.h"
#include "frontends/window/screen_view.h"
#include "support/still_rig.h"
#include "x_session.h"

namespace {

// One palette step of a turning wheel: all five wedge colours move on and
// the window shows it. Argument: the window's size in 640x480 steps.
void paletteStepInTheWindow(benchmark::State& state) {
    rw::test::StillRig rig;
    rw::Machine& machine = rig.machine;
    rw::Game& game = rig.game;
    rw::test::drawGameScreen(game);

    rw::FrontEndOptions opt;
    opt.scale = static_cast<int>(state.range(0));
    rw::ScreenView view(opt);
    view.show(machine.display.renderShownIndices(false), machine.display.shownColours());

    int row = 1;
    for (auto _ : state) {
        row = row % rw::kPaletteRows + 1;
        rw::applyPaletteRow(game, row);
        view.show(machine.display.renderShownIndices(false), machine.display.shownColours());
    }
}
BENCHMARK(paletteStepInTheWindow)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A new text screen, every cell changed: the cost of the largest change a
// key can bring. Argument: the window's size in 640x480 steps.
void newTextScreenInTheWindow(benchmark::State& state) {
    rw::test::StillRig rig;
    rw::Display& d = rig.machine.display;
    d.setTextMode();
    std::vector<uint8_t> screens[2];
    for (int k = 0; k < 2; ++k) {
        d.locate(1, 1);
        for (int i = 0; i < rw::kTextRows * rw::kTextCols - 1; ++i) {
            d.setColour((i / 7 + k) % 15 + 1, k);
            d.putChar(static_cast<uint8_t>('A' + (i * 7 + k) % 26));
        }
        screens[k] = d.renderShownIndices(false);
    }
    rw::FrontEndOptions opt;
    opt.scale = static_cast<int>(state.range(0));
    rw::ScreenView view(opt);
    int k = 0;
    for (auto _ : state) {
        view.show(screens[k], d.shownColours());
        k ^= 1;
    }
}
BENCHMARK(newTextScreenInTheWindow)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

// The benchmarks share one X server and one SDL session.
int main(int argc, char** argv) {
    rw::wtest::XServer server(2048, 1536);
    if (!server.ok()) {
        std::fprintf(stderr, "window_bench: no Xvfb\n");
        return 1;
    }
    SDL_setenv("DISPLAY", server.name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_bench: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
