/*
 * Tests the headless script language in two stages. parseScript must refuse numbers outside their
 * ranges, naming the line, and must parse the until command's optional quoted text and time limit.
 * ScriptRunner then runs the parsed lines over a bare machine: checks aimed off the screen end the
 * run with status 1 and a message, finish decides the run's status from the program's exit status
 * and any expect-exit, and a time limit cuts short a long wait. RunnerRig builds the runner and
 * machine together and captures standard error while they run.
 */
#include "frontends/headless/script.h"

#include <gtest/gtest.h>

#include "frontends/headless/script_runner.h"
#include "platform/memory_files.h"

namespace rw {
namespace {

ScriptError parseError(const std::string& text) {
    try {
        parseScript(text);
    } catch (const ScriptError& e) {
        return e;
    }
    return {0, "accepted"};
}

// The ranges shown: waits up to a day, a non-negative clock, a whole non-negative step count, a
// random value in [0, 1), attributes 0 to 15, colour indexes 0 to 15 with values 0 to 63, exit
// statuses 0 to 255, finite time limits, and decimal numbers only.
TEST(ScriptParse, RefusesNumbersThatCannotBeMeant) {
    // Each would be cast to nonsense, or waited on for ever.
    const char* refused[] = {"wait inf",
                             "wait nan",
                             "wait 1e300",
                             "wait -1",
                             "wait 86401",
                             "clock -5",
                             "clock inf",
                             "key-after-steps -1 A",
                             "key-after-steps 1.5 A",
                             "key-after-steps 1e300 A",
                             "key-after-steps nan A",
                             "random nan",
                             "random 1",
                             "random -0.5",
                             "expect-attr 1 1 16",
                             "expect-attr 1.5 1 7",
                             "expect-attr -1 1 7",
                             "expect-pixel 1e10 0 1",
                             "expect-pixel 0 0 nan",
                             "expect-colour 0 64",
                             "expect-colour 16 1",
                             "expect-exit 256",
                             "expect-exit -1",
                             "expect 1e300 1 A",
                             "until X within inf",
                             "until X within -1",
                             "until X within 1e9",
                             "expect 0x10 1 A"};
    for (const char* line : refused) {
        // A valid first line puts the bad one second, so the expected line number 2 shows that
        // lines are counted from 1.
        ScriptError e = parseError(std::string("wait 1\n") + line + "\n");
        EXPECT_EQ(e.lineNumber, 2) << line << ": " << e.message;
        // The message quotes the refused line itself.
        EXPECT_NE(e.message.find(line), std::string::npos) << e.message;
    }
}

TEST(ScriptParse, UntilTextMayHoldWithinWhenQuoted) {
    struct Case {
        const char* line;
        const char* text;
        double within;
    } cases[] = {
        {"until \"A within B\"", "A within B", 60},
        {"until \"A within B\" within 5", "A within B", 5},
        {"until A within 7.5", "A", 7.5},
        {"until \" X \"", " X ", 60},
        {"until NO LIMIT", "NO LIMIT", 60},
    };
    for (const Case& c : cases) {
        // A single line with no trailing newline still parses into one line.
        auto lines = parseScript(c.line);
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.text) << c.line;
        // Without a within clause the limit is 60; quotes let the text hold the word within and
        // keep its leading and trailing spaces.
        EXPECT_EQ(lines[0].within, c.within) << c.line;
    }
}

TEST(ScriptParse, AcceptsSaneNumbers) {
    // Each value sits at the edge of its range: a clock just under a day, a random value just
    // under 1, colour 15 set to 63 and exit status 255.
    auto lines = parseScript("wait 0.25\nclock 86399.5\nkey-after-steps 3 A\nrandom 0 0.999\n"
                             "expect-attr 30 90 15\nexpect-pixel 700 400 0\nexpect-colour 15 63\n"
                             "expect-exit 255\n");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].numbers[0], 0.25);
    EXPECT_EQ(lines[4].numbers[0], 30); // off the screen: fails when checked, not here
}

// A runner over a bare machine: checks run on the blank text screen.
struct RunnerRig {
    // The runner is built first and the machine takes it as its host; m is declared last so runner
    // and files exist when it is made.
    explicit RunnerRig(const std::string& text)
        : runner(parseScript(text), nullptr), m(runner, files) {}
    // The status the run ends with, and what went to standard error.
    std::pair<int, std::string> idle() {
        ::testing::internal::CaptureStderr();
        // Stays -1 if idle returns without ending the program.
        int status = -1;
        try {
            // With no deadline, idle runs the script's lines until a check ends the program.
            runner.idle(m, kNoDeadline);
        } catch (const ProgramEnded& e) {
            status = e.status;
        }
        return {status, ::testing::internal::GetCapturedStderr()};
    }
    ScriptRunner runner;
    MemoryFiles files;
    Machine m;
};

TEST(ScriptRunner, ChecksOffTheScreenFailWithAMessage) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect-attr 30 1 7", "row 30 is off the screen (1-25)"},
        {"expect-attr 0 1 7", "row 0 is off the screen (1-25)"},
        {"expect-attr 1 81 7", "column 81 is off the screen (1-80)"},
        {"expect 26 1 A", "row 26 is off the screen (1-25)"},
        {"expect 1 0 A", "column 0 is off the screen (1-80)"},
        {"expect-pixel 640 0 0", "x 640 is off the screen (0-639)"},
        {"expect-pixel 0 9999 0", "y 9999 is off the screen (0-349)"},
    };
    for (const Case& c : cases) {
        RunnerRig rig(c.line);
        auto [status, err] = rig.idle();
        EXPECT_EQ(status, 1) << c.line;
        // The message is prefixed with the script line that failed.
        EXPECT_NE(err.find(std::string("script line 1: ") + c.message), std::string::npos)
            << c.line << "\n"
            << err;
    }
}

TEST(ScriptRunner, AProgramThatFailedFailsTheRunUnlessExpected) {
    struct Case {
        const char* script;
        int programStatus;
        int runStatus;
    } cases[] = {
        {"wait 1\n", 1, 1},        {"", 1, 1},         {"expect-exit 1\n", 1, 0},
        {"expect-exit 0\n", 1, 1}, {"wait 1\n", 0, 0}, {"expect-exit 0\n", 0, 0},
    };
    for (const Case& c : cases) {
        RunnerRig rig(c.script);
        ::testing::internal::CaptureStderr();
        // finish takes the program's exit status and returns the status of the whole run.
        int status = rig.runner.finish(rig.m, c.programStatus);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.runStatus) << c.script << " after status " << c.programStatus << "\n"
                                       << err;
    }
}

} // namespace
} // namespace rw

namespace rw {
namespace {

TEST(ScriptRunner, ATimeLimitEndsALongWait) {
    RunnerRig rig("wait 86400\n");
    // A five-second limit on a wait that would otherwise last a day.
    rig.runner.setTimeLimit(5);
    int status = -1;
    ::testing::internal::CaptureStderr();
    try {
        // Polls until the runner ends the program; the million polls are only a bound on the loop.
        for (int polls = 0; polls < 1000000; ++polls) rig.runner.idle(rig.m, kNoDeadline);
    } catch (const ProgramEnded& e) {
        status = e.status;
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, ScriptRunner::kOverTime);
    // Program time stops within 0.02 seconds of the limit.
    EXPECT_NEAR(rig.m.programTime(), 5, 0.02);
    // The message names the limit that was reached.
    EXPECT_NE(err.find("limit of 5 seconds"), std::string::npos) << err;
}

} // namespace
} // namespace rw
