// The editor driven through its entry points, for what the screen scripts
// cannot see: the beeps, the keyboard state left by Quit, and a file too full
// to take another puzzle.
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_host.h"

namespace rw {
namespace {

struct BeepCounter : AudioSink {
    int beeps = 0;
    void beeped(double) override { ++beeps; }
};

// Snapshots the screen each time the program polls and finds no key, that is
// just before each key is pressed.
class SnapshotHost : public test::TestHost {
  public:
    std::vector<std::string> screens;
    void idle(Machine& m, double wakeIn) override {
        screens.push_back(dump(m));
        TestHost::idle(m, wakeIn);
    }
    static std::string dump(const Machine& m) {
        std::string s;
        for (int row = 1; row <= kTextRows; ++row) s += m.display.visibleRowUtf8(row) + "\n";
        return s;
    }
};

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine_.speaker.setSink(&beeps_);
        machine_.keyboard.setStatus(kStatusCapsLock);
        host_.patience = 0;
    }

    void storeTenPuzzles() {
        PuzzleFile file;
        file.openPuzzleFile(files_);
        for (int i = 1; i <= 10; ++i)
            ASSERT_TRUE(file.appendPuzzle("CATEGORY", "PHRASE " + std::to_string(i)));
    }
    void key(const std::string& text) { host_.type(text); }
    void enter() { host_.pressKey(scan::kEnter); }
    void line(const std::string& text) {
        host_.type(text);
        enter();
    }
    // Runs the editor until it ends or waits for a key that was not given.
    bool runEditor() {
        try {
            status_ = runProgram(game_, go(enterEditor));
            return true;
        } catch (const test::OutOfKeys&) {
            return false;
        }
    }
    int64_t fileLength() const {
        return static_cast<int64_t>(files_.bytes(kPuzzleFileName).size());
    }

    SnapshotHost host_;
    MemoryFiles files_;
    Machine machine_{host_, files_};
    Game game_{machine_};
    BeepCounter beeps_;
    int status_ = -1;
};

TEST_F(EditorTest, BeepsForBadNumbersDuplicatesAndFoundPuzzles) {
    struct Case {
        const char* what;
        std::vector<std::string> keys; // "\r" is Enter
        int beeps;
    };
    const std::vector<Case> cases = {
        {"locate 0", {"2", "2", "0\r"}, 1},
        {"locate above the count", {"2", "2", "11\r"}, 1},
        {"locate an empty answer", {"2", "2", "\r"}, 1},
        {"locate the last puzzle", {"2", "2", "10\r", "4"}, 0},
        {"duplicate phrase", {"1", "OTHER\r", "PHRASE 7\r", " "}, 1},
        {"search found", {"2", "1", "PHRASE 3\r", " ", "4"}, 1},
        {"search not found", {"2", "1", "PHRASE 99\r", " "}, 0},
        {"delete out of range", {"2", "4", "11\r"}, 0},
        {"new phrase", {"1", "OTHER\r", "PHRASE 11\r"}, 0},
    };
    storeTenPuzzles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beeps_.beeps = 0;
        for (const std::string& k : c.keys) {
            for (char ch : k) {
                if (ch == '\r')
                    enter();
                else
                    key(std::string(1, ch));
            }
        }
        EXPECT_FALSE(runEditor());
        EXPECT_EQ(beeps_.beeps, c.beeps);
        game_.puzzles.closePuzzleFile();
        host_.patience = 0;
    }
}

TEST_F(EditorTest, QuitLeavesInsertOnAndEndsWithStatusZero) {
    key("5");
    ASSERT_TRUE(runEditor());
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(machine_.keyboard.status(), kStatusInsert);
    EXPECT_FALSE(game_.puzzles.isOpen());
}

TEST_F(EditorTest, FullFileRefusesToAddWithoutAskingAnything) {
    files_.open(kPuzzleFileName)->truncate(static_cast<int64_t>(kMaxPuzzles) * kPuzzleRecordSize);
    // If the page asked for a category, "X" and Enter would be taken as one.
    key("1");
    key("X");
    enter();
    key("5");
    ASSERT_TRUE(runEditor());
    ASSERT_GE(host_.screens.size(), 3u);
    const std::string& page = host_.screens[1];
    EXPECT_NE(page.find("Sorry, the puzzle file is full: it holds 32767 puzzles."),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Press any key to continue."), std::string::npos);
    EXPECT_EQ(page.find("ADD  PUZZLE"), std::string::npos);
    EXPECT_EQ(page.find("CATEGORY"), std::string::npos);
    EXPECT_EQ(fileLength(), static_cast<int64_t>(kMaxPuzzles) * kPuzzleRecordSize);
}

} // namespace
} // namespace rw
