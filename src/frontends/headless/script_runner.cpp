/*
 * Runs a script against the emulated machine in virtual time. Each time the program polls an empty
 * keyboard, `idle` hands it the next queued key or one small step of time, or reads further script
 * lines: it queues keys, sets waits, the clock or random values, watches for text, and runs checks
 * on the shown screen. Every outcome the script decides (a failed check, the end of the script, or
 * the time limit) throws ProgramEnded from `decide`. Once the program ends by itself, `finish`
 * runs the remaining lines on its last screen and turns the result into the runner's exit status.
 */
#include "frontends/headless/script_runner.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "frontends/png.h"
#include "platform/cp437.h"
#include "runtime/text.h"

namespace rw {
namespace {

// The UTF-8 characters of a text, one string each.
std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The length comes from the lead byte alone: "é" starts with 0xC3, so it takes 2 bytes. A
        // sequence cut short at the end gives a shorter string, because substr stops at the end of
        // the text.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// One string per character, so 1-based column N is index N-1.
std::vector<std::string> rowCells(const Display& d, int row) {
    return utf8Chars(d.visibleRowUtf8(row));
}

// Why a check's place cannot be read, or nothing when it lies on the screen.
std::optional<std::string> offScreen(const ScriptLine& line) {
    // Text checks use 1-based rows and columns. Pixel checks are tested only against the width and
    // height.
    auto outside = [](double v, int hi) { return v < 1 || v > hi; };
    auto place = [&](const char* what, double v, int lo, int hi) {
        // The value is truncated for the message. For example, row 30 gives "row 30 is off the
        // screen (1-25)".
        return std::string(what) + " " + std::to_string(static_cast<long>(v)) +
               " is off the screen (" + std::to_string(lo) + "-" + std::to_string(hi) + ")";
    };
    switch (line.kind) {
    case ScriptLine::Expect:
    case ScriptLine::ExpectAttr:
        if (outside(line.numbers[0], kTextRows)) return place("row", line.numbers[0], 1, kTextRows);
        if (outside(line.numbers[1], kTextCols))
            return place("column", line.numbers[1], 1, kTextCols);
        return std::nullopt;
    case ScriptLine::ExpectPixel:
        if (line.numbers[0] >= kScreenWidth)
            return place("x", line.numbers[0], 0, kScreenWidth - 1);
        if (line.numbers[1] >= kScreenHeight)
            return place("y", line.numbers[1], 0, kScreenHeight - 1);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Each row is searched separately, so text that wraps across a row break is not found.
bool screenShows(const Display& d, const std::string& utf8) {
    for (int row = 1; row <= kTextRows; ++row)
        if (d.visibleRowUtf8(row).find(utf8) != std::string::npos) return true;
    return false;
}

std::string screenDump(const Display& d) {
    std::string out;
    for (int row = 1; row <= kTextRows; ++row)
        out += std::string(trimRight(d.visibleRowUtf8(row))) + "\n";
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> script, std::FILE* audioLog)
    : script_(std::move(script)), audioLog_(audioLog) {}

void ScriptRunner::advance(Machine& m, double seconds) {
    // The wall clock wraps modulo kDay_s, apart from program time. Only program time is held
    // against the limit, and a negative limit means none.
    clock_ = std::fmod(clock_ + seconds, kDay_s);
    const double now = m.programTime(); // read at every step, so midnight is counted
    if (timeLimit_ >= 0 && now > timeLimit_) {
        std::fprintf(messages_, "script: the run passed its limit of %.0f seconds\n", timeLimit_);
        decide(kOverTime);
    }
}

// Sleeping costs no real time; it only moves the virtual clock on.
void ScriptRunner::sleep(Machine& m, double seconds) {
    advance(m, seconds);
}

void ScriptRunner::stepped(Machine& m) {
    // -1 means no step keys are armed. From N, the keys go out at the (N+1)th call, after N calls
    // have counted down.
    if (stepsLeft_ < 0) return;
    if (stepsLeft_ > 0) {
        --stepsLeft_;
        return;
    }
    stepsLeft_ = -1;
    // Only Press actions are sent here; a CapsLock or NumLock toggle in this list is dropped.
    for (const KeyAction& k : stepKeys_) {
        if (k.kind == KeyAction::Press) m.keyboard.press(k.press);
    }
    stepKeys_.clear();
}

std::vector<KeyAction> ScriptRunner::typeActions(Machine& m, const std::string& utf8) {
    std::vector<KeyAction> out;
    std::string bytes = utf8ToCp437(utf8);
    // The lock and shift status is read once, so every character of the text is looked up against
    // the status at the start.
    uint8_t status = m.keyboard.status();
    for (char ch : bytes) {
        KeyAction a;
        if (auto key = Keyboard::keyFor(static_cast<uint8_t>(ch), status)) {
            a.press = *key;
        } else { // a character with no key of its own on this layout
            // Scan code 0 marks a press that carries only the character.
            a.press.scan = 0;
            a.press.hostChar = static_cast<uint8_t>(ch);
        }
        out.push_back(a);
    }
    return out;
}

void ScriptRunner::pressNext(Machine& m) {
    // Needs a non-empty queue; idle checks this before calling.
    KeyAction k = pendingKeys_.front();
    pendingKeys_.pop_front();
    switch (k.kind) {
    case KeyAction::ToggleCaps:
        // Toggles go through the same press path as any key, with fixed scan codes.
        m.keyboard.press(KeyPress{58});
        break;
    case KeyAction::ToggleNum:
        m.keyboard.press(KeyPress{69});
        break;
    case KeyAction::Press:
        m.keyboard.press(k.press);
        break;
    }
}

// The order of checks is pending keys, a running wait, a running until, then new lines. It returns
// after one key or one step of time so that the program runs in between. Lines that need no
// program time are handled one after another within the same call.
void ScriptRunner::idle(Machine& m, double /*wakeIn*/) {
    for (;;) {
        if (!pendingKeys_.empty()) {
            pressNext(m);
            return;
        }
        if (waiting_) {
            double now = m.programTime();
            // The 1e-9 margin keeps rounding from adding a needless tiny step. For example, a 0.05
            // s wait is reached in five steps of 0.01, the last one no longer than what remains.
            if (now + 1e-9 < waitUntil_) {
                advance(m, std::min(kPollQuantum_s, waitUntil_ - now));
                return;
            }
            waiting_ = false;
        }
        if (until_) {
            // The screen is read again only when something on it has changed.
            bool changed = m.display.version() != untilSeen_;
            untilSeen_ = m.display.version();
            if (changed && screenShows(m.display, until_->text)) {
                until_ = nullptr;
            } else if (m.programTime() > untilDeadline_) {
                failLine(m, *until_, "text did not appear");
            } else {
                advance(m, kPollQuantum_s);
                return;
            }
        }
        // decide throws, so the index below is never read past the end.
        if (next_ >= script_.size()) decide(0);
        const ScriptLine& line = script_[next_++];
        switch (line.kind) {
        case ScriptLine::Key:
            pendingKeys_.assign(line.keys.begin(), line.keys.end());
            break;
        case ScriptLine::KeyAfterSteps:
            stepKeys_.assign(line.keys.begin(), line.keys.end());
            stepsLeft_ = static_cast<long>(line.numbers[0]); // counted from the next run on
            break;
        case ScriptLine::Type: {
            auto acts = typeActions(m, line.text);
            pendingKeys_.assign(acts.begin(), acts.end());
            break;
        }
        case ScriptLine::Wait:
            waiting_ = true;
            // The wait counts from the program time when this line is read.
            waitUntil_ = m.programTime() + line.numbers[0];
            break;
        case ScriptLine::Clock:
            clock_ = std::fmod(line.numbers[0], kDay_s);
            m.programTime();
            break;
        case ScriptLine::Random:
            // Each value goes to the random source in script order.
            for (double v : line.numbers) m.random.dictate(v);
            break;
        case ScriptLine::Until:
            // Points into script_, which is not changed during a run, so the pointer stays valid.
            until_ = &line;
            untilSeen_ = 0;
            untilDeadline_ = m.programTime() + line.within;
            break;
        default:
            // Every other kind is a check, run on the spot with programEnded false, so an
            // expect-exit met here always fails.
            runCheck(m, line, false, 0);
            break;
        }
    }
}

bool ScriptRunner::check(Machine& m, const ScriptLine& line, bool programEnded, int programStatus) {
    const Display& d = m.display;
    auto in = [](double v, int lo, int hi) { return v >= lo && v <= hi; };
    switch (line.kind) {
    case ScriptLine::Until:
        return screenShows(d, line.text);
    case ScriptLine::Expect: {
        int row = static_cast<int>(line.numbers[0]);
        int col = static_cast<int>(line.numbers[1]);
        if (!in(row, 1, kTextRows) || !in(col, 1, kTextCols)) return false;
        auto cells = rowCells(d, row);
        auto want = utf8Chars(line.text);
        // For example, column 79 with three characters on an 80-cell row gives 78+3 = 81 > 80, so
        // the check fails without reading past the row.
        if (col - 1 + want.size() > cells.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (cells[static_cast<size_t>(col - 1) + i] != want[i]) return false;
        return true;
    }
    case ScriptLine::ExpectAttr: {
        int row = static_cast<int>(line.numbers[0]);
        int col = static_cast<int>(line.numbers[1]);
        if (!in(row, 1, kTextRows) || !in(col, 1, kTextCols)) return false;
        return d.visibleAttr(row, col) == static_cast<int>(line.numbers[2]);
    }
    case ScriptLine::ExpectPixel:
        return d.shownPixel(static_cast<int>(line.numbers[0]), static_cast<int>(line.numbers[1])) ==
               static_cast<int>(line.numbers[2]);
    case ScriptLine::ExpectColour: {
        int a = static_cast<int>(line.numbers[0]);
        // Only palette entries 0 to 15 can be checked.
        return in(a, 0, 15) &&
               d.palette()[static_cast<size_t>(a)] == static_cast<int>(line.numbers[1]);
    }
    case ScriptLine::Screen:
        std::fprintf(screens_, "--- screen at %.2f ---\n%s", m.programTime(),
                     screenDump(d).c_str());
        std::fflush(screens_);
        return true;
    case ScriptLine::Shot:
        writePng(line.text, kScreenWidth, kScreenHeight, d.renderShown(false));
        return true;
    case ScriptLine::ExpectExit:
        // Remembered so that finish accepts a nonzero status the script expected.
        exitChecked_ = programEnded && programStatus == static_cast<int>(line.numbers[0]);
        return exitChecked_;
    default:
        return true;
    }
}

void ScriptRunner::runCheck(Machine& m, const ScriptLine& line, bool programEnded,
                            int programStatus) {
    // The off-screen test comes first so the report gives the specific reason; both calls throw on
    // failure.
    if (auto why = offScreen(line)) failLine(m, line, *why);
    if (!check(m, line, programEnded, programStatus)) failLine(m, line, "check failed");
}

void ScriptRunner::failLine(Machine& m, const ScriptLine& line, const std::string& why) {
    std::fprintf(messages_, "script line %d: %s: %s\n", line.lineNumber, why.c_str(),
                 line.source.c_str());
    // The value actually found is shown only when the place is on the screen. The colour index is
    // masked to 15 so the palette read stays in range.
    bool onScreen = !offScreen(line);
    if (onScreen && line.kind == ScriptLine::ExpectAttr) {
        std::fprintf(messages_, "  (attribute there: %d)\n",
                     m.display.visibleAttr(static_cast<int>(line.numbers[0]),
                                           static_cast<int>(line.numbers[1])));
    } else if (onScreen && line.kind == ScriptLine::ExpectPixel) {
        std::fprintf(messages_, "  (pixel there: %d)\n",
                     m.display.shownPixel(static_cast<int>(line.numbers[0]),
                                          static_cast<int>(line.numbers[1])));
    } else if (line.kind == ScriptLine::ExpectColour) {
        std::fprintf(messages_, "  (colour there: %d)\n",
                     m.display.palette()[static_cast<size_t>(line.numbers[0]) & 15]);
    }
    std::fprintf(messages_, "--- screen at %.2f ---\n%s", m.programTime(),
                 screenDump(m.display).c_str());
    decide(1);
}

void ScriptRunner::decide(int status) {
    // Set before the throw, so whoever catches ProgramEnded can ask decided().
    decided_ = true;
    throw ProgramEnded{status};
}

// A pending until gets one last look at the screen, and leftover queued keys give status 3.
// Remaining input lines give 3, lines for time and randomness are skipped, and checks run against
// the real exit status. A failure thrown by failLine is caught and its status returned.
int ScriptRunner::finish(Machine& m, int programStatus) {
    try {
        if (until_ && !screenShows(m.display, until_->text))
            failLine(m, *until_, "text did not appear");
        until_ = nullptr;
        if (!pendingKeys_.empty()) {
            std::fprintf(messages_, "script: keys left after the program ended\n");
            return 3;
        }
        while (next_ < script_.size()) {
            const ScriptLine& line = script_[next_++];
            switch (line.kind) {
            case ScriptLine::Key:
            case ScriptLine::KeyAfterSteps:
            case ScriptLine::Type:
                std::fprintf(messages_, "script line %d: the program has already ended: %s\n",
                             line.lineNumber, line.source.c_str());
                return 3;
            case ScriptLine::Wait:
            case ScriptLine::Clock:
            case ScriptLine::Random:
                break;
            default:
                runCheck(m, line, true, programStatus);
            }
        }
    } catch (const ProgramEnded& f) {
        return f.status;
    }
    // A program that failed by itself fails the run, unless the script
    // expected that status.
    if (programStatus != 0 && !exitChecked_) {
        std::fprintf(messages_, "script: the program ended with status %d\n", programStatus);
        return 1;
    }
    return 0;
}

void ScriptRunner::started(double time, int hz, double seconds) {
    // Each event is one line: program time to four decimals, then the event.
    if (audioLog_) std::fprintf(audioLog_, "%.4f tone %d %.4f\n", time, hz, seconds);
}

void ScriptRunner::stopped(double time, bool wasSounding) {
    // A stop is logged only when a tone was actually sounding.
    if (audioLog_ && wasSounding) std::fprintf(audioLog_, "%.4f stop\n", time);
}

void ScriptRunner::clicked(double time) {
    if (audioLog_) std::fprintf(audioLog_, "%.4f click\n", time);
}

void ScriptRunner::beeped(double time) {
    if (audioLog_) std::fprintf(audioLog_, "%.4f beep\n", time);
}

} // namespace rw
