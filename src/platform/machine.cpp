/*
 * Keeps a program clock that only moves forward, fed from the host's seconds-since-midnight clock
 * on every call that reads or waits, and keeps the speaker queue in step with it.
 */
#include "platform/machine.h"

#include <algorithm>
#include <cmath>

namespace rw {

void Machine::readClock() {
    double t = host_.clock();
    if (clock_ >= 0) {
        double d = t - clock_;
        // At 86399.5 then 0.3 the raw drop of 86399.2 becomes 0.8 s; small backward steps add
        // nothing.
        if (d < -kDay_s / 2) d += kDay_s; // past midnight
        if (d > 0) programTime_ += d;
    }
    clock_ = t;
    speaker.advance(programTime_);
}

double Machine::now() {
    readClock();
    return clock_;
}

double Machine::programTime() {
    readClock();
    return programTime_;
}

double Machine::elapsedSince(double start) {
    double d = std::fmod(now() - start, kDay_s);
    return d < 0 ? d + kDay_s : d;
}

void Machine::idle(double wakeIn) {
    host_.idle(*this, std::max(0.0, wakeIn));
    readClock();
}

void Machine::sleep(double seconds) {
    if (seconds > 0) host_.sleep(*this, seconds);
    readClock();
}

void Machine::drainSound() {
    double t = programTime();
    double end = speaker.drainTime(t);
    if (end > t) sleep(end - t);
}

} // namespace rw
