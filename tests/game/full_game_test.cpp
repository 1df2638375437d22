// A whole game on the shipped puzzle file, played by the real program in the
// headless runner: five rounds solved at once, the standings, the top ten and
// the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Puzzle {
    std::string category;
    std::string phrase;
};

// Reads the shipped puzzle text in file order, so index i holds record i + 1. Empty lines, lines
// starting with '#' and lines with no tab are skipped. The text before the first tab is the
// category and everything after it is the phrase.
std::vector<Puzzle> shippedPuzzles() {
    std::ifstream in(ROTAWORD_PUZZLES_TXT);
    std::vector<Puzzle> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FullGameTest, FiveRoundsOnTheShippedPuzzlesToTheTopTenAndTheExit) {
    const auto puzzles = shippedPuzzles();
    ASSERT_GE(puzzles.size(), 400u);
    const fs::path dir = fs::path(ROTAWORD_BINARY_DIR) / "tests" / "full_game_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(ROTAWORD_BINARY_DIR) / "ROTAWORD.DAT", dir / "ROTAWORD.DAT");

    // Deal five records spread over the file: record k comes from the draw (k - 0.5) / N.
    const size_t n = puzzles.size();
    // Record numbers start at 1. With n = 400 they are 1, 100, 200, 300 and 400, so both the first
    // and the last record are dealt.
    const std::vector<size_t> records = {1, n / 4, n / 2, 3 * n / 4, n};
    std::ostringstream script;
    script << "key N N 1\ntype KIM\nkey Enter\nrandom";
    for (size_t k : records)
        script << ' ' << (static_cast<double>(k) - 0.5) / static_cast<double>(n);
    script << "\n";
    for (int round = 1; round <= 5; ++round) {
        // Record numbers start at 1 and the vector starts at 0, hence the - 1.
        const Puzzle& p = puzzles[records[static_cast<size_t>(round - 1)] - 1];
        // Each round waits for the menu and checks the round number on row 13. It then waits for
        // the puzzle's category, presses F3 and types the whole phrase. Every round must pay $200.
        script << "until \"[F6]: Quit\" within 30\n"
               << "expect 13 63 \" Round  " << round << " \"\n"
               << "until \"" << p.category << "\"\n"
               << "key F3\n"
               << "type \"" << p.phrase << "\"\n"
               << "key Enter\n"
               << "expect 22 1 \"Congratulations!! KIM You have won $ 200 \"\n"
               << "key Space\n";
    }
    // Five rounds at $200 each make the $1000 expected in the standings and in the top ten.
    script << "expect 5 15 \"After  5  rounds the standings are:\"\n"
           << "expect 13 1 \"   $1000\"\n"
           << "expect 16 1 \"KIM Wins!!!\"\n"
           << "key Space\n"
           << "expect 5 33 \"TOP TEN WHEELERS\"\n"
           << "expect 11 25 \"KIM                 \"\n"
           << "expect 11 55 \"  1000\"\n"
           << "expect 25 26 \"     Play again (y/n) ?     \"\n"
           << "key N\n"
           << "expect-exit 0\n";
    std::ofstream(dir / "game.script") << script.str();

    // Each path is wrapped in single quotes for the shell. Standard output and errors both go to
    // out.txt, which is shown if the exit status is not 0.
    const std::string command = "'" ROTAWORD_BINARY_DIR "/rotaword' --headless --data-dir '" +
                                dir.string() + "' --script '" + (dir / "game.script").string() +
                                "' > '" + (dir / "out.txt").string() + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    std::printf("a five-round game replayed in %.3f s of real time\n", real.count());
    ASSERT_EQ(status, 0) << readFile(dir / "out.txt");

    // The winner is ranked first in the new table and stored as the last winner.
    std::string champ = readFile(dir / "CHAMP.DAT");
    // CHAMP.DAT is read as 26-byte records. Record 1, at offset 0, is the top of the table. Record
    // 11, at offset 10 × 26 = 260, holds the last winner. The file needs at least 11 × 26 = 286
    // bytes.
    ASSERT_GE(champ.size(), 11u * 26u);
    EXPECT_EQ(champ.substr(0, 26), "KIM                   1000");
    EXPECT_EQ(champ.substr(10 * 26, 26), "KIM                   1000");
}

} // namespace
