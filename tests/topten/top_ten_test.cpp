/*
 * Tests how a winner's total is ranked into the champion file on disk and how the resulting table
 * is drawn. The file holds 26-byte records, a 20-byte name and a right-justified 6-byte score
 * text. The first ten records form the ranked table, the eleventh holds the winner just offered,
 * and bytes beyond it are left alone. offerWinner reads and rewrites the file through a
 * FolderFiles and returns the table it shows; updateTopTen does the same for a game's winner and
 * draws the screen. When the file cannot be replaced, that is shown on screen and in the program's
 * final status.
 */
#include "topten/top_ten.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/test_host.h"
#include "champ_support.h"
#include "platform/files.h"
#include "shell/run_game.h"
#include "wheel/palette.h"

namespace rw {
namespace {

using test::ChampFolder;
using test::champRecord;
using test::clearedChamp;

// Eleven cleared records, 286 bytes: the ten ranked places and the last-winner record.
std::string clearedFile() {
    std::string s;
    for (int i = 1; i <= 11; ++i) s += clearedChamp(i);
    return s;
}

// Ten records scoring 1000, 900, ... 100 and a last winner.
std::string descendingTable() {
    // Rank i scores 1100 - 100 i, so rank 1 has 1000 and rank 10 has 100, the total a newcomer is
    // compared against.
    std::string s;
    for (int i = 1; i <= 10; ++i)
        s += champRecord("RANK " + std::to_string(i), std::to_string(1100 - 100 * i));
    return s + champRecord("EARLIER", "40");
}

std::string recordsOneToTen(const std::string& file) {
    // The first 260 bytes, ten records of 26.
    return file.substr(0, 260);
}

TEST(ScoreTextTest, RightJustifiedInSixAndReadBack) {
    struct Case {
        double total;
        const char* text;
        long value;
    };
    // Totals are right-justified in six characters: 1500 gets two leading blanks, six digits fill
    // the field, and 250.4 shows as 250.
    const Case cases[] = {{0, "     0", 0},           {1500, "  1500", 1500},
                          {99999, " 99999", 99999},   {123456, "123456", 123456},
                          {999999, "999999", 999999}, {250.4, "   250", 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(scoreText(c.total), c.text);
        EXPECT_EQ(scoreTextValue(c.text), c.value);
    }
    // A score field of blanks or of NULs reads as 0.
    EXPECT_EQ(scoreTextValue(std::string(6, ' ')), 0);
    EXPECT_EQ(scoreTextValue(std::string(6, '\0')), 0);
}

TEST(TopTenTest, TwoWinnersOfFifteenHundredOnACleanTable) {
    ChampFolder dir;
    writeClearedChampFile(dir.files);

    // On the cleared table every score is 0, so 1500 takes first place.
    ChampionTable shown = offerWinner(dir.files, "ALICE", 1500);
    std::string want = champRecord("ALICE", "1500") + clearedChamp(2) + clearedChamp(1);
    for (int i = 4; i <= 10; ++i) want += clearedChamp(i);
    want += champRecord("ALICE", "1500");
    EXPECT_EQ(dir.read(), want);
    // Each shown entry's name and score text are the same 26 bytes as the matching record in the
    // file.
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].championName + shown[i].championScore, want.substr(26 * i, 26));
    }

    // The second equal total ranks below the first; PLAYER 1 now drops.
    offerWinner(dir.files, "BOB", 1500);
    // The eleventh record now holds BOB although he ranks second: it keeps the latest winner, not
    // the best.
    want = champRecord("ALICE", "1500") + champRecord("BOB", "1500") + clearedChamp(2);
    for (int i = 4; i <= 10; ++i) want += clearedChamp(i);
    want += champRecord("BOB", "1500");
    EXPECT_EQ(dir.read(), want);
}

TEST(TopTenTest, OnlyATotalAboveTheTenthEntersTheTable) {
    struct Case {
        double total;
        int place; // 0: not in the table
    };
    // 0 never ranks; 50 ranks eleventh; 550 goes between 600 and 500.
    for (Case c : {Case{0, 0}, Case{50, 0}, Case{550, 6}, Case{5000, 1}}) {
        SCOPED_TRACE(c.total);
        ChampFolder dir;
        const std::string before = descendingTable();
        dir.write(before);
        offerWinner(dir.files, "CAROL", c.total);

        // For place 6 the first 130 bytes, ranks 1 to 5, are kept, CAROL follows, then 104 bytes,
        // ranks 6 to 9, and rank 10 drops; a total that places nowhere leaves ranks 1 to 10 as
        // they were.
        std::string want;
        if (c.place == 0) {
            want = recordsOneToTen(before);
        } else {
            want = before.substr(0, 26 * static_cast<size_t>(c.place - 1)) +
                   champRecord("CAROL", scoreText(c.total)) +
                   before.substr(26 * static_cast<size_t>(c.place - 1),
                                 26 * static_cast<size_t>(10 - c.place));
        }
        // Whether or not the total places, CAROL replaces EARLIER as the eleventh record.
        EXPECT_EQ(dir.read(), want + champRecord("CAROL", scoreText(c.total)));
    }
}

TEST(TopTenTest, LongNamesAreCutAndSixDigitTotalsKeptWhole) {
    ChampFolder dir;
    dir.write(descendingTable());
    // The 26-character name is cut to its first 20; 99999 first becomes rank 1, then 100000 pushes
    // it to rank 2.
    offerWinner(dir.files, "BARTHOLOMEW-FITZGERALD III", 99999);
    offerWinner(dir.files, "MAXINE", 100000);
    std::string file = dir.read();
    EXPECT_EQ(file.substr(0, 26), champRecord("MAXINE", "100000"));
    EXPECT_EQ(file.substr(26, 26), "BARTHOLOMEW-FITZGERA 99999");
    EXPECT_EQ(file.substr(52, 26), champRecord("RANK 1", "1000"));
    EXPECT_EQ(file.substr(260, 26), champRecord("MAXINE", "100000"));
    // Still exactly eleven records: the two winners pushed out RANK 9 and RANK 10 instead of
    // growing the file.
    EXPECT_EQ(file.size(), 286u);
}

TEST(TopTenTest, MissingOrShortFileGetsClearedRecordsFirst) {
    {
        ChampFolder dir;
        // With no file at all, the result is the same layout a first winner gets on a cleared
        // file.
        offerWinner(dir.files, "DAVE", 700);
        std::string want = champRecord("DAVE", "700") + clearedChamp(2) + clearedChamp(1);
        for (int i = 4; i <= 10; ++i) want += clearedChamp(i);
        EXPECT_EQ(dir.read(), want + champRecord("DAVE", "700"));
    }
    {
        // Three whole records and a torn fourth.
        ChampFolder dir;
        std::string kept =
            champRecord("ANN", "300") + champRecord("BEN", "200") + champRecord("CAT", "100");
        // The torn bytes are dropped, the three whole records kept and places 4 to 10 filled with
        // cleared records; a total of 0 places nowhere but is still written as the eleventh
        // record.
        dir.write(kept + "TORN");
        ChampionTable shown = offerWinner(dir.files, "EVE", 0);
        std::string want = kept;
        for (int i = 4; i <= 10; ++i) want += clearedChamp(i);
        EXPECT_EQ(dir.read(), want + champRecord("EVE", "0"));
        // The shown table has the filled-in places too, the name padded to 20 and the score to 6.
        EXPECT_EQ(shown[3].championName, "PLAYER 4            ");
        EXPECT_EQ(shown[3].championScore, "     0");
    }
}

TEST(TopTenTest, RecordsAfterElevenAreKept) {
    ChampFolder dir;
    // Bytes past the eleventh record, a whole record and a fragment, must survive the rewrite
    // unchanged.
    const std::string tail = champRecord("TWELFTH", "77") + "ODD BYTES";
    dir.write(clearedFile() + tail);
    offerWinner(dir.files, "FRED", 900);
    std::string file = dir.read();
    ASSERT_EQ(file.size(), 286 + tail.size());
    EXPECT_EQ(file.substr(0, 26), champRecord("FRED", "900"));
    EXPECT_EQ(file.substr(286), tail);
    // No CHAMP.DAT.tmp may remain beside the file once the write is done.
    EXPECT_FALSE(std::filesystem::exists(dir.path("CHAMP.DAT.tmp")));
}

TEST(TopTenTest, AFileThatCannotBeWrittenIsAFatalErrorAndLeavesNothing) {
    ChampFolder dir;
    // The table's name is taken by a folder: the new content cannot replace it.
    std::filesystem::create_directory(dir.path());
    // The new table cannot take the place of a directory, so offerWinner throws FatalError, and
    // both the directory and the absence of a temporary file are checked afterwards.
    EXPECT_THROW(offerWinner(dir.files, "GINA", 300), FatalError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
    EXPECT_FALSE(std::filesystem::exists(dir.path("CHAMP.DAT.tmp")));

    // A root folder that does not exist is fatal as well.
    FolderFiles nowhere(dir.path("no/such/folder"));
    EXPECT_THROW(offerWinner(nowhere, "GINA", 300), FatalError);
}

// The whole screen, drawn after a game won by HUGO with 2500 on a cleared table.
class TopTenScreenTest : public ::testing::Test {
  protected:
    // Starts on page 1 so the test can see that drawing the table leaves both the active and the
    // shown page at 0.
    void SetUp() override {
        writeClearedChampFile(rig.files);
        Display& d = rig.machine.display;
        d.setGraphicsMode();
        d.setActivePage(1);
        d.setShownPage(1);
        applyPaletteRow(rig.game, 1);
        // Player 2 is the winner, so his name and total must be ranked, not player 1's.
        rig.game.st.playerCount = 2;
        rig.game.st.player(1).name = "IDA";
        rig.game.st.player(2).name = "HUGO";
        rig.game.st.player(2).gameTotal = 2500;
        rig.game.st.winner = 2;
        updateTopTen(rig.game);
    }
    // Reads length visible characters of a text row, starting at column col.
    std::string text(int row, int col, int length) const {
        std::string s;
        for (int c = col; c < col + length; ++c) s += char(rig.machine.display.visibleChar(row, c));
        return s;
    }

    test::TestRig rig;
};

TEST_F(TopTenScreenTest, ShowsTheRankedTableInItsPlaces) {
    const Display& d = rig.machine.display;
    EXPECT_EQ(d.shownPageNumber(), 0);
    EXPECT_EQ(d.activePageNumber(), 0);
    EXPECT_EQ(text(5, 33, 16), "TOP TEN WHEELERS");
    EXPECT_EQ(text(8, 13, 47), "No.               NAME                    SCORE");
    // Ranks 1 to 10 are right-aligned in three columns on rows 11 to 20, with names at column 25
    // and scores at column 55.
    EXPECT_EQ(text(11, 12, 3), "  1");
    EXPECT_EQ(text(19, 12, 3), "  9");
    EXPECT_EQ(text(20, 12, 3), " 10");
    EXPECT_EQ(text(11, 25, 20) + text(11, 55, 6), champRecord("HUGO", "2500"));
    EXPECT_EQ(text(12, 25, 20) + text(12, 55, 6), clearedChamp(2));
    EXPECT_EQ(text(13, 25, 20) + text(13, 55, 6), clearedChamp(1));
    EXPECT_EQ(text(20, 25, 20) + text(20, 55, 6), clearedChamp(10));
    EXPECT_EQ(rig.files.bytes(kChampFileName).substr(260), champRecord("HUGO", "2500"));
    // Title, header, a rank number, a name and the far end of a score row are all in attribute 14,
    // which is still the foreground afterwards.
    for (auto [row, col] : {std::pair{5, 33}, {8, 13}, {11, 14}, {11, 25}, {20, 60}})
        EXPECT_EQ(d.visibleAttr(row, col), 14) << row << "," << col;
    EXPECT_EQ(rig.machine.display.foreground(), 14);
}

TEST_F(TopTenScreenTest, DrawsPagePanelShadowAndDiscs) {
    const Display& d = rig.machine.display;
    struct Spot {
        int x, y, attr;
    };
    // Each spot is a pixel with the attribute expected there; 415 and 416 on y 62 lie just inside
    // and just outside the right edge of the last disc.
    const Spot spots[] = {
        {2, 2, 3},     {630, 340, 3}, {622, 22, 3}, // the page, outside panel and shadow
        {300, 300, 4}, {21, 21, 4},                 // the panel
        {30, 322, 1},  {622, 200, 1},               // the shadow
        {245, 62, 9},  {385, 62, 9},  {400, 62, 9}, // discs: centres and the last one's edge
        {415, 62, 9},  {416, 62, 4},  {245, 86, 4}, // right of the last disc, below the first
        {300, 200, 0},                              // the cell background of a table text
    };
    for (const Spot& s : spots) EXPECT_EQ(d.shownPixel(s.x, s.y), s.attr) << s.x << "," << s.y;
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// A table that cannot be saved is still shown, with a one-line notice; the
// game goes on and the program's status tells of it at the end.
TEST(TopTenUnsaved, TheTableIsShownWithANoticeAndTheRunEndsWithStatusOne) {
    test::TestRig rig;
    writeClearedChampFile(rig.files);
    const std::string before = rig.files.bytes(kChampFileName);
    // The hook fails only the rename step, with EROFS, and lets every other step pass, so
    // CHAMP.DAT keeps its old bytes.
    rig.files.setStepHook(
        [](FileStep step, const std::string&) { return step == FileStep::Rename ? EROFS : 0; });
    rig.machine.display.setGraphicsMode();
    rig.game.st.playerCount = 1;
    rig.game.st.player(1).name = "HUGO";
    rig.game.st.player(1).gameTotal = 2500;
    rig.game.st.winner = 1;
    updateTopTen(rig.game);

    const Display& d = rig.machine.display;
    EXPECT_NE(d.visibleRowUtf8(11).find("HUGO"), std::string::npos) << d.visibleRowUtf8(11);
    // Row 24 carries the notice, naming the step that failed and the system's text for EROFS.
    const std::string notice = d.visibleRowUtf8(24);
    EXPECT_NE(notice.find("Not saved: cannot replace CHAMP.DAT: Read-only file system"),
              std::string::npos)
        << notice;
    // This flag on the game carries the failure on to the end of the run.
    EXPECT_TRUE(rig.game.topTenUnsaved);
    EXPECT_EQ(rig.files.bytes(kChampFileName), before);

    // The program ends well otherwise: its status still reports the failure.
    ::testing::internal::CaptureStderr();
    // Capturing stderr starts before runProgram so its closing message is caught; the run still
    // ends with status 1.
    EXPECT_EQ(runProgram(rig.game, Next{}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("top ten could not be saved"),
              std::string::npos);
}

} // namespace
} // namespace rw
