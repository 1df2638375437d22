#include "rules/function_keys.h"

#include "shell/game.h"

namespace rw {

void attachGameTraps(Game&) {}

} // namespace rw
