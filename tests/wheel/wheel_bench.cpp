#include <benchmark/benchmark.h>

#include <memory>

#include "wheel/wheel.h"

namespace {

void drawWheelOnFreshPage(benchmark::State& state) {
    auto page = std::make_unique<rw::Page>();
    for (auto _ : state) {
        page->fill(0);
        rw::Pen pen;
        int foreground = 2;
        rw::Canvas c{*page, pen, foreground};
        rw::drawWheel(c);
        benchmark::DoNotOptimize(page->px.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawWheelOnFreshPage)->Unit(benchmark::kMillisecond);

} // namespace
