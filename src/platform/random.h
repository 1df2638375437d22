#pragma once
// The program's uniform random generator, seeded from the clock. A script can
// dictate the next draws.
#include <cstdint>
#include <deque>

namespace rw {

class Random {
  public:
    void seed(double clockSeconds);
    // Uniform in [0, 1).
    double next();
    void dictate(double value) { dictated_.push_back(value); }

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::deque<double> dictated_;
};

} // namespace rw
