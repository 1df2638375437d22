#include "frontends/real_time_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace rw {

namespace {
// While the program computes without polling, input is still looked at this
// often (from the step boundaries).
constexpr double kStepPumpInterval_s = 0.05;
// What was taken this recently need not be looked for again.
constexpr double kFreshPump_s = 0.001;
} // namespace

double RealTimeHost::clock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    std::tm local{};
    localtime_r(&whole, &local);
    double s = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return std::fmod(s + kDay_s, kDay_s);
}

double RealTimeHost::monotonic() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool RealTimeHost::pump(Machine& m) {
    const double now = monotonic();
    lastPump_ = now;
    return takeInput(m, now);
}

void RealTimeHost::idle(Machine& m, double wakeIn) {
    // A poll straight after a wait has nothing new to take.
    const bool pressed = monotonic() - lastPump_ > kFreshPump_s && pump(m);
    const double now = monotonic();
    // The program waits: what it drew is shown at once.
    present(m, now);
    if (pressed || wakeIn <= 0) return;
    waitForInput(m, std::min(wakeIn, nextDueIn(m, now)));
}

void RealTimeHost::sleep(Machine& m, double seconds) {
    const double end = monotonic() + seconds;
    for (;;) {
        pump(m);
        const double now = monotonic();
        present(m, now);
        if (now >= end) return;
        waitForInput(m, std::min(end - now, nextDueIn(m, now)));
    }
}

void RealTimeHost::stepped(Machine& m) {
    if (++steps_ % 256 != 0) return;
    const double now = monotonic();
    if (now - lastPump_ < kStepPumpInterval_s) return;
    pump(m);
    presentWhileComputing(m, now);
}

} // namespace rw
