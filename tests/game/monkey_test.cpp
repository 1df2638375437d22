// Random keys never crash the program: long runs of pressed keys, from a
// fixed seed, through the instructions, the editor and game after game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string randomScript(unsigned seed, int presses) {
    static const char* kKeys[] = {
        "A",   "E",   "T",     "S",         "R",     "L",    "Y",    "Shift+Y", "1",
        "2",   "3",   "4",     "6",         "0",     "F1",   "F2",   "F3",      "F4",
        "F5",  "F6",  "Up",    "Down",      "PgUp",  "PgDn", "Home", "End",     "KP8",
        "KP2", "Esc", "Enter", "Backspace", "Space", ",",    "\"",   "-",       "'"};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, std::size(kKeys) - 1);
    std::uniform_int_distribution<int> pause(0, 9);
    std::ostringstream s;
    for (int i = 0; i < presses; ++i) {
        s << "key " << kKeys[pick(rng)] << "\n";
        if (pause(rng) == 0) s << "wait 16\n"; // lets letter prompts run out now and then
    }
    return s.str();
}

TEST(MonkeyTest, RandomKeysNeverCrashTheProgram) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const fs::path dir =
            fs::path(ROTAWORD_BINARY_DIR) / "tests" / ("monkey_run_" + std::to_string(seed));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(ROTAWORD_BINARY_DIR) / "ROTAWORD.DAT", dir / "ROTAWORD.DAT");
        std::ofstream(dir / "keys.script") << randomScript(seed, 3000);
        const std::string command = "'" ROTAWORD_BINARY_DIR "/rotaword' --headless --data-dir '" +
                                    dir.string() + "' --script '" + (dir / "keys.script").string() +
                                    "' > '" + (dir / "out.txt").string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "seed " << seed;
        // No key here ends the program (no N, no 5), so the keys run out with
        // the program still going: the runner ends it with status 0.
        EXPECT_EQ(WEXITSTATUS(raw), 0) << "seed " << seed;
    }
}

} // namespace
