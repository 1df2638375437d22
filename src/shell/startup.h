#pragma once
// Start-up, the opening questions, the set-up of a game and the orderly exit.
#include "runtime/flow.h"
#include "runtime/version.h"

namespace rw {

class Game;

Next programEntry(Game& g);
Next askInstructions(Game& g);
Next askEditPuzzles(Game& g);
Next askPlayerCount(Game& g);
Next askNames(Game& g);
Next resetForNewGame(Game& g);
Next exitProgram(Game& g);

void printTitleBlock(Game& g);
void initGame(Game& g);
// Returns false when the program must end (no puzzle file to play).
bool setUpGame(Game& g);
// The wheel and the fixed frame on page 1, ending with palette row 1 in force.
void drawPlayfield(Game& g);
void openingSpin(Game& g);
// Caps Lock on, every other state bit off.
void forceCapsLock(Game& g);

constexpr const char* kVersionTitle = "ROTAWORD " ROTAWORD_VERSION_TAG;
constexpr int kNameLength = 10;

} // namespace rw
