// The machine's file services, on disk and in memory: the same contract for
// both, and every step of an operation can be made to fail.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_files.h"
#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
std::string text(const std::vector<uint8_t>& b) {
    return {b.begin(), b.end()};
}

// The real-disk store in a scratch folder. stored sorts the names because directory order is not
// fixed.
struct OnDisk {
    test::ScratchFolder dir{"files"};
    FolderFiles files{dir.path().string()};
    std::vector<std::string> stored() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the full path on disk, which is how error messages name a file. The in-memory store
    // names a file by its bare name.
    std::string where(const std::string& name) const { return (dir.path() / name).string(); }
};

struct InMemory {
    MemoryFiles files;
    std::vector<std::string> stored() const { return files.names(); }
    std::string where(const std::string& name) const { return name; }
};

// Every TYPED_TEST below runs once per store. store is declared before files, so the reference
// binds to an object that is already built.
template <typename Store> class FilesTest : public ::testing::Test {
  protected:
    Store store;
    Files& files = store.files;
};

using Stores = ::testing::Types<OnDisk, InMemory>;
TYPED_TEST_SUITE(FilesTest, Stores);

TYPED_TEST(FilesTest, OpenCreatesAnEmptyFileThatGrowsWithNulGaps) {
    Files& f = this->files;
    EXPECT_FALSE(f.exists("A.DAT"));
    EXPECT_TRUE(f.readAll("A.DAT").empty());
    EXPECT_TRUE(this->store.stored().empty()) << "reading a missing file creates nothing";

    auto file = f.open("A.DAT");
    EXPECT_TRUE(f.exists("A.DAT"));
    EXPECT_EQ(file->length(), 0);
    // Writing 2 bytes at offset 4 of an empty file fills bytes 0 to 3 with NUL and gives length 6.
    // Reading 8 bytes pads past the end with NUL up to the length asked for.
    file->write(4, bytes("AB"));
    EXPECT_EQ(file->length(), 6);
    EXPECT_EQ(text(file->read(0, 8)), std::string(4, '\0') + "AB" + std::string(2, '\0'));
    // The write covers bytes 0 to 2 only, so the NUL at byte 3 and "AB" remain.
    file->write(0, bytes("xyz"));
    EXPECT_EQ(text(f.readAll("A.DAT")), std::string("xyz\0AB", 6));

    file->truncate(2);
    EXPECT_EQ(text(f.readAll("A.DAT")), "xy");
    // Truncating to a larger size extends the file with NUL bytes: 2 bytes become 4.
    file->truncate(4);
    EXPECT_EQ(text(f.readAll("A.DAT")), std::string("xy\0\0", 4));
    EXPECT_EQ(this->store.stored(), std::vector<std::string>{"A.DAT"});
}

TYPED_TEST(FilesTest, ReplaceLeavesTheWholeNewContentAndNothingElse) {
    Files& f = this->files;
    f.replace("T.DAT", bytes("first"));
    EXPECT_EQ(text(f.readAll("T.DAT")), "first");

    auto held = f.open("T.DAT");
    // The file is replaced while an earlier handle is still open on it.
    f.replace("T.DAT", bytes("second, longer"));
    EXPECT_EQ(text(f.readAll("T.DAT")), "second, longer");
    // An open file goes on reading what it held, as on disk.
    EXPECT_EQ(text(held->read(0, held->length())), "first");
    EXPECT_EQ(this->store.stored(), std::vector<std::string>{"T.DAT"});
}

TYPED_TEST(FilesTest, AFailureAtAnyStepOfAReplacementLeavesTheOldContent) {
    struct Case {
        FileStep step;
        const char* message; // after "cannot "
        const char* names;   // the name the step is about
    };
    // The steps of a replacement, in order: create the temporary file, write it, sync it, rename
    // it over the target. Only the rename error names the target itself, and it reads "replace".
    const Case cases[] = {
        {FileStep::Create, "create ", "T.DAT.tmp"},
        {FileStep::Write, "write ", "T.DAT.tmp"},
        {FileStep::Sync, "sync ", "T.DAT.tmp"},
        {FileStep::Rename, "replace ", "T.DAT"},
    };
    Files& f = this->files;
    f.replace("T.DAT", bytes("old"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        std::vector<std::pair<FileStep, std::string>> steps;
        // Records every step with its file name and fails only the chosen step, with ENOSPC.
        f.setStepHook([&](FileStep step, const std::string& name) {
            steps.emplace_back(step, name);
            return step == c.step ? ENOSPC : 0;
        });
        try {
            f.replace("T.DAT", bytes("new content"));
            ADD_FAILURE() << "the replacement went through";
        } catch (const FatalError& e) {
            // On disk a temporary file's name ends in a part of its own run.
            const std::string what = e.what(),
                              head =
                                  std::string("cannot ") + c.message + this->store.where(c.names),
                              tail = std::string(": ") + std::strerror(ENOSPC);
            // Only the start and the end of the message are compared, so text between the path and
            // the error can vary.
            EXPECT_EQ(what.substr(0, head.size()), head) << what;
            EXPECT_EQ(what.substr(what.size() - tail.size()), tail) << what;
        }
        f.setStepHook(nullptr);
        ASSERT_FALSE(steps.empty());
        // The failing step is the last one recorded, so nothing runs after a failure.
        EXPECT_EQ(steps.back(), std::make_pair(c.step, std::string(c.names)));
        EXPECT_EQ(text(f.readAll("T.DAT")), "old");
        // Even after a failed create, write, sync or rename, only the target remains.
        EXPECT_EQ(this->store.stored(), std::vector<std::string>{"T.DAT"});
    }
}

TYPED_TEST(FilesTest, AFailedStepInPlaceChangesNothingAndNamesTheFile) {
    Files& f = this->files;
    auto file = f.open("P.DAT");
    file->write(0, bytes("kept"));
    // Each of write, truncate and read is refused with EIO in turn. The file must keep "kept" each
    // time.
    for (FileStep refused : {FileStep::Write, FileStep::Truncate, FileStep::Read}) {
        SCOPED_TRACE(static_cast<int>(refused));
        f.setStepHook([&](FileStep step, const std::string&) { return step == refused ? EIO : 0; });
        EXPECT_THROW(
            {
                if (refused == FileStep::Write) file->write(0, bytes("lost"));
                if (refused == FileStep::Truncate) file->truncate(1);
                if (refused == FileStep::Read) file->read(0, 4);
            },
            FatalError);
        f.setStepHook(nullptr);
        EXPECT_EQ(text(f.readAll("P.DAT")), "kept");
    }
    // A refused Open must give the exact message with the full path and must not leave a new file.
    f.setStepHook(
        [](FileStep step, const std::string&) { return step == FileStep::Open ? EACCES : 0; });
    try {
        f.open("Q.DAT");
        ADD_FAILURE() << "opened";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot open " + this->store.where("Q.DAT") + ": " + std::strerror(EACCES));
    }
    EXPECT_FALSE(f.exists("Q.DAT"));
}

TEST(FolderFilesTest, NamesFilesBelowTheFolderAsGiven) {
    // The folder and the name are joined with one '/'. An empty folder gives the bare name, and a
    // trailing slash is not doubled.
    EXPECT_EQ(FolderFiles().where("ROTAWORD.DAT"), "ROTAWORD.DAT");
    EXPECT_EQ(FolderFiles("games").where("ROTAWORD.DAT"), "games/ROTAWORD.DAT");
    EXPECT_EQ(FolderFiles("games/").where("CHAMP.DAT"), "games/CHAMP.DAT");
    EXPECT_EQ(FolderFiles("/").where("CHAMP.DAT"), "/CHAMP.DAT");
}

TEST(FolderFilesTest, OnlyARegularFileExistsAndAMissingFolderFailsEveryChange) {
    test::ScratchFolder dir{"files"};
    FolderFiles files(dir.path().string());
    // A directory with the file's name does not count as existing, and opening it fails.
    fs::create_directory(dir.path() / "CHAMP.DAT");
    EXPECT_FALSE(files.exists("CHAMP.DAT"));
    EXPECT_THROW(files.open("CHAMP.DAT"), FatalError);

    FolderFiles nowhere((dir.path() / "gone").string());
    EXPECT_FALSE(nowhere.exists("CHAMP.DAT"));
    EXPECT_THROW(nowhere.open("CHAMP.DAT"), FatalError);
    EXPECT_THROW(nowhere.replace("CHAMP.DAT", bytes("x")), FatalError);
    // Failed changes never create the missing folder.
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

} // namespace
} // namespace rw
