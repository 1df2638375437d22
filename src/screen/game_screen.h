#pragma once
// The fixed places of the graphics game screen.

namespace rw {

class Game;

void drawFrame(Game& g);

} // namespace rw
