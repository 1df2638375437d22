#include "shell/instructions.h"

#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

// Placeholder until the pages are written.
Next showInstructions(Game& g) {
    g.con.cls();
    return go(askEditPuzzles);
}

} // namespace rw
