/*
 * Tests the speaker's sound queue against an AudioSink that logs each event. enqueue adds a note
 * after whatever is already queued and returns when the queue will end. advance plays every note
 * that is due by the given time. A click empties the queue at once, and a beep waits for the
 * queued notes ahead of it.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rw {
namespace {

struct Log : AudioSink {
    std::vector<std::string> events;
    void started(double t, int hz, double s) override {
        // to_string prints six decimals, so cutting to five characters turns 1.5 into "1.500".
        events.push_back(std::to_string(t).substr(0, 5) + " tone " + std::to_string(hz) + " " +
                         std::to_string(s).substr(0, 5));
    }
    // A stop is logged only while a tone is sounding, so a stop with nothing playing leaves the
    // log unchanged.
    void stopped(double, bool sounding) override {
        if (sounding) events.push_back("stop");
    }
    void clicked(double) override { events.push_back("click"); }
    void beeped(double t) override { events.push_back(std::to_string(t).substr(0, 5) + " beep"); }
};

TEST(SpeakerTest, QueuedTonesPlayOneAfterAnother) {
    Speaker s;
    Log log;
    s.setSink(&log);
    // The returned end time is 1.0 + 0.5 = 1.5. The next note, though asked for at 1.0, starts at
    // 1.5 and ends at 1.75.
    EXPECT_DOUBLE_EQ(s.enqueue(1.0, 440, 0.5), 1.5);
    EXPECT_DOUBLE_EQ(s.enqueue(1.0, 0, 0.25), 1.75);
    // At 1.6 the second note, due at 1.5, has started, so the log holds two starts.
    s.advance(1.6);
    EXPECT_DOUBLE_EQ(s.drainTime(1.6), 1.75);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1], "1.500 tone 0 0.250");
}

TEST(SpeakerTest, AClickStopsEverythingAtOnce) {
    Speaker s;
    Log log;
    s.setSink(&log);
    s.enqueue(0, 1109, 0.06);
    s.enqueue(0, 1976, 0.06);
    s.click(0.01);
    s.advance(1.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"0.000 tone 1109 0.060", "stop", "click"}));
    // After the click nothing is queued, so the drain time is just the time asked about.
    EXPECT_DOUBLE_EQ(s.drainTime(0.5), 0.5);
}

TEST(SpeakerTest, TheBellWaitsBehindQueuedMusic) {
    Speaker s;
    Log log;
    s.setSink(&log);
    s.enqueue(0, 65, 0.5);
    s.enqueueBeep(0.1);
    s.advance(2);
    ASSERT_EQ(log.events.size(), 2u);
    // The beep sounds at 0.5, when the 0.5-second note ends, not at 0 when it was queued.
    EXPECT_EQ(log.events[1], "0.500 beep");
}

} // namespace
} // namespace rw
