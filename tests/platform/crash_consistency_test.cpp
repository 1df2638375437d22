// Every operation that changes a file, broken at each of its file steps in
// turn (the store's fault hook fails the step as the system would): the file
// afterwards holds its old content or its new one, never anything else, and
// no temporary file is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdlib.h>

#include "frontends/data_folder.h"
#include "platform/files.h"
#include "puzzles/puzzle_tool.h"
#include "store/puzzle_file.h"
#include "support/scratch_folder.h"
#include "topten/champ_file.h"
#include "topten/top_ten.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// One file-changing action under test. Its name labels failures, file names the single file whose
// content is checked, and run performs the change on whatever Files it is given.
struct Operation {
    const char* name;
    const char* file; // the file it changes
    std::function<void(Files&)> run;
    bool makesTheFile = false; // the file is missing before
};

// Builds puzzle-file content from count records with encodePuzzleRecord. Each record has category
// THING and a numbered phrase, so every record differs.
std::string puzzles(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        auto r = encodePuzzleRecord("THING", "PHRASE NUMBER " + std::to_string(n));
        out.append(r.begin(), r.end());
    }
    return out;
}

class CrashConsistency : public ::testing::Test {
  protected:
    // Both inputs go to the aside folder, which lay never wipes, so they are still there for every
    // rerun.
    void SetUp() override {
        // What the tool imports and what a first start copies, outside the folder.
        asideFolder_.write("more.txt", "PLACE\tPARIS\nTHING\tA SPOON\n");
        asideFolder_.write("starter.dat", puzzles(7));
    }

    // The folder as each run starts: five puzzles and a short top-ten file.
    void lay(const Operation& op) {
        // Every entry is removed first, so a temporary file left by an earlier run cannot hide or
        // fake a leftover.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        std::ofstream(dir_ / kPuzzleFileName, std::ios::binary) << puzzles(5);
        // Three whole records of 'C' followed by four extra bytes "TAIL". This gives the top-ten
        // file a length that is not a multiple of the record size.
        std::ofstream(dir_ / kChampFileName, std::ios::binary)
            << std::string(3 * kChampRecordSize, 'C') << "TAIL";
        // Operations that create their file start without it, so "before" is nullopt.
        if (op.makesTheFile) fs::remove(dir_ / op.file);
    }
    // The content; nothing for a missing file.
    std::optional<std::string> read(const char* name) const {
        if (!fs::exists(dir_ / name)) return std::nullopt;
        return folder_.read(name);
    }

    // Members start in declaration order, so both scratch folders exist before dir_ and aside_
    // take their paths from them.
    test::ScratchFolder folder_{"rw_crash"}, asideFolder_{"rw_crash"};
    const fs::path dir_ = folder_.path();
    const fs::path aside_ = asideFolder_.path();
};

// First each operation runs once with a hook that only counts file steps. Then it runs again from
// the same layout once per step, with exactly that step failing with EIO. A clean run of 4 steps
// therefore gives 4 broken runs.
TEST_F(CrashConsistency, EveryStepOfEveryChangeLeavesTheOldOrTheNewFile) {
    const std::vector<Operation> operations = {
        {"top-ten update", kChampFileName, [](Files& f) { offerWinner(f, "WINNER", 5000); }},
        {"clear top ten", kChampFileName, [](Files& f) { writeClearedChampFile(f); }},
        {"add a puzzle", kPuzzleFileName,
         [](Files& f) {
             PuzzleFile p;
             p.openPuzzleFile(f);
             p.appendPuzzle("PLACE", "A NEW ONE");
         }},
        {"edit a puzzle", kPuzzleFileName,
         [](Files& f) {
             PuzzleFile p;
             p.openPuzzleFile(f);
             p.writePuzzle(2, "PLACE", "CHANGED");
         }},
        {"delete a puzzle", kPuzzleFileName,
         [](Files& f) {
             PuzzleFile p;
             p.openPuzzleFile(f);
             p.removePuzzle(2);
         }},
        {"import", kPuzzleFileName,
         [](Files& f) {
             std::istringstream text("PLACE\tPARIS\nTHING\tA SPOON\n");
             std::ostringstream out, err;
             importPuzzles(text, "more.txt", f, kPuzzleFileName, out, err);
         }},
        {"import into a new file", kPuzzleFileName,
         [](Files& f) {
             std::istringstream text("PLACE\tPARIS\nTHING\tA SPOON\n");
             std::ostringstream out, err;
             importPuzzles(text, "more.txt", f, kPuzzleFileName, out, err);
         },
         true},
        {"first start's copy of the starter puzzles", kPuzzleFileName,
         [this](Files& f) { copyStarterPuzzles(f, (aside_ / "starter.dat").string()); }, true},
    };
    for (const Operation& op : operations) {
        lay(op);
        const std::optional<std::string> before = read(op.file);
        int steps = 0;
        {
            // The store lives only inside this block, so its files are closed before the result is
            // read.
            FolderFiles files(dir_.string());
            files.setStepHook([&](FileStep, const std::string&) {
                ++steps;
                return 0;
            });
            op.run(files);
        }
        const std::optional<std::string> after = read(op.file);
        // Without a real change, "old or new" would pass trivially, so the operation must alter
        // its file.
        ASSERT_NE(after, before) << op.name << " changed nothing";
        ASSERT_GT(steps, 0) << op.name;
        for (int broken = 1; broken <= steps; ++broken) {
            lay(op);
            FolderFiles files(dir_.string());
            int step = 0;
            files.setStepHook(
                [&](FileStep, const std::string&) { return ++step == broken ? EIO : 0; });
            // Every injected failure must come out as FatalError, not as a silently partial
            // change.
            EXPECT_THROW(op.run(files), FatalError) << op.name << ", step " << broken;
            const std::optional<std::string> now = read(op.file);
            EXPECT_TRUE(now == before || now == after)
                << op.name << " broken at step " << broken << " of " << steps << " left "
                << (now ? std::to_string(now->size()) + " bytes" : "no file");
            // Only the two data files may remain. Any temporary name left behind fails the run.
            for (const auto& e : fs::directory_iterator(dir_)) {
                std::string entry = e.path().filename().string();
                EXPECT_TRUE(entry == kPuzzleFileName || entry == kChampFileName)
                    << op.name << " broken at step " << broken << " left " << entry;
            }
        }
    }
}

} // namespace
} // namespace rw
