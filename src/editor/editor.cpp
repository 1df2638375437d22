/*
 * Holds the editor's entry, its main menu and the pages that leave it. The puzzle file stays open
 * while the editor runs: it is opened on entry and closed before playing or quitting.
 */
#include "editor/editor.h"

#include "editor/page_parts.h"
#include "platform/key_press.h"
#include "runtime/version.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "topten/champ_file.h"

namespace rw {

Next enterEditor(Game& g) {
    g.con.cls();
    g.puzzles.openPuzzleFile(g.m.files);
    return go(editorMainMenu);
}

Next editorMainMenu(Game& g) {
    g.con.cls();
    drawBox(g, kMainMenuTitleBoxCol, " ROTAWORD Editor Main Menu " ROTAWORD_VERSION_TAG " ");
    printPuzzleCount(g);
    return chooseFromMenu(g, kMainMenuCol,
                          {{"1.  Add Puzzle", addPuzzleScreen},
                           {"2.  Edit Puzzle", editMenu},
                           {"3.  Play ROTAWORD", playFromEditor},
                           {"4.  Clear Top Ten Wheelers", clearTopTen},
                           {"5.  Quit", quitFromEditor}});
}

Next playFromEditor(Game& g) {
    // The game set-up opens the file again.
    g.puzzles.closePuzzleFile();
    g.con.cls();
    return go(askPlayerCount);
}

Next clearTopTen(Game& g) {
    g.con.cls();
    g.con.printAt(kNoticeRow, kLeftEdgeCol, "CREATING NEW CHAMP.DAT FILE...");
    // The first notice stays two seconds before the file is rewritten, and the second notice two
    // more.
    g.con.pause(2);
    writeClearedChampFile(g.m.files);
    g.con.cls();
    g.con.printAt(kNoticeRow, kLeftEdgeCol, "New CHAMP.DAT Created");
    g.con.pause(2);
    return go(editorMainMenu);
}

Next quitFromEditor(Game& g) {
    g.m.display.setTextMode();
    g.con.cls();
    g.m.keyboard.setStatus(kStatusInsert);
    g.puzzles.closePuzzleFile();
    g.exitStatus = 0;
    // After text mode and the insert key status are restored, an empty Next is returned instead of
    // a page, with exit status 0.
    return Next{};
}

} // namespace rw
