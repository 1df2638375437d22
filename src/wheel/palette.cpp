/*
 * Puts a wheel palette row on the display, and paces a turning wheel with a fixed sleep per step.
 */
#include "wheel/palette.h"

#include "shell/game.h"
#include "wheel/wheel.h"

namespace rw {

void applyPaletteRow(Game& g, int row) {
    g.m.display.setPalette(wheelPalette(row));
    g.con.step();
}

void paceWheelStep(Game& g) {
    g.m.sleep(kWheelStep_s);
}

} // namespace rw
