// The instruction pages: their layout rules and the one key each page takes.
#include "shell/instructions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace rw {
namespace {

struct Snapshot {
    std::vector<std::string> rows; // rows 1 to 25, trailing blanks dropped
    int cursorRow;
    int cursorCol;
};

// Snapshots the screen whenever the program waits for a key.
class PageHost : public test::TestHost {
  public:
    std::vector<Snapshot> pages;
    void idle(Machine& m, double wakeIn) override {
        Snapshot s{{}, m.display.cursorRow(), m.display.cursorCol()};
        for (int row = 1; row <= kTextRows; ++row) {
            std::string text;
            for (int col = 1; col <= kTextCols; ++col)
                text += static_cast<char>(m.display.textCell(row, col).ch);
            text.erase(text.find_last_not_of(' ') + 1);
            s.rows.push_back(text);
        }
        pages.push_back(s);
        TestHost::idle(m, wakeIn);
    }
};

struct InstructionsTest : ::testing::Test {
    PageHost host;
    MemoryFiles files;
    Machine machine{host, files};
    Game game{machine};

    InstructionsTest() {
        machine.keyboard.setStatus(kStatusCapsLock);
        host.patience = 0;
    }
    // Runs the pages; stops at the first wait with no key left.
    void run() { EXPECT_THROW(runProgram(game, go(showInstructions)), test::OutOfKeys); }
};

size_t leadingBlanks(const std::string& s) {
    size_t n = s.find_first_not_of(' ');
    return n == std::string::npos ? s.size() : n;
}

TEST_F(InstructionsTest, PagesFollowTheirRowLayout) {
    struct Page {
        int firstRow;
        int lastRow;
        std::set<int> emptyRows;
        std::set<int> paragraphStarts; // rows indented by five blanks
        std::set<int> oddIndents;      // rows given another indent of their own
        std::string prompt;            // the last row, left without an end of row
    };
    const Page pages[] = {
        {1, 19, {2, 18}, {3, 6, 9, 15}, {1}, "Press any key to continue..."},
        {5, 20, {19}, {5, 10, 17}, {16}, "Press any key to continue..."},
        {5, 24, {21, 23}, {5, 13, 16}, {19}, "Press any key to start the game..."},
    };
    host.pressKey(scan::kSpace);
    host.pressKey(scan::kF1); // an extended key ends a page too
    host.pressKey(72, true);  // grey Up
    run();
    ASSERT_EQ(host.pages.size(), 4u) << "one wait per page, then the editor question";

    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Page& want = pages[p];
        const Snapshot& got = host.pages[p];
        for (int row = 1; row <= kTextRows; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const std::string& text = got.rows[static_cast<size_t>(row - 1)];
            bool onPage = row >= want.firstRow && row <= want.lastRow;
            EXPECT_EQ(text.empty(), !onPage || want.emptyRows.count(row) > 0) << text;
            EXPECT_LE(text.size(), 66u) << text;
            if (text.empty() || want.oddIndents.count(row)) continue;
            EXPECT_EQ(leadingBlanks(text), want.paragraphStarts.count(row) ? 5u : 0u) << text;
        }
        EXPECT_EQ(got.rows[static_cast<size_t>(want.lastRow - 1)], want.prompt);
        EXPECT_EQ(got.cursorRow, want.lastRow);
        EXPECT_EQ(got.cursorCol, static_cast<int>(want.prompt.size()) + 1);
    }
    EXPECT_EQ(host.pages[0].rows[0], "               ROTAWORD V.17.0S");
    EXPECT_EQ(leadingBlanks(host.pages[1].rows[15]), 1u);
    EXPECT_EQ(leadingBlanks(host.pages[2].rows[18]), 3u);
    EXPECT_EQ(host.pages[2].rows[21], "Have Fun!!");
    EXPECT_EQ(host.pages[3].rows[7], "Do you want to edit the puzzles ?");
}

TEST_F(InstructionsTest, KeysPressedWhilePrintingEndTheWaitsAtOnce) {
    for (int i = 0; i < 3; ++i) {
        KeyPress k;
        k.scan = scan::kEnter;
        machine.keyboard.press(k);
    }
    run();
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(host.pages[0].rows[7], "Do you want to edit the puzzles ?");
}

} // namespace
} // namespace rw
