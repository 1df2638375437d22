#pragma once
// The operations that write the fixed places of the graphics game screen
// (screen/places.h).
#include <string>

namespace rw {

class Game;

// The frame drawn once at set-up: panels, hub label, key legend, bottom band, version.
void drawFrame(Game& g);
// The name lines of all three player panels; the current player's in attribute 14.
void drawPanelNames(Game& g);
// Row 3 of panel p: a value in the "$$######" format.
void printPanelMoney(Game& g, int p, double value);
// Row 4 of panel p: blanks, or the last digit of the marker count and "FREE SPIN".
void printFreeSpinMarker(Game& g, int p);
// The three message boxes, drawn and filled in attribute 2 (which wipes their text).
void wipeLeftMessageBox(Game& g);
void wipeRightMessageBox(Game& g);
void wipeLetterMessageBox(Game& g);
// "Used Letters:" and all 26 letters in attribute 14 on row 25.
void drawUsedLetterStrip(Game& g);
// Blanks over the guess, tile and category rows, for the next round's board.
void wipeBoardRows(Game& g);

// Column of character i (from 1) of a phrase of length L on the board row. A phrase of
// 40 characters starts at column 1 and fills the whole row.
int tileColumn(int i, int length);
// Column of a capital letter in the used-letter strip; 0 for anything else.
int letterColumn(char letter);

} // namespace rw
