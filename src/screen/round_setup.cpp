#include "screen/round_setup.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "rules/turn_loop.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "screen/game_screen.h"
#include "screen/places.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "wheel/wheel.h"

namespace rw {

namespace {

// A shaded block: a character the players have yet to find.
constexpr char kHiddenTile = '\xB1';

// With every record already dealt the deal could never end: the deals of earlier
// games of this run are forgotten, and those of the game in progress too when
// the file is too small to keep them out.
void forgetDealsIfNoneLeft(GameState& st) {
    auto allDealt = [&st] {
        std::set<int> dealt(st.dealtPuzzles.begin(), st.dealtPuzzles.end());
        for (int i = 1; i <= st.puzzleCount; ++i)
            if (!dealt.count(i)) return false;
        return true;
    };
    if (!allDealt()) return;
    // The rounds already played in this game dealt the last round - 1 entries.
    size_t thisGame =
        std::min(st.dealtPuzzles.size(), static_cast<size_t>(std::max(0, st.round - 1)));
    st.dealtPuzzles.erase(st.dealtPuzzles.begin(),
                          st.dealtPuzzles.end() - static_cast<std::ptrdiff_t>(thisGame));
    if (allDealt()) st.dealtPuzzles.clear();
}

} // namespace

Next startNewGame(Game& g) {
    if (g.st.soundOn()) g.sound.chirp();
    return go(startRound);
}

Next startRound(Game& g) {
    GameState& st = g.st;
    st.usedLetters.clear();
    wipeRightMessageBox(g);
    for (int p = 1; p <= st.playerCount; ++p) st.player(p).roundScore = 0;
    forceCapsLock(g);
    {
        Canvas c = g.canvas();
        // The hub, whatever a spin left in it.
        paintRegion(c, kWheelCentreX_px, kWheelCentreY_px, 2, 2);
        g.drawn();
    }
    g.con.colour(14, 0);
    g.con.printAt(place::kHubRow, place::kHubCol, " ROTAWORD ");
    g.con.printAt(place::kHubRow, place::kRoundLabelCol, " Round ");
    g.con.print(printedNumber(st.round));
    for (int p = 1; p <= 3; ++p) printFreeSpinMarker(g, p);
    drawUsedLetterStrip(g);
    dealPuzzle(g);
    forceCapsLock(g);
    drawBoard(g);
    if (st.round != 1) {
        for (int p = 1; p <= st.playerCount; ++p)
            if (st.soundOn()) g.sound.beep();
    }
    return go(refreshTurn);
}

void dealPuzzle(Game& g) {
    GameState& st = g.st;
    forgetDealsIfNoneLeft(st);
    for (;;) {
        const double x = g.m.random.next();
        const int i = static_cast<int>(std::floor(x * st.puzzleCount)) + 1;
        PuzzleRecord record = g.puzzles.readPuzzle(i);
        if (std::find(st.dealtPuzzles.begin(), st.dealtPuzzles.end(), i) != st.dealtPuzzles.end())
            continue;
        st.dealtPuzzles.push_back(i);
        st.category = std::string(trimRight(record.category));
        st.phrase = std::string(trimRight(record.phrase));
        return;
    }
}

bool isShownOnBoard(char ch) {
    return ch == '\'' || ch == '-' || ch == '.' || ch == '&' || ch == ' ';
}

void drawBoard(Game& g) {
    GameState& st = g.st;
    const int length = static_cast<int>(st.phrase.size());
    const int categoryLength = static_cast<int>(st.category.size());
    g.con.printAt(place::kCategoryRow, place::kCentreCol - categoryLength / 2, st.category);
    st.consonantsLeft = 0;
    st.vowelsLeft = 0;
    g.con.locate(place::kTileRow, tileColumn(1, length));
    for (char ch : st.phrase) {
        if (ch == ' ') {
            g.con.print("  ");
        } else if (isShownOnBoard(ch)) {
            g.con.print(std::string{ch, ' '});
        } else {
            g.con.print(std::string{kHiddenTile, ' '});
            if (st.vowels.find(ch) == std::string::npos)
                ++st.consonantsLeft;
            else
                ++st.vowelsLeft;
        }
    }
}

} // namespace rw
