#pragma once
// Everything one run of the program owns, passed by reference to every entry point.
#include <string>

#include "platform/machine.h"
#include "runtime/console.h"
#include "runtime/flow.h"
#include "shell/game_state.h"
#include "shell/key_traps.h"
#include "shell/music.h"
#include "shell/run_game.h"
#include "shell/sound.h"
#include "store/puzzle_file.h"
#include "wheel/draw_string.h"

namespace rw {

// Where the editor pages keep what they hand to one another.
struct EditorState {
    int puzzle = 0; // n of the EDIT and delete pages
    std::string editCategory;
    std::string editPhrase;
    int16_t viewStart = 0;
};

class Game {
  public:
    explicit Game(Machine& machine) : m(machine), sound(machine, music), con(machine, traps) {
        // The keyboard interrupt offers every press to the key traps first.
        m.keyboard.setTrapFilter(
            [this](const KeyPress& k, uint8_t status) { return traps.offerPress(k, status); });
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() { m.keyboard.setTrapFilter(nullptr); }

    Machine& m;
    GameState st;
    KeyTraps traps;
    MusicState music;
    Sound sound;
    Console con;
    Pen pen;
    PuzzleFile puzzles;
    EditorState editor;
    int exitStatus = 0;
    // The top ten of a game could not be saved: the run ends with status 1.
    bool topTenUnsaved = false;

    // Draw strings and primitives work on the active page with the text colour in force.
    Canvas canvas() { return Canvas{m.display.canvas(), pen}; }
    // A drawing command is one step of the program (the display already knows what changed).
    void drawn() { con.step(); }
};

} // namespace rw
