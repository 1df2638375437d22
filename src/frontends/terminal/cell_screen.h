#pragma once
// The shown screen as 80x25 character cells, and the bytes that bring a
// terminal from one such screen to the next. Text mode shows its cells as
// they are. On the graphics screen a cell that reads back as one character
// (one colour over attribute 0, in the shape of a glyph) is that character;
// any other cell is an upper half block, each half in the colour that covers
// most of it. Every character sent is a printable one: bytes of the screen
// (names, phrases) go out as their code page 437 look-alikes, never as
// controls.
#include <array>
#include <cstdint>
#include <string>

#include "platform/display.h"

namespace rw {

struct Cell {
    char32_t ch = U' ';
    uint32_t fg = 0xAAAAAA; // 0xRRGGBB
    uint32_t bg = 0;
    bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, kTextRows * kTextCols>;

constexpr char32_t kUpperHalfBlock = U'\u2580';

// The cells of the shown screen in its current colours.
void renderCells(const Display& d, CellGrid& out);

// Where the terminal's cursor goes: the game's text cursor, when it shows one.
struct CursorSpot {
    bool visible = false;
    int row = 1; // 1-based, in the 80x25 screen
    int col = 1;
    bool operator==(const CursorSpot&) const = default;
};
CursorSpot cursorSpot(const Display& d);

enum class ColourDepth { Ansi16, Palette256, TrueColour };

// What the terminal can show, from COLORTERM and TERM (either may be null).
ColourDepth colourDepthFor(const char* colorterm, const char* term);

// The SGR parameters that select this colour as foreground or background.
std::string colourParameters(uint32_t rgb, bool background, ColourDepth depth);

// The character as it may be sent: controls (C0, DEL, C1) become '?'.
char32_t printable(char32_t ch);

class FrameEncoder {
  public:
    explicit FrameEncoder(ColourDepth depth) : depth_(depth) {}

    // The terminal's screen is unknown (cleared, resized): the next frame
    // sends every cell.
    void invalidate() { valid_ = false; }

    // Appends to `out` what changes the terminal from the last frame to
    // `cells`, the screen's top left cell at terminal row `top`, column
    // `left` (1-based), and then puts or hides the cursor. Nothing is
    // appended when nothing changed.
    void encode(const CellGrid& cells, const CursorSpot& cursor, int top, int left,
                std::string& out);

  private:
    ColourDepth depth_;
    CellGrid shown_{};
    CursorSpot shownCursor_;
    bool valid_ = false;
};

} // namespace rw
