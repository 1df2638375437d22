#include "rules/end_of_game.h"

#include "rules/end_of_game_places.h"
#include "rules/function_keys.h"
#include "runtime/format.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "topten/top_ten.h"
#include "wheel/palette.h"

namespace rw {

void onQuitKey(Game& g) {
    disableGameKeys(g);
    throw ContinueAt{go(showStandings)};
}

Next showStandings(Game& g) {
    disableGameKeys(g);
    GameState& st = g.st;
    // The round in progress, if any, does not count.
    --st.round;

    // Composed on page 0 while the game screen stays on page 1 untouched.
    g.m.display.setActivePage(0);
    applyPaletteRow(g, 1);
    g.con.cls();
    g.con.locate(kStandingsTitleRow, kStandingsTitleCol);
    g.con.print("After ");
    g.con.print(printedNumber(st.round));
    g.con.print(" rounds the standings are:");

    // Only a strictly greater total takes the lead: ties go to the lower number.
    st.winner = 1;
    for (int p = 2; p <= st.playerCount; ++p) {
        if (st.player(p).gameTotal > st.player(st.winner).gameTotal)
            st.winner = static_cast<int16_t>(p);
    }

    for (int p = 1; p <= st.playerCount; ++p) {
        const int col = standingsColumn(p);
        g.con.colour(14, 0);
        g.con.printAt(kStandingsNameRow, col, st.player(p).name);
        g.con.colour(p == st.winner ? 11 : 14, 0);
        g.con.printAt(kStandingsTotalRow, col, moneyField(st.player(p).gameTotal));
    }
    g.m.display.setShownPage(0);
    g.con.step();

    g.con.colour(15, 0);
    g.con.locate(kStandingsWinnerRow, kStandingsWinnerCol);
    g.con.print(st.player(st.winner).name);
    g.con.print(" Wins!!!");
    g.con.colour(7, 0);
    g.con.printAt(kStandingsKeyPromptRow, kStandingsKeyPromptCol, "PRESS ANY KEY TO CONTINUE");
    g.con.waitAnyKey();

    updateTopTen(g);
    g.con.printAt(kPlayAgainRow, kPlayAgainCol, "     Play again (y/n) ?     ");
    for (;;) {
        std::string k = g.con.waitKey();
        // Every key chirps here, whatever the sound setting.
        g.sound.chirp();
        if (k == "n" || k == "N") return go(exitProgram);
        if (k == "y" || k == "Y") return go(resetForNewGame);
    }
}

} // namespace rw
