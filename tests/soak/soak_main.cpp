// Soak: session after session of random keys through the instructions, the
// editor and games, in one process, until the time is up. Prints the resident
// memory after the first session and at the end; fails when it has grown by
// more than a bound (the program keeps nothing from one run to the next).
//   rotaword_soak SECONDS PUZZLES.DAT [MAX_GROWTH_MB]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "frontends/headless/script.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory_files.h"
#include "shell/run_game.h"

namespace {

// Resident memory in kB, from the kernel's account of this process.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

// Presses random keys whenever the program polls; now and then lets 16
// seconds pass so that letter prompts run out. Ends the run after `presses`.
class MonkeyHost : public rw::Host {
  public:
    MonkeyHost(unsigned seed, int presses) : rng_(seed), left_(presses) {}
    double clock() override { return clock_; }
    void idle(rw::Machine& m, double /*wakeIn*/) override {
        if (waitLeft_ > 0) {
            waitLeft_ -= 0.01;
            clock_ += 0.01;
            return;
        }
        if (left_-- <= 0) throw rw::ProgramEnded{0};
        static const char* kKeys[] = {
            "A",  "E",     "T",     "S",         "R",     "L",    "Y",   "Shift+Y", "1",   "2",
            "3",  "4",     "5",     "6",         "0",     "F1",   "F2",  "F3",      "F4",  "F5",
            "F6", "Up",    "Down",  "PgUp",      "PgDn",  "Home", "End", "KP8",     "KP2", "Esc",
            "N",  "Enter", "Enter", "Backspace", "Space", ",",    "\"",  "-",       "'"};
        std::uniform_int_distribution<size_t> pick(0, std::size(kKeys) - 1);
        if (auto k = rw::parseKeyName(kKeys[pick(rng_)]); k && k->kind == rw::KeyAction::Press)
            m.keyboard.press(k->press);
        if (std::uniform_int_distribution<int>(0, 19)(rng_) == 0) waitLeft_ = 16;
        clock_ += 0.01;
    }
    void sleep(rw::Machine&, double seconds) override { clock_ += seconds; }

  private:
    std::mt19937 rng_;
    int left_;
    double clock_ = 43200;
    double waitLeft_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rotaword_soak SECONDS PUZZLES.DAT [MAX_GROWTH_MB]\n");
        return 64;
    }
    const double seconds = std::atof(argv[1]);
    std::ifstream in(argv[2], std::ios::binary);
    const std::string puzzles{std::istreambuf_iterator<char>(in), {}};
    if (puzzles.empty()) {
        std::fprintf(stderr, "rotaword_soak: no puzzles in %s\n", argv[2]);
        return 2;
    }
    const long maxGrowthKb = (argc > 3 ? std::atol(argv[3]) : 32) * 1024;

    const auto start = std::chrono::steady_clock::now();
    long firstKb = -1;
    unsigned seed = 0;
    long presses = 0;
    while (seed == 0 ||
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               seconds) {
        ++seed;
        rw::MemoryFiles files;
        files.put("ROTAWORD.DAT", puzzles);
        MonkeyHost host(seed, 2000);
        rw::Machine m(host, files);
        rw::runGame(m);
        presses += 2000;
        if (seed == 1) {
            firstKb = residentKb();
            std::printf("soak: resident memory after the first session: %ld kB\n", firstKb);
        }
    }
    const long lastKb = residentKb();
    std::printf("soak: %u sessions, %ld keys; resident memory at the end: %ld kB (%+ld kB)\n", seed,
                presses, lastKb, lastKb - firstKb);
    if (lastKb - firstKb > maxGrowthKb) {
        std::fprintf(stderr, "soak: memory grew by more than %ld kB\n", maxGrowthKb);
        return 1;
    }
    return 0;
}
