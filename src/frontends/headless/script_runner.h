#pragma once
// The headless front end: a virtual clock, a scripted keyboard, no window and
// no sound device. The script runs whenever the program polls the keyboard
// and finds it empty.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "frontends/headless/script.h"
#include "platform/machine.h"

namespace rw {

class ScriptRunner : public Host, public AudioSink {
  public:
    static constexpr double kStartClock_s = 43200;
    // Program time that passes at each empty poll while the script waits.
    static constexpr double kPollQuantum_s = 0.01;

    ScriptRunner(std::vector<ScriptLine> script, std::FILE* audioLog);

    double clock() override { return clock_; }
    void idle(Machine& m, double wakeIn) override;
    void sleep(Machine& m, double seconds) override;
    void stepped(Machine& m) override;

    // The status of a run stopped by its time limit.
    static constexpr int kOverTime = 4;
    // Ends the run with kOverTime once this much program time has passed
    // (for fuzzing, where a script may wait a day many times over).
    void setTimeLimit(double seconds) { timeLimit_ = seconds; }
    // Where failure reports and `screen` dumps go (standard error and output).
    void setOutputs(std::FILE* messages, std::FILE* screens) {
        messages_ = messages;
        screens_ = screens;
    }

    // The program has ended with this status: runs the rest of the script on
    // its last screen and gives the runner's exit status.
    int finish(Machine& m, int programStatus);
    // True when the script itself decided the outcome and ended the run.
    bool decided() const { return decided_; }

    // Audio log.
    void started(double time, int hz, double seconds) override;
    void stopped(double time, bool wasSounding) override;
    void clicked(double time) override;
    void beeped(double time) override;

  private:
    [[noreturn]] void decide(int status);
    void advance(Machine& m, double seconds);
    // Runs checks; returns false when the line fails.
    bool check(Machine& m, const ScriptLine& line, bool programEnded, int programStatus);
    // Runs a check and ends the run with status 1 when it fails.
    void runCheck(Machine& m, const ScriptLine& line, bool programEnded, int programStatus);
    [[noreturn]] void failLine(Machine& m, const ScriptLine& line, const std::string& why);
    void pressNext(Machine& m);
    std::vector<KeyAction> typeActions(Machine& m, const std::string& utf8);

    std::vector<ScriptLine> script_;
    size_t next_ = 0;
    double clock_ = kStartClock_s;
    std::FILE* audioLog_;

    std::deque<KeyAction> pendingKeys_; // pressed one by one, the program running between
    std::deque<KeyAction> stepKeys_;    // pressed after a number of step boundaries
    long stepsLeft_ = -1;
    bool waiting_ = false;
    double waitUntil_ = 0; // program time
    const ScriptLine* until_ = nullptr;
    double untilDeadline_ = 0;
    uint64_t untilSeen_ = 0; // display version last read for `until`
    bool decided_ = false;
    bool exitChecked_ = false; // an expect-exit accepted the program's status
    double timeLimit_ = -1;    // program seconds; none when negative
    std::FILE* messages_ = stderr;
    std::FILE* screens_ = stdout;
};

// Text visible anywhere on the shown screen.
bool screenShows(const Display& d, const std::string& utf8);
// The 25 rows of the shown screen as UTF-8, trailing blanks removed.
std::string screenDump(const Display& d);

} // namespace rw
