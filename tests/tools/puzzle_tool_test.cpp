/*
 * Drives the puzzle tool's import, export and check commands through runPuzzleTool, capturing its
 * status, standard output and error text, and compares the puzzle data files it writes into a
 * scratch folder. A data file is a run of 60-byte records, a 20-byte category and a 40-byte
 * phrase, which the tests build with fitToWidth. Export writes one category, TAB, phrase line per
 * record with backslash escapes, and import reads such lines back. Several tests chain import,
 * export and import again and expect the data file to come back byte for byte. Others check which
 * inputs are refused with which message, and that a refused or failed run leaves files as they
 * were.
 */
#include "puzzles/puzzle_tool.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdlib.h>

#include "store/puzzle_file.h"
#include "support/scratch_folder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Everything one tool run reports: the status it returns, then all it wrote to standard output and
// to the error stream.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class PuzzleToolTest : public ::testing::Test {
  protected:
    // Full path of a name inside the scratch folder; commands get these paths, and error messages
    // quote them back, as the expected text built from f shows below.
    std::string at(const std::string& name) const { return scratch_.at(name); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        scratch_.write(name, bytes);
    }
    std::string readFile(const std::string& name) const { return scratch_.read(name); }
    // Runs the tool in process on in-memory streams, so a test reads each stream whole as one
    // string; args hold the command first, as the usage cases below show.
    static ToolRun run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int status = runPuzzleTool(args, out, err);
        return {status, out.str(), err.str()};
    }

    test::ScratchFolder scratch_{"puzzle_tool"};
    // dir_ is initialised from scratch_, so it must stay declared after it: members are built in
    // declaration order.
    const fs::path dir_ = scratch_.path();
};

TEST_F(PuzzleToolTest, ShippedPuzzlesImportCleanlyAndSurviveExportAndReimport) {
    // The shipped text must import with no message at all, not merely with a success status.
    ToolRun imported = run({"import", ROTAWORD_PUZZLES_TXT, at("A.DAT")});
    EXPECT_EQ(imported.status, kToolOk);
    EXPECT_EQ(imported.err, "");

    ToolRun checked = run({"check", at("A.DAT")});
    EXPECT_EQ(checked.status, kToolOk) << checked.out;

    // Reads the result through the store's own PuzzleFile rather than the tool, so the stored
    // records are checked independently of export.
    FolderFiles files(dir_.string());
    PuzzleFile file;
    file.openPuzzleFile(files, "A.DAT");
    EXPECT_GE(file.puzzleCount(), 400);
    std::set<std::string> categories;
    // Capitals only, single blanks between words, marks the board shows.
    std::regex wellFormed("[A-Z'.&-]+( [A-Z'.&-]+)*");
    for (int n = 1; n <= file.puzzleCount(); ++n) {
        PuzzleRecord r = file.readPuzzle(n);
        // Strips the blanks that pad the phrase to 40; for an all-blank phrase find_last_not_of
        // gives npos, npos + 1 wraps to 0, the phrase becomes empty and fails the pattern.
        std::string phrase = r.phrase.substr(0, r.phrase.find_last_not_of(' ') + 1);
        EXPECT_TRUE(std::regex_match(phrase, wellFormed)) << "puzzle " << n << ": " << phrase;
        categories.insert(r.category);
    }
    // At least twelve distinct categories means the import kept the category column apart per
    // puzzle.
    EXPECT_GE(categories.size(), 12u);
    file.closePuzzleFile();

    // Export, re-import and export again: both the data file and the text must match, so neither
    // direction loses or reorders anything.
    ToolRun exported = run({"export", at("A.DAT")});
    ASSERT_EQ(exported.status, kToolOk);
    writeFile("again.txt", exported.out);
    ASSERT_EQ(run({"import", at("again.txt"), at("B.DAT")}).status, kToolOk);
    EXPECT_EQ(readFile("B.DAT"), readFile("A.DAT"));
    EXPECT_EQ(run({"export", at("B.DAT")}).out, exported.out);
}

TEST_F(PuzzleToolTest, ExportEscapesWhatImportWouldMisreadAndImportReadsItBack) {
    auto rec = [](const std::string& category, const std::string& phrase) {
        // Builds one raw record, its category fitted to 20 bytes and its phrase to 40.
        return fitToWidth(category, 20) + fitToWidth(phrase, 40);
    };
    // Each record holds bytes the text format cannot carry plainly: a leading '#', a NUL, a TAB,
    // leading blanks, a backslash, DEL and a control byte, an all-blank record, and the code page
    // 437 byte 0x90.
    std::string dat = rec("#HASHTAGS", "A PHRASE") + rec(std::string("NUL\0CAT", 7), "TAB\tIN") +
                      rec("  INDENTED", "BACK\\SLASH \x7F\x01") + rec("", "") +
                      rec("PLAIN", "CAF\x90");
    writeFile("A.DAT", dat);
    ToolRun exported = run({"export", at("A.DAT")});
    ASSERT_EQ(exported.status, kToolOk);
    // A leading '#' and a leading blank are escaped so import reads neither as a comment nor as
    // space to trim; only the first blank of '  INDENTED' needs it. An all-blank field becomes one
    // escaped blank, backslashes are doubled, and byte 0x90 comes out as the UTF-8 for its code
    // page 437 letter É.
    EXPECT_EQ(exported.out, "\\x23HASHTAGS\tA PHRASE\n"
                            "NUL\\x00CAT\tTAB\\x09IN\n"
                            "\\x20 INDENTED\tBACK\\\\SLASH \\x7F\\x01\n"
                            "\\x20\t\\x20\n"
                            "PLAIN\tCAF\xC3\x89\n");
    writeFile("a.txt", exported.out);
    ToolRun imported = run({"import", at("a.txt"), at("B.DAT")});
    EXPECT_EQ(imported.status, kToolOk) << imported.err;
    // Whole files are compared, so re-import must also restore the blanks that pad each field.
    EXPECT_EQ(readFile("B.DAT"), dat);

    // A backslash that starts no escape is refused, never taken as it stands.
    writeFile("bad.txt", "PLACE\tC:\\DOS\nPLACE\tA\\x4\nPLACE\tEND\\\n");
    // The three lines have a backslash before a letter that starts no escape, a \x with only one
    // hex digit, and a backslash ending the line; each must be reported by its line number, with
    // status kToolFindings.
    ToolRun bad = run({"import", at("bad.txt"), at("C.DAT")});
    EXPECT_EQ(bad.status, kToolFindings);
    for (int line : {1, 2, 3})
        EXPECT_NE(bad.err.find(":" + std::to_string(line) + ": phrase: a backslash must start"),
                  std::string::npos)
            << bad.err;
}

// Whatever the editor can store (any byte from a blank up, leading blanks, empty and repeated
// fields from the EDIT page) and control bytes from elsewhere come back byte for byte.
TEST_F(PuzzleToolTest, ExportThenImportGivesTheSameFileByteForByte) {
    // A fixed seed makes the generated file the same on every run, so a failure names the same
    // puzzle each time.
    std::mt19937 random(11);
    auto field = [&](size_t width) {
        std::string out;
        // Length runs from 0 to width inclusive, so empty fields occur too.
        size_t length = random() % (width + 1);
        for (size_t i = 0; i < length; ++i) {
            // Ten equal picks: a blank, a '#' or backslash, a control byte 0..31, or in seven
            // cases out of ten any byte from 0x20 to 0xFF.
            unsigned pick = random() % 10;
            out += pick == 0   ? ' '
                   : pick == 1 ? "#\\"[random() % 2]
                   : pick == 2 ? static_cast<char>(random() % 32)
                               : static_cast<char>(0x20 + random() % 0xE0);
        }
        return fitToWidth(out, width);
    };
    std::string dat;
    for (int n = 0; n < 400; ++n) {
        std::string category = field(20), phrase = field(40);
        // On rows 7, 57, 107 and so on the phrase is copied from bytes 20..59, the first record's
        // phrase, so the file holds repeated phrases and the import below needs --keep-duplicates
        // to keep them.
        if (n % 50 == 7) phrase = dat.substr(20, 40); // the same phrase again
        dat += category + phrase;
    }
    writeFile("A.DAT", dat);
    ToolRun exported = run({"export", at("A.DAT")});
    ASSERT_EQ(exported.status, kToolOk);
    writeFile("a.txt", exported.out);
    ToolRun imported = run({"import", "--keep-duplicates", at("a.txt"), at("B.DAT")});
    EXPECT_EQ(imported.status, kToolOk) << imported.err;
    std::string back = readFile("B.DAT");
    ASSERT_EQ(back.size(), dat.size());
    // Compares one 60-byte record at a time so a mismatch names its puzzle: here at is a byte
    // offset, and offset 120 is puzzle 3.
    for (size_t at = 0; at < dat.size(); at += 60)
        ASSERT_EQ(back.substr(at, 60), dat.substr(at, 60)) << "puzzle " << at / 60 + 1;
}

TEST_F(PuzzleToolTest, ImportRefusesBadLinesByNumberAndStoresTheRest) {
    // Puzzle 1 is stored first so that a later line with the same phrase is refused.
    writeFile("first.txt", "PLACE\tPARIS\n");
    ASSERT_EQ(run({"import", at("first.txt"), at("P.DAT")}).status, kToolOk);

    std::string cat20 = "TWENTY CHARACTERS OK";
    std::string phrase40 = "FORTY CHARACTERS FIT ON THE BOARD AT ONE";
    ASSERT_EQ(cat20.size(), 20u);
    ASSERT_EQ(phrase40.size(), 40u);
    writeFile("lines.txt", "# a comment\n" // 1
                           "CITY\tPARIS\n" // 2
                           "\n"            // 3
                           "THING\t" +
                               std::string(41, 'A') +
                               "\n"                              // 4
                               "CATEGORY OF TWENTY-ONE\tSHORT\n" // 5
                               "\tNO CATEGORY\n"                 // 6
                               "FOOD\t   \n"                     // 7
                               "NO TAB HERE\n"                   // 8
                               "  " +
                               cat20 + "  \t  " + phrase40 +
                               "  \n"                           // 9
                               "THING\tCAF\xC3\x89 AU LAIT\r\n" // 10
                               "EVENT\t" +
                               phrase40 +
                               "\n"                                // 11
                               "THING\t\xE6\xBC\xA2\xE5\xAD\x97\n" // 12
                               "THING\tBAD \xFF BYTE\n"            // 13
                               "THING\tTWO\tTABS");                // 14, no newline
    ToolRun r = run({"import", at("lines.txt"), at("P.DAT")});
    EXPECT_EQ(r.status, kToolFindings);
    std::string f = at("lines.txt");
    EXPECT_EQ(r.err, f + ":2: phrase already stored as puzzle 1\n" + f +
                         ":4: phrase has 41 characters, at most 40 allowed\n" + f +
                         ":5: category has 22 characters, at most 20 allowed\n" + f +
                         ":6: empty category\n" + f + ":7: empty phrase\n" + f +
                         ":8: no TAB between category and phrase\n" + f +
                         ":11: phrase already stored as puzzle 2\n" + f +
                         ":12: phrase: character U+6F22 is not in code page 437\n" + f +
                         ":13: phrase: not valid UTF-8\n" + f + ":14: phrase: more than one TAB\n");

    EXPECT_EQ(readFile("P.DAT"), fitToWidth("PLACE", 20) + fitToWidth("PARIS", 40) + cat20 +
                                     phrase40 + fitToWidth("THING", 20) +
                                     fitToWidth("CAF\x90 AU LAIT", 40));
    EXPECT_EQ(run({"export", at("P.DAT")}).out,
              "PLACE\tPARIS\n" + cat20 + "\t" + phrase40 + "\nTHING\tCAF\xC3\x89 AU LAIT\n");

    // A run that takes nothing leaves the file alone.
    std::string before = readFile("P.DAT");
    // On the second run every line that was good before now repeats a stored phrase, so none is
    // taken.
    EXPECT_EQ(run({"import", at("lines.txt"), at("P.DAT")}).status, kToolFindings);
    EXPECT_EQ(readFile("P.DAT"), before);
}

TEST_F(PuzzleToolTest, FailedImportLeavesTheFileAsItWas) {
    writeFile("one.txt", "PLACE\tPARIS\n");
    writeFile("two.txt", "PLACE\tROME\n");
    ASSERT_EQ(run({"import", at("one.txt"), at("P.DAT")}).status, kToolOk);
    std::string before = readFile("P.DAT");

    // A file nobody may write is kept as it is, even for a user who could.
    fs::permissions(at("P.DAT"), fs::perms::owner_read | fs::perms::group_read);
    // The input is fine and only the target is read-only, so the run is a file error naming P.DAT
    // and the old bytes stay.
    ToolRun r = run({"import", at("two.txt"), at("P.DAT")});
    EXPECT_EQ(r.status, kToolFileError);
    EXPECT_NE(r.err.find("P.DAT: Permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(readFile("P.DAT"), before);
    fs::permissions(at("P.DAT"), fs::perms::owner_write, fs::perm_options::add);

    // A missing input fails before any output file is created.
    EXPECT_EQ(run({"import", at("missing.txt"), at("NEW.DAT")}).status, kToolFileError);
    EXPECT_FALSE(fs::exists(at("NEW.DAT")));

    // A text with no puzzles still creates the file, empty.
    writeFile("comments.txt", "# nothing yet\n\n");
    // A text of only comments and empty lines is still a success and yields a zero-length data
    // file.
    EXPECT_EQ(run({"import", at("comments.txt"), at("EMPTY.DAT")}).status, kToolOk);
    EXPECT_TRUE(fs::exists(at("EMPTY.DAT")));
    EXPECT_EQ(fs::file_size(at("EMPTY.DAT")), 0u);
}

TEST_F(PuzzleToolTest, CheckReportsRecordsTheGameCannotPlay) {
    auto rec = [](const std::string& category, const std::string& phrase) {
        return fitToWidth(category, 20) + fitToWidth(phrase, 40);
    };
    writeFile("BAD.DAT", rec("PHRASE", "HELLO world") +                 // 1
                             rec("THING", "CATCH 22") +                 // 2
                             rec("EVENT", std::string("NUL\0NUL", 7)) + // 3
                             rec("FOOD", "HELLO world") +               // 4
                             rec("PLACE", "WHAT?") +                    // 5
                             rec("PHRASE", "- & -") +                   // 6
                             rec("", "") +                              // 7
                             rec("GOOD", "A FINE PUZZLE") +             // 8
                             std::string(20, 'X'));                     // a partial record
    ToolRun r = run({"check", at("BAD.DAT")});
    EXPECT_EQ(r.status, kToolFindings);
    std::string f = at("BAD.DAT") + ": ";
    // Each listed line must appear somewhere in the output, other lines may appear as well, and
    // the summary's count includes every problem found.
    for (const std::string& line : {
             // 500 bytes is eight 60-byte records, 480, plus a 20-byte tail, which is reported but
             // not counted as a puzzle.
             f + "length 500 is not a whole number of 60-byte records (20 bytes over)",
             f + "puzzle 1 (PHRASE / HELLO world): small letters that can never be revealed: w o r "
                 "l d",
             f + "puzzle 2 (THING / CATCH 22): digits that can never be revealed: 2",
             f + "puzzle 3 (EVENT / NUL\\0NUL): NUL bytes in phrase",
             f + "puzzle 4 (FOOD / HELLO world): same phrase as puzzle 1",
             f + "puzzle 5 (PLACE / WHAT?): characters that can never be revealed: ?",
             f + "puzzle 6 (PHRASE / - & -): the phrase hides nothing to guess",
             f + "puzzle 7 ( / ): empty category",
             f + "puzzle 7 ( / ): empty phrase",
             f + "8 puzzles, 10 problems",
         })
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << "missing: " << line << "\n"
                                                              << r.out;
    // A playable puzzle gets no line of its own, so any text starting with 'puzzle 8 ' would mean
    // it was flagged.
    EXPECT_EQ(r.out.find("puzzle 8 "), std::string::npos) << r.out;

    // A file with no problems gives only the summary line and a success status.
    writeFile("GOOD.DAT", rec("GOOD", "A FINE PUZZLE") + rec("ALSO GOOD", "ANOTHER ONE"));
    ToolRun good = run({"check", at("GOOD.DAT")});
    EXPECT_EQ(good.status, kToolOk);
    EXPECT_EQ(good.out, at("GOOD.DAT") + ": 2 puzzles, 0 problems\n");
}

// Export and check only read: a file nobody may write is read as it is, and
// left as it was.
TEST_F(PuzzleToolTest, ExportAndCheckReadAReadOnlyFile) {
    writeFile("P.DAT", fitToWidth("PLACE", 20) + fitToWidth("PARIS", 40));
    fs::permissions(at("P.DAT"), fs::perms::owner_read | fs::perms::group_read);
    // The time is taken before both commands run; an unchanged time and permission set at the end
    // show that neither wrote the file nor changed its mode.
    const auto changed = fs::last_write_time(at("P.DAT"));
    struct Case {
        const char* command;
        std::string out;
    } cases[] = {
        {"export", "PLACE\tPARIS\n"},
        {"check", at("P.DAT") + ": 1 puzzles, 0 problems\n"},
    };
    for (const Case& c : cases) {
        ToolRun r = run({c.command, at("P.DAT")});
        EXPECT_EQ(r.status, kToolOk) << c.command << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.command;
    }
    EXPECT_EQ(fs::last_write_time(at("P.DAT")), changed);
    EXPECT_EQ(fs::status(at("P.DAT")).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(PuzzleToolTest, BadUsageAndMissingFiles) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Wrong operand counts, an extra word after --help or --version, an unknown command and no
    // arguments at all each give the usage status, the usage text on the error stream and nothing
    // on standard output.
    for (const Case& c : std::vector<Case>{{{}, kToolUsage},
                                           {{"export"}, kToolUsage},
                                           {{"import", "only-one"}, kToolUsage},
                                           {{"check", "a", "b"}, kToolUsage},
                                           {{"--help", "extra"}, kToolUsage},
                                           {{"--version", "extra"}, kToolUsage},
                                           {{"frobnicate"}, kToolUsage}}) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find("Usage: rotaword-puzzles"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, kToolOk);
    // Asked for, the same usage text goes to standard output with success.
    EXPECT_EQ(help.out, puzzleToolUsage());
    // The version comes from the project's, as the build knows it.
    ToolRun version = run({"--version"});
    EXPECT_EQ(version.status, kToolOk);
    // The expected text joins string literals around the version macro at compile time.
    EXPECT_EQ(version.out, "rotaword-puzzles V." ROTAWORD_PROJECT_VERSION "S\n");

    // The read-only commands fail on a missing file without creating it.
    for (const char* command : {"export", "check"}) {
        ToolRun r = run({command, at("NONE.DAT")});
        EXPECT_EQ(r.status, kToolFileError) << command;
        EXPECT_FALSE(fs::exists(at("NONE.DAT"))) << command;
    }
}

} // namespace
} // namespace rw
