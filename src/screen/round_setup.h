#pragma once
// The start of every round.
#include "runtime/flow.h"

namespace rw {

class Game;

Next startNewGame(Game& g);
Next startRound(Game& g);

// Deals a puzzle not yet dealt in this run and sets category and phrase. Once every
// record has been dealt, the deals of earlier games are forgotten.
void dealPuzzle(Game& g);
// Category line and board tiles; counts the hidden consonants and vowels.
void drawBoard(Game& g);
// The characters a round shows from its start (' - . & and the blank); every other one
// is a hidden tile. `rotaword-puzzles check` holds puzzles to the same rule.
bool isShownOnBoard(char ch);

} // namespace rw
