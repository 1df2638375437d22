/*
 * Holds the emulated screen (a grid of text cells in text mode, two pages of 4-bit colour indices
 * in graphics mode, a 16-entry palette of 6-bit colours, the current colours and a 1-based cursor)
 * and renders it as indices or RGB for the front ends. Each change calls touch() only when it
 * alters what is shown, and writes that leave the state as it was return early. Graphics-mode
 * writes go through PageCanvas, which touches only for the shown page. Reading back from graphics
 * mode recovers characters by matching a cell's pixel shape against the font.
 */
#include "platform/display.h"

#include <algorithm>

#include "platform/cp437.h"

namespace rw {

const Palette& defaultPalette() {
    static const Palette p{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    return p;
}

uint32_t egaColourRgb(uint8_t c) {
    auto channel = [c](int primary, int secondary) {
        // Each channel is 0xAA for its primary bit plus 0x55 for its secondary bit: 20 (bits 2 and
        // 4) gives red 0xAA, green 0x55, blue 0, so 0xAA5500; 63 gives 0xFFFFFF.
        return ((c >> primary) & 1) * 0xAA + ((c >> secondary) & 1) * 0x55;
    };
    return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

PageCanvas::PageCanvas(Display& d, int page)
    : page_(&d.pages_[static_cast<size_t>(page)]), display_(&d), pageNumber_(page) {}

void PageCanvas::changed() {
    // Writes to the hidden page, or any write while in text mode, leave the picture as it is, so
    // nothing is touched; a canvas with no display never touches.
    if (display_ && display_->shown_ == pageNumber_ && display_->mode_ == VideoMode::Graphics)
        display_->touch();
}

void PageCanvas::fillSpan(int y, int x0, int x1, uint8_t attr) {
    // The span runs from x0 to x1 inclusive, so last is one past x1; the caller keeps both inside
    // row y.
    attr &= 15;
    uint8_t* first = &page_->px[static_cast<size_t>(y * kScreenWidth + x0)];
    uint8_t* last = first + (x1 - x0) + 1;
    if (std::all_of(first, last, [attr](uint8_t a) { return a == attr; })) return;
    std::fill(first, last, attr);
    changed();
}

void PageCanvas::load(const Page& from) {
    // Loading identical pixels is no change and does not touch.
    if (page_->px == from.px) return;
    page_->px = from.px;
    changed();
}

int PageCanvas::foreground() const {
    // A canvas bound to a display shares its foreground; one without keeps its own, masked to
    // 0..15.
    return display_ ? display_->fg_ : foreground_;
}

void PageCanvas::setForeground(int fg) {
    if (display_)
        display_->setForeground(fg);
    else
        foreground_ = fg & 15;
}

Display::Display() {
    setTextMode();
}

void Display::setTextMode() {
    mode_ = VideoMode::Text;
    palette_ = defaultPalette();
    active_ = shown_ = 0;
    // clear() may find nothing to blank, but the unconditional touch() below still marks the mode
    // change.
    clear();
    touch();
}

void Display::setGraphicsMode() {
    mode_ = VideoMode::Graphics;
    palette_ = defaultPalette();
    // Both pages are blanked; the text cells are left as they were.
    for (auto& p : pages_) p.fill(0);
    active_ = shown_ = 0;
    row_ = col_ = 1;
    touch();
}

void Display::setActivePage(int page) {
    // Choosing the page that is written changes nothing shown, so there is no touch.
    active_ = std::clamp(page, 0, 1);
}

void Display::setShownPage(int page) {
    page = std::clamp(page, 0, 1);
    if (page == shown_) return;
    shown_ = page;
    // In text mode the pages are not shown, so switching costs no redraw.
    if (mode_ == VideoMode::Graphics) touch();
}

void Display::setPalette(const Palette& p) {
    Palette next{};
    // Entries are masked to 6 bits before comparing, so setting 64 where 0 stood is no change.
    for (size_t i = 0; i < p.size(); ++i) next[i] = p[i] & 63;
    if (next == palette_) return;
    palette_ = next;
    touch();
}

void Display::setColour(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
}

void Display::setForeground(int fg) {
    fg_ = fg & 15;
}

void Display::moveCursor(int row, int col) {
    if (row == row_ && col == col_) return;
    row_ = row;
    col_ = col;
    // The cursor only shows in text mode while visible, so only then does a move touch.
    if (mode_ == VideoMode::Text && cursorVisible_) touch();
}

void Display::locate(int row, int col) {
    moveCursor(std::clamp(row, 1, kTextRows), std::clamp(col, 1, kTextCols));
}

void Display::setCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    if (mode_ == VideoMode::Text) touch();
}

void Display::drawGlyph(int row, int col, uint8_t ch) {
    PageCanvas c = canvas();
    const Glyph& g = glyph(ch);
    const int x0 = (col - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    const auto fg = static_cast<uint8_t>(fg_);
    for (int y = 0; y < kCellHeight; ++y) {
        const uint8_t bits = g[static_cast<size_t>(y)];
        // Unset glyph pixels are written as index 0, not bg_, so drawn text always has 0 behind
        // it; readGraphicsCell depends on that.
        for (int x = 0; x < kCellWidth; ++x) c.set(x0 + x, y0 + y, (bits & (0x80 >> x)) ? fg : 0);
    }
}

void Display::putTextCell(uint8_t ch) {
    TextCell& cell = text_[static_cast<size_t>((row_ - 1) * kTextCols + col_ - 1)];
    const TextCell next{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
    if (cell.ch == next.ch && cell.fg == next.fg && cell.bg == next.bg) return;
    cell = next;
    touch();
}

void Display::putChar(uint8_t ch) {
    if (mode_ == VideoMode::Text)
        putTextCell(ch);
    else
        drawGlyph(row_, col_, ch);
    // Writing in the last column wraps to the next line, which may scroll.
    if (col_ == kTextCols)
        newLine();
    else
        moveCursor(row_, col_ + 1);
}

void Display::putCharAt(int row, int col, uint8_t ch) {
    int savedRow = row_, savedCol = col_;
    // row_ and col_ are borrowed because putTextCell and drawGlyph write at them; restoring them
    // directly skips moveCursor, so the cursor costs no touch.
    row_ = std::clamp(row, 1, kTextRows);
    col_ = std::clamp(col, 1, kTextCols);
    if (mode_ == VideoMode::Text)
        putTextCell(ch);
    else
        drawGlyph(row_, col_, ch);
    row_ = savedRow;
    col_ = savedCol;
}

void Display::scrollText() {
    // Counted even when the scroll changes no cell.
    ++scrolls_;
    const TextCell blank{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
    auto same = [](const TextCell& a, const TextCell& b) {
        return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg;
    };
    // Each cell takes the one below it; the last row becomes blank.
    bool changed = false;
    for (size_t i = 0; i < text_.size(); ++i) {
        // Walking forward reads each source cell before it is overwritten; cells of the last row
        // read the blank, in the current colours.
        const TextCell& next = i + kTextCols < text_.size() ? text_[i + kTextCols] : blank;
        if (!same(text_[i], next)) {
            text_[i] = next;
            changed = true;
        }
    }
    if (changed) touch();
}

void Display::newLine() {
    if (row_ < kTextRows) {
        moveCursor(row_ + 1, 1);
        return;
    }
    // Graphics mode does not scroll: the cursor returns to column 1 of the bottom row, and later
    // text overwrites it.
    if (mode_ == VideoMode::Text) scrollText();
    moveCursor(row_, 1);
}

void Display::clear() {
    if (mode_ == VideoMode::Text) {
        const TextCell blank{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
        bool changed = false;
        for (TextCell& c : text_) {
            if (c.ch == blank.ch && c.fg == blank.fg && c.bg == blank.bg) continue;
            c = blank;
            changed = true;
        }
        if (changed) touch();
    } else {
        PageCanvas c = canvas();
        // Row by row through fillSpan, so rows already blank cause no touch.
        for (int y = 0; y < kScreenHeight; ++y) c.fillSpan(y, 0, kScreenWidth - 1, 0);
    }
    moveCursor(1, 1);
}

bool Display::readGraphicsCell(int row, int col, uint8_t& ch, int& attr) const {
    // Reads the shown page; index 0 counts as background and every other pixel must share one
    // colour: a cell of 0 and 14 yields a glyph in colour 14, a cell with 3 and 5 is unreadable.
    const Page& p = pages_[shown_];
    int x0 = (col - 1) * kCellWidth;
    int y0 = (row - 1) * kCellHeight;
    int other = -1;
    bool hasZero = false;
    Glyph rows{};
    for (int y = 0; y < kCellHeight; ++y) {
        const uint8_t* line = &p.px[static_cast<size_t>((y0 + y) * kScreenWidth + x0)];
        uint8_t bits = 0;
        for (int x = 0; x < kCellWidth; ++x) {
            uint8_t a = line[x];
            if (a == 0) {
                hasZero = true;
                continue;
            }
            if (other < 0) other = a;
            if (a != other) return false;
            bits |= static_cast<uint8_t>(0x80 >> x);
        }
        rows[static_cast<size_t>(y)] = bits;
    }
    if (other < 0 || !hasZero) { // one colour only: a blank
        ch = ' ';
        attr = other < 0 ? 0 : other;
        return true;
    }
    auto m = matchGlyph(rows);
    // A two-colour shape that matches no glyph leaves the cell unreadable.
    if (!m) return false;
    ch = *m;
    attr = other;
    return true;
}

uint8_t Display::visibleChar(int row, int col) const {
    if (mode_ == VideoMode::Text) return textCell(row, col).ch;
    uint8_t ch = 0;
    int attr = 0;
    // 0 stands for an unreadable cell here; visibleCharKnown() tells it apart from a real 0.
    return readGraphicsCell(row, col, ch, attr) ? ch : 0;
}

bool Display::visibleCharKnown(int row, int col) const {
    if (mode_ == VideoMode::Text) return true;
    uint8_t ch = 0;
    int attr = 0;
    return readGraphicsCell(row, col, ch, attr);
}

int Display::visibleAttr(int row, int col) const {
    if (mode_ == VideoMode::Text) return textCell(row, col).fg;
    uint8_t ch = 0;
    // -1 stands for an unreadable cell.
    int attr = -1;
    return readGraphicsCell(row, col, ch, attr) ? attr : -1;
}

std::string Display::visibleRowUtf8(int row) const {
    std::string out;
    for (int col = 1; col <= kTextCols; ++col) {
        uint8_t ch = 0;
        int attr = 0;
        bool known = true;
        if (mode_ == VideoMode::Text) {
            ch = textCell(row, col).ch;
        } else {
            known = readGraphicsCell(row, col, ch, attr);
        }
        if (!known) {
            // A fixed marker takes the place of a cell whose character cannot be read.
            out += "\xEF\xBF\xBD";
        } else {
            // Character 0 is written as a space.
            if (ch == 0) ch = ' ';
            out += cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        }
    }
    return out;
}

int Display::shownPixel(int x, int y) const {
    // Outside the screen the result is -1; in text mode the pixel comes from its cell's glyph, fg
    // when the bit is set and bg otherwise.
    if (!Page::inside(x, y)) return -1;
    if (mode_ == VideoMode::Graphics) return pages_[shown_].get(x, y);
    const TextCell& c = textCell(y / kCellHeight + 1, x / kCellWidth + 1);
    bool on = glyph(c.ch)[static_cast<size_t>(y % kCellHeight)] & (0x80 >> (x % kCellWidth));
    return on ? c.fg : c.bg;
}

std::array<uint32_t, 16> Display::shownColours() const {
    std::array<uint32_t, 16> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = egaColourRgb(palette_[i]);
    return rgb;
}

std::vector<uint8_t> Display::renderShownIndices(bool cursorOn) const {
    if (mode_ == VideoMode::Graphics) {
        const Page& p = pages_[static_cast<size_t>(shown_)];
        return std::vector<uint8_t>(p.px.begin(), p.px.end());
    }
    std::vector<uint8_t> out(static_cast<size_t>(kScreenWidth * kScreenHeight));
    for (int row = 1; row <= kTextRows; ++row) {
        for (int col = 1; col <= kTextCols; ++col) {
            const TextCell& c = textCell(row, col);
            const Glyph& g = glyph(c.ch);
            // Masked to 4 bits so every index stays within the 16 colours.
            const auto fg = static_cast<uint8_t>(c.fg & 15), bg = static_cast<uint8_t>(c.bg & 15);
            bool cursorHere = cursorOn && cursorVisible_ && row == row_ && col == col_;
            for (int y = 0; y < kCellHeight; ++y) {
                uint8_t bits = g[static_cast<size_t>(y)];
                // The cursor sets glyph rows 11 and 12 fully on, in the cell's foreground.
                if (cursorHere && y >= 11 && y <= 12) bits = 0xFF;
                uint8_t* line = &out[static_cast<size_t>(
                    ((row - 1) * kCellHeight + y) * kScreenWidth + (col - 1) * kCellWidth)];
                for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
            }
        }
    }
    return out;
}

std::vector<uint32_t> Display::renderShown(bool cursorOn) const {
    const std::array<uint32_t, 16> rgb = shownColours();
    const std::vector<uint8_t> index = renderShownIndices(cursorOn);
    std::vector<uint32_t> out(index.size());
    // Each index is looked up in the palette's RGB values, giving 0xRRGGBB pixels.
    for (size_t i = 0; i < out.size(); ++i) out[i] = rgb[index[i]];
    return out;
}

} // namespace rw
