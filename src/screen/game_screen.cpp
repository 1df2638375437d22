#include "screen/game_screen.h"

#include "shell/game.h"
#include "wheel/palette.h"

namespace rw {

void drawFrame(Game& g) {
    g.m.display.setShownPage(1);
    applyPaletteRow(g, 1);
}

} // namespace rw
