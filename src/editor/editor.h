#pragma once
// The puzzle editor, entered from the second opening question.
#include "shell/flow.h"

namespace rw {

Next enterEditor(Game& g);

} // namespace rw
