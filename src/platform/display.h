#pragma once
// The EGA adapter as the game sees it: an 80x25 text mode and a 640x350
// graphics mode with two pages and 16 palette registers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/page.h"

namespace rw {

enum class VideoMode { Text, Graphics };

struct TextCell {
    uint8_t ch = ' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
};

using Palette = std::array<uint8_t, 16>; // 6-bit EGA colour per attribute

// The palette an EGA adapter starts with.
const Palette& defaultPalette();
// 0xRRGGBB of a 6-bit EGA colour (primary bits at 2/3, secondary at 1/3).
uint32_t egaColourRgb(uint8_t colour);

class Display {
  public:
    Display();

    // Text mode 80x25: clears the text screen, default palette.
    void setTextMode();
    // Graphics mode 640x350: clears both pages, page 0 active and shown, default palette.
    void setGraphicsMode();
    VideoMode mode() const { return mode_; }

    void setActivePage(int page);
    void setShownPage(int page);
    int activePageNumber() const { return active_; }
    int shownPageNumber() const { return shown_; }
    Page& activePage() { return pages_[active_]; }
    const Page& page(int n) const { return pages_[n]; }
    // Call after drawing straight into the active page.
    void pixelsChanged();

    void setPalette(const Palette& p);
    void setDefaultPalette() { setPalette(defaultPalette()); }
    const Palette& palette() const { return palette_; }

    void setColour(int fg, int bg);
    void setForeground(int fg);
    int& foreground() { return fg_; }
    int background() const { return bg_; }

    // Cursor, rows and columns counted from 1.
    void locate(int row, int col);
    int cursorRow() const { return row_; }
    int cursorCol() const { return col_; }
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }

    // One character at the cursor; the cursor moves right and wraps to the next row.
    void putChar(uint8_t ch);
    // Carriage return and line feed; the text screen scrolls up from the last
    // row, the graphics screen never scrolls.
    void newLine();
    // Writes one character at a place; the cursor stays where it is and
    // nothing scrolls.
    void putCharAt(int row, int col, uint8_t ch);
    // Rises by one each time the text screen scrolls.
    uint64_t scrollCount() const { return scrolls_; }
    // Clears the screen (text) or the active page (graphics); cursor to 1,1.
    void clear();

    // What a reader sees on the shown screen.
    uint8_t visibleChar(int row, int col) const;   // code page 437; 0xFF.. see below
    bool visibleCharKnown(int row, int col) const; // false when a graphics cell matches no glyph
    int visibleAttr(int row, int col) const;       // attribute the character is drawn in
    std::string visibleRowUtf8(int row) const;     // unknown cells as U+FFFD
    int shownPixel(int x, int y) const;            // attribute (graphics) or colour index (text)
    // The shown screen in its current colours, 640x350, 0xRRGGBB.
    std::vector<uint32_t> renderShown(bool cursorOn = true) const;

    const TextCell& textCell(int row, int col) const {
        return text_[(row - 1) * kTextCols + col - 1];
    }

    // Rises with every change that can alter what is shown.
    uint64_t version() const { return version_; }

  private:
    void drawGlyph(int row, int col, uint8_t ch);
    void scrollText();
    void touch() { ++version_; }
    // Reads a graphics cell of the shown page: character and attribute, or false.
    bool readGraphicsCell(int row, int col, uint8_t& ch, int& attr) const;

    VideoMode mode_ = VideoMode::Text;
    std::array<TextCell, kTextRows * kTextCols> text_{};
    std::array<Page, 2> pages_{};
    int active_ = 0;
    int shown_ = 0;
    Palette palette_{};
    int fg_ = 7;
    int bg_ = 0;
    int row_ = 1;
    int col_ = 1;
    bool cursorVisible_ = true;
    uint64_t version_ = 1;
    uint64_t scrolls_ = 0;
};

} // namespace rw
