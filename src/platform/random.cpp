#include "platform/random.h"

#include <cmath>

namespace rw {

void Random::seed(double clockSeconds) {
    // Hundredths of a second are the resolution of the clock the seed comes from.
    auto hundredths = static_cast<uint64_t>(std::llround(clockSeconds * 100.0));
    state_ = hundredths * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

double Random::next() {
    if (!dictated_.empty()) {
        double v = dictated_.front();
        dictated_.pop_front();
        return v;
    }
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace rw
