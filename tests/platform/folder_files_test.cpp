// The folder store as other programs and odd files meet it: links, modes,
// leftovers of a killed run, read-only files, things that are not files, and
// a second program changing the same files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdlib.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"
#include "runtime/text.h"
#include "store/puzzle_file.h"
#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Wraps a scratch folder. at gives the full path of a name in it, and write and read go straight
// to disk, outside the store.
class FolderStoreTest : public ::testing::Test {
  protected:
    std::string at(const std::string& name) const { return scratch_.at(name); }
    void write(const std::string& name, const std::string& content) const {
        scratch_.write(name, content);
    }
    std::string read(const std::string& name) const { return scratch_.read(name); }
    test::ScratchFolder scratch_{"rw_folder"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(FolderStoreTest, AReplacedLinkStaysALinkAndAFileKeepsItsMode) {
    fs::create_directory(at("real"));
    write("real/CHAMP.DAT", "old");
    ::chmod(at("real/CHAMP.DAT").c_str(), 0640);
    fs::create_symlink("real/CHAMP.DAT", at("CHAMP.DAT"));
    FolderFiles files(dir_.string());
    // The replacement goes through a link that points into real/.
    files.replace("CHAMP.DAT", bytes("new"));
    EXPECT_TRUE(fs::is_symlink(at("CHAMP.DAT")));
    EXPECT_EQ(read("real/CHAMP.DAT"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(at("real/CHAMP.DAT").c_str(), &st), 0);
    // The replaced file keeps mode 0640, with no bits lost or added.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // real/ holds one entry, so no temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(at("real")), fs::directory_iterator()), 1);
}

TEST_F(FolderStoreTest, TemporaryFilesOfAKilledRunAreNeverDataAndAreCleanedUp) {
    write("ROTAWORD.DAT", std::string(60, 'A'));
    // Records are 60 bytes, so the 60-byte data file holds one puzzle. A count of 1 shows that
    // neither the 120-byte ".tmp" file nor the other leftover was read as data.
    write("ROTAWORD.DAT.tmp", std::string(120, 'X'));
    write("ROTAWORD.DAT.tmp-4242-1", std::string(30, 'Y'));
    FolderFiles files(dir_.string());
    PuzzleFile p;
    p.openPuzzleFile(files, kPuzzleFileName, PuzzleFile::Access::Read);
    EXPECT_EQ(p.puzzleCount(), 1);
    p.closePuzzleFile();
    // A replacement removes both kinds of leftover, so only the data file remains.
    files.replace("ROTAWORD.DAT", bytes(std::string(60, 'B')));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"ROTAWORD.DAT"});
}

TEST_F(FolderStoreTest, AReadOnlyFileIsReadButNeverReplacedOrOpenedToBeWritten) {
    write("CHAMP.DAT", "table");
    ::chmod(at("CHAMP.DAT").c_str(), 0444);
    FolderFiles files(dir_.string());
    // Reading a read-only file succeeds.
    EXPECT_EQ(files.readAll("CHAMP.DAT"), bytes("table"));
    const std::function<void()> writes[] = {
        [&] { files.replace("CHAMP.DAT", bytes("new")); },
        [&] { files.open("CHAMP.DAT")->write(0, bytes("new")); },
    };
    for (const auto& change : writes) {
        try {
            change();
            ADD_FAILURE() << "a read-only file was written";
        } catch (const FatalError& e) {
            // Each refused write must name the file and give the system's text for EACCES.
            EXPECT_NE(std::string(e.what()).find("CHAMP.DAT: Permission denied"), std::string::npos)
                << e.what();
        }
    }
    // The content is still the original after both refusals.
    EXPECT_EQ(read("CHAMP.DAT"), "table");
}

TEST_F(FolderStoreTest, WhatIsNotAFileIsNamedAndNeverOpenedOrCreated) {
    fs::create_directory(at("FOLDER.DAT"));
    // A named pipe. Opening it for reading would block, which is why the store must refuse it
    // before opening.
    ASSERT_EQ(::mkfifo(at("PIPE.DAT").c_str(), 0644), 0);
    // A relative link to a path that does not exist.
    fs::create_symlink("nowhere/MISSING.DAT", at("LINK.DAT"));
    FolderFiles files(dir_.string());
    struct Case {
        const char* name;
        FileKind kind;
        const char* message;
    } cases[] = {
        {"FOLDER.DAT", FileKind::Folder, "FOLDER.DAT is a folder, not a file"},
        {"PIPE.DAT", FileKind::Other, "PIPE.DAT is not a regular file"},
        {"LINK.DAT", FileKind::DanglingLink, "LINK.DAT is a link to a missing file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.kind(c.name), c.kind) << c.name;
        // None of the three counts as an existing file.
        EXPECT_FALSE(files.exists(c.name)) << c.name;
        for (bool forWriting : {false, true}) {
            try {
                if (forWriting)
                    files.open(c.name);
                else
                    files.openForReading(c.name); // a pipe must not hang here
                ADD_FAILURE() << c.name << " opened";
            } catch (const FatalError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
        }
    }
    // Opening the dangling link for writing must not create its missing target folder.
    EXPECT_FALSE(fs::exists(at("nowhere")));
    EXPECT_EQ(files.kind("NONE.DAT"), FileKind::Missing);
}

// Two editors on one folder: each adds a puzzle; both are kept, because each
// change reads the file afresh under the lock.
TEST_F(FolderStoreTest, TwoWritersNeverLoseAnAddedPuzzle) {
    // An empty file holds zero puzzles.
    write("ROTAWORD.DAT", "");
    FolderFiles one(dir_.string()), two(dir_.string());
    PuzzleFile a, b;
    // Both editors open the file before either one adds, so b's view is out of date when it
    // appends.
    a.openPuzzleFile(one);
    b.openPuzzleFile(two);
    ASSERT_TRUE(a.appendPuzzle("THING", "FROM THE FIRST"));
    ASSERT_TRUE(b.appendPuzzle("THING", "FROM THE SECOND"));
    // Each record is 60 bytes: the category fitted to 20 characters and the phrase fitted to 40.
    // They appear in the order the appends happened, with neither one overwritten.
    EXPECT_EQ(read("ROTAWORD.DAT"), fitToWidth("THING", 20) + fitToWidth("FROM THE FIRST", 40) +
                                        fitToWidth("THING", 20) +
                                        fitToWidth("FROM THE SECOND", 40));
    // After its own append, b counts both records, including the one a wrote.
    EXPECT_EQ(b.puzzleCount(), 2);
}

TEST_F(FolderStoreTest, ASecondWriterWaitsForTheLockThenGivesUpClearly) {
    write("CHAMP.DAT", "old");
    FolderFiles holder(dir_.string()), other(dir_.string());
    {
        // Released while the other waits: its change goes through.
        auto lock = std::make_unique<Files::Lock>(holder, "CHAMP.DAT");
        // Drops the holder's lock after 300 ms while other.replace is waiting. The replacement
        // only succeeds if the store waits longer than that.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            lock.reset();
        });
        other.replace("CHAMP.DAT", bytes("second"));
        release.join();
        EXPECT_EQ(read("CHAMP.DAT"), "second");
    }
    // From here on the lock stays held, so the next replacement can only wait and give up.
    Files::Lock held(holder, "CHAMP.DAT");
    const auto start = std::chrono::steady_clock::now();
    try {
        other.replace("CHAMP.DAT", bytes("third"));
        ADD_FAILURE() << "replaced under another's lock";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("another program is changing the files"),
                  std::string::npos)
            << e.what();
    }
    // The give-up must come only after about the full wait, allowing 10% slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::duration<double>(FolderFiles::kLockWait_s * 0.9));
    EXPECT_EQ(read("CHAMP.DAT"), "second");
}

// Two programs that reach one file through different links change the same
// file: each must hold the lock of the folder that really holds it, whichever
// way the other came.
TEST_F(FolderStoreTest, WritersThroughDifferentLinksToOneFileExcludeEachOther) {
    // alias is a directory link to real. The files of one, two and three are reached only through
    // links.
    fs::create_directory(at("real"));
    fs::create_directory_symlink("real", at("alias"));
    for (const char* game : {"one", "two", "three"}) fs::create_directory(at(game));
    const char* const folders[] = {"real", "one", "two", "three"};
    // For each file name: real/ holds the file, one/ links to it relatively, two/ links to one's
    // link, and three/ uses an absolute path through alias.
    for (const std::string name : {"CHAMP.DAT", "ROTAWORD.DAT"}) {
        write("real/" + name, "old");
        fs::create_symlink("../real/" + name, at("one/" + name));
        fs::create_symlink("../one/" + name, at("two/" + name)); // a link to a link
        // By its full path, through a folder that is itself a link.
        fs::create_symlink(at("alias/" + name), at("three/" + name));
        // Each of the four folders holds the lock in turn while the other three try to write. That
        // makes 4 × 3 = 12 refused tries per file and 24 in all.
        for (const char* holding : folders) {
            FolderFiles holder(at(holding));
            Files::Lock held(holder, name);
            for (const char* other : folders) {
                if (std::string(other) == holding) continue;
                FolderFiles writer(at(other));
                // A wait of 0 makes a refusal immediate instead of waiting the full lock time on
                // each of the 24 tries.
                writer.setLockWait(0); // one try: the lock is held throughout
                try {
                    writer.replace(name, bytes("new"));
                    ADD_FAILURE() << name << " replaced from " << other << " while locked from "
                                  << holding;
                } catch (const FatalError& e) {
                    EXPECT_NE(std::string(e.what()).find("another program is changing the files"),
                              std::string::npos)
                        << e.what();
                }
            }
        }
        // Every try was refused, so real/ still holds "old".
        EXPECT_EQ(read("real/" + name), "old");
    }
    // Unlocked, each replaces the one file and its links stay links.
    for (const char* folder : {"one", "two", "three"}) {
        FolderFiles writer(at(folder));
        // Each folder writes its own name, so the check shows which write reached the one real
        // file.
        writer.replace("CHAMP.DAT", bytes(folder));
        EXPECT_EQ(read("real/CHAMP.DAT"), folder);
        // After the replacement the entry in each folder is still a link, not a new file.
        EXPECT_TRUE(fs::is_symlink(at(std::string(folder) + "/CHAMP.DAT")));
    }
}

} // namespace
} // namespace rw
