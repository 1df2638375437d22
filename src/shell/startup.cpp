/*
 * Drives the program from start-up to the first game and back out. programEntry prepares the
 * keyboard and the text screen, then hands on to the opening questions, each returning the next
 * step as a Next; askNames sets up the game and spins the wheel before startNewGame. setUpGame
 * switches to graphics, checks the puzzle file and draws the playfield on page 1 while page 0
 * shows the notice. A failure there ends the flow with exit status 1 and a message on the text
 * screen. exitProgram undoes the display and keyboard changes and closes the puzzle file.
 */
#include "shell/startup.h"

#include "editor/editor.h"
#include "platform/pc_keys.h"
#include "rules/function_keys.h"
#include "runtime/format.h"
#include "screen/game_screen.h"
#include "screen/round_setup.h"
#include "shell/game.h"
#include "shell/instructions.h"
#include "shell/shell_places.h"
#include "wheel/palette.h"
#include "wheel/wheel.h"

namespace rw {

namespace {

constexpr const char* kCreditOne = "A game of wheels, words and luck for one to three players.";
constexpr const char* kCreditTwo = "Made by the ROTAWORD team.";
constexpr const char* kSetUpCredit = "Spin the wheel, call a letter, solve!";

// The user keys of the puzzle view, for the lock state the program keeps.
void defineUserKeys(Game& g) {
    struct Def {
        int trap;
        uint8_t shift;
        uint8_t scan;
    };
    // Caps Lock is always on while the view runs, and nothing else may be held.
    constexpr uint8_t kGrey = kShiftStateGrey | kStatusCapsLock;
    constexpr uint8_t kPad = kStatusCapsLock;
    static constexpr Def kKeys[] = {
        {trap::kGreyUp, kGrey, scan::kUp},     {trap::kGreyDown, kGrey, scan::kDown},
        {trap::kGreyPgUp, kGrey, scan::kPgUp}, {trap::kGreyPgDn, kGrey, scan::kPgDn},
        {trap::kPadPgUp, kPad, scan::kPgUp},   {trap::kPadPgDn, kPad, scan::kPgDn},
        {trap::kGreyHome, kGrey, scan::kHome}, {trap::kPadHome, kPad, scan::kHome},
        {trap::kGreyEnd, kGrey, scan::kEnd},   {trap::kPadEnd, kPad, scan::kEnd}};
    for (const Def& d : kKeys) g.traps.defineUserKey(d.trap, d.shift, d.scan);
}

// An opening question, answered by Y or N; other keys are passed over. A yes
// is echoed before the page it leads to.
Next askOpeningQuestion(Game& g, const char* question, Next::Fn onYes, Next::Fn onNo) {
    g.con.printAt(kOpeningQuestionRow, kOpeningQuestionCol, question);
    for (;;) {
        // Only the exact strings N and Y act; the question stays on screen, and any other key is
        // read and dropped.
        std::string k = g.con.waitKey();
        if (k == "N") return go(onNo);
        if (k == "Y") {
            g.con.printLine(k);
            return go(onYes);
        }
    }
}

} // namespace

void forceCapsLock(Game& g) {
    g.m.keyboard.setStatus(kStatusCapsLock);
}

void printTitleBlock(Game& g) {
    g.con.locate(kTitleBlockRow, kTitleBlockCol);
    g.con.printLine(kVersionTitle);
    g.con.printLine("for IBM PC/XT/AT and Compatibles ");
    g.con.printLine();
    g.con.printLine(kCreditOne);
    g.con.printLine(kCreditTwo);
}

Next programEntry(Game& g) {
    defineUserKeys(g);
    g.m.keyboard.setStatus(0);
    g.st.soundSetting = 1;
    g.m.display.setTextMode();
    g.m.display.setCursorVisible(true);
    g.con.colour(7, 1);
    g.con.cls();
    printTitleBlock(g);
    g.st.savedKeyboardFlags = g.m.keyboard.status();
    forceCapsLock(g);
    return go(askInstructions);
}

Next askInstructions(Game& g) {
    return askOpeningQuestion(g, "Do you want instructions (Y/N) ?", showInstructions,
                              askEditPuzzles);
}

Next askEditPuzzles(Game& g) {
    g.con.cls();
    printTitleBlock(g);
    return askOpeningQuestion(g, "Do you want to edit the puzzles ?", enterEditor, askPlayerCount);
}

Next askPlayerCount(Game& g) {
    for (;;) {
        g.con.cls();
        printTitleBlock(g);
        g.con.printAt(kOpeningQuestionRow, kOpeningQuestionCol,
                      "How many players are there (1-3) ?");
        std::string k = g.con.waitKey();
        // Only a single digit counts: an extended key's longer string, or 0, gives 0. An answer
        // outside 1 to 3 redraws the page and asks again.
        int value = (k.size() == 1 && k[0] >= '0' && k[0] <= '9') ? k[0] - '0' : 0;
        if (value < 1 || value > 3) continue;
        g.st.playerCount = static_cast<int16_t>(value);
        g.con.print(printedNumber(value));
        g.con.endLine();
        initGame(g);
        return go(askNames);
    }
}

void initGame(Game& g) {
    for (int p = 1; p <= 3; ++p) {
        // All three slots are blanked, not just the players of this game, so no name lingers from
        // an earlier set-up.
        g.st.player(p).name = std::string(kNameLength, ' ');
        g.st.player(p).gameTotal = 0;
    }
    g.m.random.seed(g.m.now());
    // The music strings and the wheel tables are constants of the program;
    // the function keys have no soft-key texts, so untrapped they read as extended keys.
}

Next askNames(Game& g) {
    g.con.printLine();
    for (int p = 1; p <= g.st.playerCount; ++p) {
        g.con.printLine();
        g.con.print("Player" + printedNumber(p) + "what is your name ");
        std::string name = g.con.askLine("");
        // A longer name would overflow its 10-column panel.
        if (name.size() > kNameLength) name.resize(kNameLength);
        g.st.player(p).name = name;
    }
    g.st.currentPlayer = 1;
    g.st.round = 1;
    g.st.dealtPuzzles.clear();
    attachGameTraps(g);
    g.st.vowels = "AEIOU";
    // A false from setUpGame returns an empty Next, which ends the flow with the exit status that
    // giveUp set.
    if (!setUpGame(g)) return Next{};
    openingSpin(g);
    return go(startNewGame);
}

bool setUpGame(Game& g) {
    Display& d = g.m.display;
    d.setGraphicsMode();
    d.setActivePage(0);
    d.setShownPage(0);
    g.con.cls();
    g.con.colour(6, 0);
    g.con.printAt(kSetUpNoticeRow, kSetUpNoticeCol, "Setting up...");
    g.con.printAt(kSetUpTitleRow, kSetUpTitleCol, kVersionTitle);
    g.con.printAt(kSetUpCreditRow, kSetUpCreditCol, kSetUpCredit);
    g.con.locate(kSetUpNoticeRow, kSetUpCursorCol);
    g.con.pause(2);
    // MB puts the shared music state in background mode, so cues played from here on no longer
    // wait for the speaker.
    g.sound.play("MB");

    // A refusal goes back to a plain text screen with its message on row 2; because the status is
    // 1, runGame also copies that screen to standard error.
    auto giveUp = [&](const char* message) {
        d.setTextMode();
        g.con.colour(7, 0);
        g.con.cls();
        g.con.printLine();
        g.con.printLine(message);
        g.exitStatus = 1;
        return false;
    };
    // The kind is checked before opening, so each unplayable case gets its own message rather than
    // an open failure.
    switch (g.m.files.kind(kPuzzleFileName)) {
    case FileKind::Missing:
        return giveUp("ROTAWORD.DAT file not found to run this program.");
    case FileKind::Folder:
        return giveUp("ROTAWORD.DAT is a folder, not a puzzle file.");
    case FileKind::DanglingLink:
        return giveUp("ROTAWORD.DAT is a link to a file that does not exist.");
    case FileKind::Other:
        return giveUp("ROTAWORD.DAT is not a plain file (a pipe or a device).");
    case FileKind::Regular:
        break;
    }
    g.puzzles.openPuzzleFile(g.m.files, kPuzzleFileName, PuzzleFile::Access::Read);
    g.st.puzzleCount = static_cast<int16_t>(g.puzzles.puzzleCount());
    // Dealing from an empty file could never end.
    if (g.st.puzzleCount <= 0) return giveUp("ROTAWORD.DAT holds no puzzle to play.");

    drawPlayfield(g);
    return true;
}

void drawPlayfield(Game& g) {
    // The playfield is drawn on page 1 while page 0, still shown, carries the set-up notice.
    g.m.display.setActivePage(1);
    g.con.colour(2, 0);
    g.con.cls();
    // The default palette stays until drawFrame puts the wheel's first row in
    // force, so "Setting up..." on page 0 keeps its colour while page 1 is drawn.
    Canvas c = g.canvas();
    drawWheel(c);
    g.drawn();
    g.con.colour(14, 0);
    drawFrame(g);
}

void openingSpin(Game& g) {
    // Six turns of these five rows make 30 steps, each a palette change, an optional click and a
    // paced wait; ending each turn on row 1 leaves the wheel in its drawn colours.
    static constexpr int kRows[] = {2, 3, 4, 5, 1};
    for (int turn = 0; turn < 6; ++turn) {
        for (int row : kRows) {
            applyPaletteRow(g, row);
            if (g.st.soundOn()) g.sound.clickSpeaker();
            paceWheelStep(g);
        }
    }
}

Next resetForNewGame(Game& g) {
    // Totals and free spins are cleared only for the players in this game; their names are kept.
    for (int p = 1; p <= g.st.playerCount; ++p) {
        g.st.player(p).gameTotal = 0;
        g.st.player(p).freeSpins = 0;
    }
    g.st.round = 1;
    g.st.currentPlayer = 1;
    // Both pages are set to 1, so the playfield from drawPlayfield is what is shown and drawn on.
    g.m.display.setActivePage(1);
    g.m.display.setShownPage(1);
    applyPaletteRow(g, 1);
    wipeBoardRows(g);
    g.sound.chirp();
    return go(startRound);
}

Next exitProgram(Game& g) {
    // Clearing before leaving graphics mode empties the graphics page; the second clear, after the
    // mode change, wipes the text screen in grey on black.
    g.con.cls();
    g.m.display.setTextMode();
    g.m.display.setDefaultPalette();
    g.con.colour(7, 0);
    g.con.cls();
    // The keyboard status saved at start-up is put back, undoing the forced Caps Lock.
    g.m.keyboard.setStatus(g.st.savedKeyboardFlags);
    g.puzzles.closePuzzleFile();
    g.exitStatus = 0;
    return Next{};
}

} // namespace rw
