/*
 * Plays queued tones back to back: each starts when the previous one ends or now, whichever is
 * later, and advance reports starts to the sink and drops finished tones, within 1e-9 s.
 */
#include "platform/speaker.h"

#include <algorithm>

namespace rw {

double Speaker::enqueue(double now, int hz, double seconds) {
    return queueBehind(now, hz, seconds, false);
}

double Speaker::enqueueBeep(double now) {
    return queueBehind(now, kBeep_hz, kBeep_s, true);
}

double Speaker::queueBehind(double now, int hz, double seconds, bool beep) {
    advance(now);
    // With the queue ending at 5.0 and now 4.0, a 0.5 s tone runs 5.0 to 5.5; at now 6.0 it starts
    // at once.
    double start = std::max(now, end_);
    end_ = start + seconds;
    queue_.push_back(Entry{start, hz, seconds, beep, false});
    if (sink_) sink_->queued(hz, seconds);
    // A tone due at once starts here, so the sink hears started before this returns.
    advance(now);
    return end_;
}

void Speaker::stop(double now) {
    advance(now);
    // Only the front tone can have started.
    bool sounding = !queue_.empty() && queue_.front().started;
    queue_.clear();
    end_ = now;
    if (sink_) sink_->stopped(now, sounding);
}

void Speaker::click(double now) {
    stop(now);
    if (sink_) sink_->clicked(now);
}

void Speaker::advance(double now) {
    while (!queue_.empty()) {
        Entry& e = queue_.front();
        if (!e.started) {
            if (e.start > now + 1e-9) break;
            e.started = true;
            if (sink_) {
                if (e.beep)
                    sink_->beeped(e.start);
                else
                    sink_->started(e.start, e.hz, e.seconds);
            }
        }
        if (e.start + e.seconds > now + 1e-9) break;
        queue_.pop_front();
    }
}

double Speaker::drainTime(double now) const {
    return std::max(now, end_);
}

} // namespace rw
