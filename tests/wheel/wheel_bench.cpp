/*
 * Times drawing the whole wheel onto a page cleared to 0 on every iteration; DoNotOptimize and
 * ClobberMemory keep the pixel writes from being optimised away.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "wheel/wheel.h"

namespace {

void drawWheelOnFreshPage(benchmark::State& state) {
    auto page = std::make_unique<rw::Page>();
    for (auto _ : state) {
        page->fill(0);
        rw::Pen pen;
        rw::Canvas c{rw::PageCanvas(*page, 2), pen};
        rw::drawWheel(c);
        benchmark::DoNotOptimize(page->px.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawWheelOnFreshPage)->Unit(benchmark::kMillisecond);

} // namespace
