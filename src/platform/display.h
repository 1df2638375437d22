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

class Display;

// Draws on one graphics page. On a page of the display, a pixel that really
// changes on the shown page marks the display changed: nothing drawn can go
// unseen by a front end, and drawing what is already there costs no frame.
class PageCanvas {
  public:
    // A page of its own, on no display (off-screen pictures, tests), with
    // its own text colour.
    PageCanvas(Page& page, int foreground) : page_(&page), foreground_(foreground & 15) {}

    uint8_t get(int x, int y) const { return page_->get(x, y); }
    // Writes outside the page are clipped.
    void set(int x, int y, uint8_t attr) {
        if (!Page::inside(x, y)) return;
        uint8_t& px = page_->px[static_cast<size_t>(y * kScreenWidth + x)];
        attr &= 15;
        if (px == attr) return;
        px = attr;
        changed();
    }
    // Pixels x0..x1 of row y, both inside the page.
    void fillSpan(int y, int x0, int x1, uint8_t attr);
    // The whole page becomes a copy of `from`.
    void load(const Page& from);
    const Page& page() const { return *page_; }

    // The text attribute in force, which points and fills draw with.
    int foreground() const;
    void setForeground(int fg);

  private:
    friend class Display;
    PageCanvas(Display& d, int page);
    void changed();

    Page* page_;
    Display* display_ = nullptr;
    int pageNumber_ = 0;
    int foreground_ = 7;
};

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
    const Page& page(int n) const { return pages_[static_cast<size_t>(n)]; }
    // Draws on the active page.
    PageCanvas canvas() { return PageCanvas(*this, active_); }

    void setPalette(const Palette& p);
    void setDefaultPalette() { setPalette(defaultPalette()); }
    const Palette& palette() const { return palette_; }

    void setColour(int fg, int bg);
    void setForeground(int fg);
    int foreground() const { return fg_; }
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
    // The same as the index of each pixel's colour (0..15), and the colours.
    std::vector<uint8_t> renderShownIndices(bool cursorOn = true) const;
    std::array<uint32_t, 16> shownColours() const;

    const TextCell& textCell(int row, int col) const {
        return text_[(row - 1) * kTextCols + col - 1];
    }

    // Rises when what is shown really changes (a pixel, a cell, a colour, the
    // text cursor); a reprint of the same text leaves it as it was.
    uint64_t version() const { return version_; }

  private:
    friend class PageCanvas;
    void drawGlyph(int row, int col, uint8_t ch);
    void putTextCell(uint8_t ch);
    void scrollText();
    // Moves the cursor; in text mode a visible cursor shows where it is.
    void moveCursor(int row, int col);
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
