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
    printMenu(g, kMainMenuCol,
              {"1.  Add Puzzle", "2.  Edit Puzzle", "3.  Play ROTAWORD",
               "4.  Clear Top Ten Wheelers", "5.  Quit"});
    for (;;) {
        // The whole key text is compared, so extended keys never match.
        std::string k = g.con.waitKey();
        if (k == "1") return go(addPuzzleScreen);
        if (k == "2") return go(editMenu);
        if (k == "3") return go(playFromEditor);
        if (k == "4") return go(clearTopTen);
        if (k == "5") return go(quitFromEditor);
    }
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
    return Next{};
}

} // namespace rw
