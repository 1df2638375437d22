#pragma once
// A host for unit tests that drive game operations directly: a virtual clock
// and a queue of key presses. When the program idles with no key left, the
// test has asked for more than it scripted: the run stops with OutOfKeys.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory_files.h"
#include "shell/game.h"

namespace rw::test {

struct OutOfKeys {};

class TestHost : public Host {
  public:
    double clockValue = 43200;
    std::deque<KeyPress> keys;
    // Program time that passes at each empty poll.
    double pollQuantum = 0.01;
    // Idle polls allowed with no key queued before the run stops (lets pauses run out).
    int patience = 100000;

    double clock() override { return clockValue; }
    void idle(Machine& m, double /*wakeIn*/) override {
        if (!keys.empty()) {
            m.keyboard.press(keys.front());
            keys.pop_front();
            return;
        }
        if (--patience < 0) throw OutOfKeys{};
        clockValue += pollQuantum;
    }
    void sleep(Machine&, double seconds) override { clockValue += seconds; }

    void pressKey(uint8_t scanCode, bool grey = false) {
        KeyPress k;
        k.scan = scanCode;
        k.grey = grey;
        keys.push_back(k);
    }
    // Presses for each character, as typed with Caps Lock on.
    void type(const std::string& text) {
        for (char ch : text) {
            if (auto k = Keyboard::keyFor(static_cast<uint8_t>(ch), kStatusCapsLock))
                keys.push_back(*k);
        }
    }
};

// A host that waits as a front end should: each idle lets the time pass
// that the program asked for (its deadline, at most `longestWait`), and notes
// what it was told.
class DeadlineHost : public TestHost {
  public:
    double longestWait = kNoDeadline;
    struct Wait {
        double clock;  // when the program idled
        double wakeIn; // the deadline it gave
        uint64_t version;
    };
    std::vector<Wait> waits;

    void idle(Machine& m, double wakeIn) override {
        waits.push_back({clockValue, wakeIn, m.display.version()});
        const double wait = std::min(wakeIn, longestWait);
        if (!keys.empty() || wait == kNoDeadline) {
            TestHost::idle(m, wakeIn);
            return;
        }
        clockValue += wait;
    }
};

// A machine and a game on a TestHost, its files in memory.
// Caps Lock is forced on, as during the whole run of the program.
template <class H = TestHost> struct Rig {
    H host;
    MemoryFiles files;
    Machine machine{host, files};
    Game game{machine};
    Rig() { machine.keyboard.setStatus(kStatusCapsLock); }
};
using TestRig = Rig<>;

} // namespace rw::test
