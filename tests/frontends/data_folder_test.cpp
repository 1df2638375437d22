// The player's data folder: where it is, where the starter puzzles come
// from, and how a first start fills it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "frontends/data_folder.h"
#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder, and the helpers write and read whole files in binary mode
// so the contents compare byte for byte.
class DataFolderTest : public ::testing::Test {
  protected:
    // Parent folders are made first, so a test can place a file several levels deep in one call.
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Reads the whole file into a string; a missing file gives an empty string.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::ScratchFolder scratch_{"data_folder"};
    // Declared after scratch_ so that the scratch folder exists before its path is taken; swapping
    // these two members would read an unbuilt folder.
    const fs::path dir_ = scratch_.path();
};

// An absolute XDG_DATA_HOME wins; if it is unset, empty or relative, HOME/.local/share is used
// instead; with no usable absolute value in either, there is no folder. In every case the folder
// is "rotaword" under the chosen base.
TEST(PlayerDataFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> folder;
    } cases[] = {
        {"/data", "/home/ann", "/data/rotaword"},
        {nullptr, "/home/ann", "/home/ann/.local/share/rotaword"},
        {"", "/home/ann", "/home/ann/.local/share/rotaword"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/rotaword"},
        {"/data", nullptr, "/data/rotaword"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        // Null values print as "(unset)", so a failure shows which environment the case stood for.
        EXPECT_EQ(playerDataFolder(c.xdg, c.home), c.folder)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(DataFolderTest, StarterPuzzlesComeFromTheInstallThenFromBesideTheProgram) {
    // The path from the program's own folder to the installed share folder, tried before the
    // folder beside the program.
    const std::string fromBin = "../share/rotaword";
    // An installed tree: prefix/bin/rotaword and prefix/share/rotaword/ROTAWORD.DAT.
    write(dir_ / "prefix/bin/rotaword", "");
    // The program exists but no starter file does yet, so nothing is found.
    EXPECT_EQ(starterPuzzles((dir_ / "prefix/bin/rotaword").string(), fromBin), std::nullopt);
    write(dir_ / "prefix/share/rotaword/ROTAWORD.DAT", "installed");
    EXPECT_EQ(starterPuzzles((dir_ / "prefix/bin/rotaword").string(), fromBin),
              (dir_ / "prefix/share/rotaword/ROTAWORD.DAT").string());
    // A build folder: the file beside the program, unless an install is found first.
    write(dir_ / "build/rotaword", "");
    write(dir_ / "build/ROTAWORD.DAT", "built");
    // With no install beside it, the build folder's own ROTAWORD.DAT is taken.
    EXPECT_EQ(starterPuzzles((dir_ / "build/rotaword").string(), fromBin),
              (dir_ / "build/ROTAWORD.DAT").string());
    write(dir_ / "prefix/bin/ROTAWORD.DAT", "stray");
    // A stray file beside an installed program loses to the installed copy, which is looked for
    // first.
    EXPECT_EQ(starterPuzzles((dir_ / "prefix/bin/rotaword").string(), fromBin),
              (dir_ / "prefix/share/rotaword/ROTAWORD.DAT").string());
    // An empty program path gives no starter file.
    EXPECT_EQ(starterPuzzles("", fromBin), std::nullopt);
}

TEST_F(DataFolderTest, AFirstStartMakesTheFolderWithTheStarterPuzzles) {
    write(dir_ / "starter.dat", "starter puzzles");
    const fs::path folder = dir_ / "home/.local/share/rotaword";
    // An empty string means success; errors come back as text rather than exceptions.
    EXPECT_EQ(prepareDataFolder(folder.string(), (dir_ / "starter.dat").string()), "");
    EXPECT_EQ(read(folder / "ROTAWORD.DAT"), "starter puzzles");
    // Nothing else is left there: no temporary copy, no top ten before a game ends.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A first start killed while copying left its temporary file: the next start clears it.
    const fs::path again = dir_ / "again";
    // A leftover temporary copy with partial contents, named as an interrupted first start leaves
    // it.
    write(again / "ROTAWORD.DAT.tmp-4242-1", "starter puz");
    EXPECT_EQ(prepareDataFolder(again.string(), (dir_ / "starter.dat").string()), "");
    EXPECT_EQ(read(again / "ROTAWORD.DAT"), "starter puzzles");
    // One entry means the temporary file was removed and only the finished puzzle file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(again), fs::directory_iterator()), 1);
}

TEST_F(DataFolderTest, ThePlayersOwnPuzzlesAreNeverReplaced) {
    write(dir_ / "starter.dat", "starter puzzles");
    const fs::path folder = dir_ / "rotaword";
    write(folder / "ROTAWORD.DAT", "edited by the player");
    write(folder / "CHAMP.DAT", "top ten");
    // An existing puzzle file and top ten are left untouched even when a starter file is offered.
    EXPECT_EQ(prepareDataFolder(folder.string(), (dir_ / "starter.dat").string()), "");
    EXPECT_EQ(read(folder / "ROTAWORD.DAT"), "edited by the player");
    EXPECT_EQ(read(folder / "CHAMP.DAT"), "top ten");
}

TEST_F(DataFolderTest, WithoutStarterPuzzlesTheFolderIsMadeEmpty) {
    const fs::path folder = dir_ / "rotaword";
    // With no starter file the folder is still made, but no puzzle file is put in it.
    EXPECT_EQ(prepareDataFolder(folder.string(), std::nullopt), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "ROTAWORD.DAT"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeOrFilledIsReported) {
    write(dir_ / "starter.dat", "starter puzzles");
    write(dir_ / "file", "a file where the folder should be");
    // A regular file stands where a parent folder must go, so the folder cannot be created.
    std::string error = prepareDataFolder((dir_ / "file/rotaword").string(), std::nullopt);
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    // A starter that went missing: the folder stays without puzzles.
    error = prepareDataFolder((dir_ / "rotaword").string(), (dir_ / "gone.dat").string());
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
    // A failed copy leaves no puzzle file at all, not a partial one.
    EXPECT_FALSE(fs::exists(dir_ / "rotaword/ROTAWORD.DAT"));
}

} // namespace
} // namespace rw
