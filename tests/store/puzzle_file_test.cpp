/*
 * Tests PuzzleFile against a real file in a scratch folder. Each puzzle is a 60-byte record: a
 * 20-byte category, then a 40-byte phrase, each padded with blanks or cut by fitToWidth.
 * openPuzzleFile must run first; it creates a missing file and takes the count from the file
 * length. Append, write, find and remove then work on records numbered from 1. Bad record numbers,
 * an unopenable folder and a count beyond kMaxPuzzles throw FatalError.
 */
#include "runtime/text.h"
#include "store/puzzle_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

class PuzzleFileTest : public ::testing::Test {
  protected:
    // Reads the file directly, bypassing PuzzleFile, to see exactly what it wrote.
    std::string bytesOnDisk() const { return scratch_.read(kPuzzleFileName); }
    // Opens the file through FolderFiles and truncates it, so a case can make a file of any
    // length, growing or shrinking one left by an earlier case.
    void makeFileOfLength(int64_t length) const { files_->open(kPuzzleFileName)->truncate(length); }
    void open(PuzzleFile& file) const { file.openPuzzleFile(*files_); }
    // One letter for each number keeps phrases distinct for i up to 25.
    static std::string phraseOf(int i) { return "PHRASE NUMBER " + std::string(1, char('A' + i)); }
    // Appends puzzles 1..count, puzzle i having category "CAT i" and phraseOf(i).
    void fill(PuzzleFile& file, int count) const {
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(file.appendPuzzle("CAT " + std::to_string(i), phraseOf(i)));
    }

    // Declared first, so the folder exists when dir_, path_ and files_ are initialized from it. It
    // is also destroyed last, after files_, when the folder is removed.
    test::ScratchFolder scratch_{"puzzle_file"};
    const fs::path dir_ = scratch_.path();
    const std::string path_ = scratch_.at(kPuzzleFileName);
    std::unique_ptr<FolderFiles> files_ = std::make_unique<FolderFiles>(dir_.string());
};

TEST_F(PuzzleFileTest, MissingFileIsCreatedEmptyAndFirstAppendIsRecordOne) {
    PuzzleFile file;
    open(file);
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(file.puzzleCount(), 0);
    EXPECT_EQ(file.findPhrase("ANYTHING"), std::nullopt);

    ASSERT_TRUE(file.appendPuzzle("PLACE", "PARIS"));
    EXPECT_EQ(file.puzzleCount(), 1);
    // The first record sits at offset 0, category then phrase, with nothing else in the file.
    EXPECT_EQ(bytesOnDisk(), fitToWidth("PLACE", 20) + fitToWidth("PARIS", 40));
}

// The count is length / 60 rounded to nearest, with halves to even. 30 is 0.5 and gives 0, 90 is
// 1.5 and gives 2, 150 is 2.5 and gives 2, and 210 is 3.5 and gives 4. 31 is 0.52 and rounds up to
// 1.
TEST_F(PuzzleFileTest, CountRoundsLengthToNearestWithHalvesToEven) {
    struct Case {
        int64_t length;
        int count;
    };
    for (Case c : {Case{0, 0},
                   {29, 0},
                   {30, 0},
                   {31, 1},
                   {60, 1},
                   {89, 1},
                   {90, 2},
                   {119, 2},
                   {150, 2},
                   {210, 4},
                   {600, 10}}) {
        makeFileOfLength(c.length);
        PuzzleFile file;
        open(file);
        EXPECT_EQ(file.puzzleCount(), c.count) << "length " << c.length;
    }
}

// The 45-character phrase is cut to 40, and writing record 2 after one append extends the file to
// 120 bytes.
TEST_F(PuzzleFileTest, FieldsArePaddedWithBlanksOrCut) {
    PuzzleFile file;
    open(file);
    std::string longPhrase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQR"; // 45 characters
    ASSERT_TRUE(file.appendPuzzle("CAT", longPhrase));
    file.writePuzzle(2, "A CATEGORY LONGER THAN TWENTY", "HI");

    std::string disk = bytesOnDisk();
    ASSERT_EQ(disk.size(), 120u);
    EXPECT_EQ(disk.substr(0, 20), "CAT" + std::string(17, ' '));
    EXPECT_EQ(disk.substr(20, 40), longPhrase.substr(0, 40));
    EXPECT_EQ(disk.substr(60, 20), "A CATEGORY LONGER TH");
    EXPECT_EQ(disk.substr(80, 40), "HI" + std::string(38, ' '));

    // readPuzzle returns each field as stored, padding included.
    PuzzleRecord read = file.readPuzzle(1);
    EXPECT_EQ(read.category, "CAT" + std::string(17, ' '));
    EXPECT_EQ(read.phrase, longPhrase.substr(0, 40));
}

TEST_F(PuzzleFileTest, WriteReplacesOneRecordAndLeavesTheCountAlone) {
    PuzzleFile file;
    open(file);
    fill(file, 3);
    file.writePuzzle(2, "EDITED", "NEW TEXT");
    EXPECT_EQ(file.puzzleCount(), 3);
    EXPECT_EQ(file.readPuzzle(2).phrase, fitToWidth("NEW TEXT", 40));
    EXPECT_EQ(file.readPuzzle(1).phrase, fitToWidth(phraseOf(1), 40));
    EXPECT_EQ(file.readPuzzle(3).phrase, fitToWidth(phraseOf(3), 40));

    // Past the last record the file grows but the count does not.
    file.writePuzzle(4, "EXTRA", "BEYOND");
    // The count comes from open and appends, so writePuzzle(4) extends the file to 4 × 60 = 240
    // bytes without raising the count.
    EXPECT_EQ(file.puzzleCount(), 3);
    EXPECT_EQ(bytesOnDisk().size(), 240u);
}

// Matching is case-sensitive and compares the whole padded 40-byte phrase. "ABC" finds record 3,
// not its duplicate at 4, and not "ABCD" at 2.
TEST_F(PuzzleFileTest, FindPhraseMatchesTheWholeFieldExactlyAndReturnsTheLowestNumber) {
    PuzzleFile file;
    open(file);
    ASSERT_TRUE(file.appendPuzzle("SMALL", "abc"));
    ASSERT_TRUE(file.appendPuzzle("LONGER", "ABCD"));
    ASSERT_TRUE(file.appendPuzzle("FIRST", "ABC"));
    ASSERT_TRUE(file.appendPuzzle("SECOND COPY", "ABC"));
    std::string forty(40, 'Q');
    ASSERT_TRUE(file.appendPuzzle("FULL", forty));

    EXPECT_EQ(file.findPhrase("ABC"), 3);
    EXPECT_EQ(file.findPhrase("abc"), 1);
    EXPECT_EQ(file.findPhrase("AB"), std::nullopt);
    EXPECT_EQ(file.findPhrase("ABC "), 3); // the key is padded, so trailing blanks don't matter
    EXPECT_EQ(file.findPhrase(" ABC"), std::nullopt);
    EXPECT_EQ(file.findPhrase(forty + "MORE"), 5);    // the key is cut to 40
    EXPECT_EQ(file.findPhrase("FULL"), std::nullopt); // categories are not searched
}

// Removing record 3 of 10 copies record 10 (bytes 540 to 599) to offset 120 and cuts the file to 9
// × 60 = 540 bytes. The records on either side are untouched.
TEST_F(PuzzleFileTest, RemovingMovesTheLastRecordIntoTheGap) {
    PuzzleFile file;
    open(file);
    fill(file, 10);
    std::string before = bytesOnDisk();

    file.removePuzzle(3);
    EXPECT_EQ(file.puzzleCount(), 9);
    std::string after = bytesOnDisk();
    ASSERT_EQ(after.size(), 540u);
    EXPECT_EQ(after.substr(120, 60), before.substr(540, 60));
    EXPECT_EQ(after.substr(0, 120), before.substr(0, 120));
    EXPECT_EQ(after.substr(180), before.substr(180, 360));
}

// With no later record to move, removal only truncates, down to an empty file.
TEST_F(PuzzleFileTest, RemovingTheLastOrOnlyRecordJustShortensTheFile) {
    PuzzleFile file;
    open(file);
    fill(file, 2);
    std::string before = bytesOnDisk();

    file.removePuzzle(2);
    EXPECT_EQ(file.puzzleCount(), 1);
    EXPECT_EQ(bytesOnDisk(), before.substr(0, 60));

    file.removePuzzle(1);
    EXPECT_EQ(file.puzzleCount(), 0);
    EXPECT_TRUE(bytesOnDisk().empty());
}

// A 90-byte file counts as 2 records. Record 2 holds the 30 X bytes, with NUL for its missing 30,
// and record 3, wholly past the end, is all NUL.
TEST_F(PuzzleFileTest, BytesBeyondTheEndReadAsNul) {
    makeFileOfLength(0);
    {
        std::ofstream out(path_, std::ios::binary);
        out << fitToWidth("PLACE", 20) << fitToWidth("ROME", 40) << std::string(30, 'X');
    }
    PuzzleFile file;
    open(file);
    ASSERT_EQ(file.puzzleCount(), 2); // 90 bytes

    PuzzleRecord partial = file.readPuzzle(2);
    EXPECT_EQ(partial.category, std::string(20, 'X'));
    EXPECT_EQ(partial.phrase, std::string(10, 'X') + std::string(30, '\0'));

    PuzzleRecord beyond = file.readPuzzle(3);
    EXPECT_EQ(beyond.category, std::string(20, '\0'));
    EXPECT_EQ(beyond.phrase, std::string(40, '\0'));
}

// Starting one record short of kMaxPuzzles lets exactly one append through. The next append is
// refused, and the count, file size and last record stay unchanged.
TEST_F(PuzzleFileTest, AppendIsRefusedOnceTheCountWouldOverflow) {
    makeFileOfLength(int64_t{kMaxPuzzles - 1} * 60); // sparse, so cheap
    PuzzleFile file;
    open(file);
    EXPECT_FALSE(file.isFull());
    ASSERT_TRUE(file.appendPuzzle("LAST", "ONE MORE FITS"));
    EXPECT_EQ(file.puzzleCount(), kMaxPuzzles);
    EXPECT_TRUE(file.isFull());

    EXPECT_FALSE(file.appendPuzzle("OVER", "THIS ONE DOES NOT"));
    EXPECT_EQ(file.puzzleCount(), kMaxPuzzles);
    EXPECT_EQ(fs::file_size(path_), uintmax_t{kMaxPuzzles} * 60);
    EXPECT_EQ(file.readPuzzle(kMaxPuzzles).phrase, fitToWidth("ONE MORE FITS", 40));
}

// The same PuzzleFile is opened again after a failed open. Removing record 3 of 2 and reading
// record 0 both throw, and the 120-byte file is left as it was.
TEST_F(PuzzleFileTest, FailuresThrowFatalError) {
    PuzzleFile file;
    FolderFiles nowhere((dir_ / "no such folder").string());
    EXPECT_THROW(file.openPuzzleFile(nowhere), FatalError);

    // 32767.5 records round up to 32768, which a 16-bit count cannot hold.
    makeFileOfLength(int64_t{kMaxPuzzles} * 60 + 30);
    EXPECT_THROW(open(file), FatalError);

    makeFileOfLength(120);
    open(file);
    EXPECT_THROW(file.removePuzzle(3), FatalError);
    EXPECT_THROW(file.readPuzzle(0), FatalError);
    EXPECT_EQ(fs::file_size(path_), 120u);
}

} // namespace
} // namespace rw
