#pragma once
// The puzzle editor, entered from the second opening question: a chain of
// text pages over the puzzle file. Each page is an entry point; the pages
// hand the puzzle they work on to one another through g.editor.
#include "runtime/flow.h"

namespace rw {

class Game;

// Clears the screen, opens the puzzle file and shows the main menu.
Next enterEditor(Game& g);

Next editorMainMenu(Game& g);
Next addPuzzleScreen(Game& g);
Next clearTopTen(Game& g);
Next playFromEditor(Game& g);
Next quitFromEditor(Game& g);

Next editMenu(Game& g);
Next locatePuzzleScreen(Game& g);
// Works on g.editor.puzzle, editCategory and editPhrase, set by the caller.
Next editScreen(Game& g);

Next puzzleSearchScreen(Game& g);
Next viewScreen(Game& g);
// Lists twenty puzzles from g.editor.viewStart and waits for Esc; every
// movement key of the view leads back here.
Next viewListing(Game& g);

Next deletePuzzleScreen(Game& g);
// Asks before deleting puzzle g.editor.puzzle.
Next deleteConfirmation(Game& g);

} // namespace rw
