#include "editor/editor.h"

#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

// Placeholder until the editor pages exist: straight on to the game.
Next enterEditor(Game&) {
    return go(askPlayerCount);
}

} // namespace rw
