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
        return ((c >> primary) & 1) * 0xAA + ((c >> secondary) & 1) * 0x55;
    };
    return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

Display::Display() {
    setTextMode();
}

void Display::setTextMode() {
    mode_ = VideoMode::Text;
    palette_ = defaultPalette();
    active_ = shown_ = 0;
    clear();
    touch();
}

void Display::setGraphicsMode() {
    mode_ = VideoMode::Graphics;
    palette_ = defaultPalette();
    for (auto& p : pages_) p.fill(0);
    active_ = shown_ = 0;
    row_ = col_ = 1;
    touch();
}

void Display::setActivePage(int page) {
    active_ = std::clamp(page, 0, 1);
}

void Display::setShownPage(int page) {
    shown_ = std::clamp(page, 0, 1);
    touch();
}

void Display::pixelsChanged() {
    if (active_ == shown_) touch();
}

void Display::setPalette(const Palette& p) {
    for (size_t i = 0; i < p.size(); ++i) palette_[i] = p[i] & 63;
    touch();
}

void Display::setColour(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
}

void Display::setForeground(int fg) {
    fg_ = fg & 15;
}

void Display::locate(int row, int col) {
    row_ = std::clamp(row, 1, kTextRows);
    col_ = std::clamp(col, 1, kTextCols);
    if (mode_ == VideoMode::Text && cursorVisible_) touch();
}

void Display::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    touch();
}

void Display::drawGlyph(int row, int col, uint8_t ch) {
    Page& p = pages_[active_];
    const Glyph& g = glyph(ch);
    int x0 = (col - 1) * kCellWidth;
    int y0 = (row - 1) * kCellHeight;
    auto fg = static_cast<uint8_t>(fg_);
    for (int y = 0; y < kCellHeight; ++y) {
        uint8_t bits = g[static_cast<size_t>(y)];
        uint8_t* line = &p.px[static_cast<size_t>((y0 + y) * kScreenWidth + x0)];
        for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? fg : 0;
    }
}

void Display::putChar(uint8_t ch) {
    if (mode_ == VideoMode::Text) {
        text_[static_cast<size_t>((row_ - 1) * kTextCols + col_ - 1)] =
            TextCell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
        touch();
    } else {
        drawGlyph(row_, col_, ch);
        pixelsChanged();
    }
    if (++col_ > kTextCols) newLine();
}

void Display::putCharAt(int row, int col, uint8_t ch) {
    int savedRow = row_, savedCol = col_;
    row_ = std::clamp(row, 1, kTextRows);
    col_ = std::clamp(col, 1, kTextCols);
    if (mode_ == VideoMode::Text) {
        text_[static_cast<size_t>((row_ - 1) * kTextCols + col_ - 1)] =
            TextCell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
        touch();
    } else {
        drawGlyph(row_, col_, ch);
        pixelsChanged();
    }
    row_ = savedRow;
    col_ = savedCol;
}

void Display::scrollText() {
    ++scrolls_;
    std::move(text_.begin() + kTextCols, text_.end(), text_.begin());
    std::fill(text_.end() - kTextCols, text_.end(),
              TextCell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
    touch();
}

void Display::newLine() {
    col_ = 1;
    if (row_ < kTextRows) {
        ++row_;
    } else if (mode_ == VideoMode::Text) {
        scrollText();
    }
    if (mode_ == VideoMode::Text) touch();
}

void Display::clear() {
    if (mode_ == VideoMode::Text) {
        text_.fill(TextCell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
        touch();
    } else {
        pages_[active_].fill(0);
        pixelsChanged();
    }
    row_ = col_ = 1;
}

bool Display::readGraphicsCell(int row, int col, uint8_t& ch, int& attr) const {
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
    if (!m) return false;
    ch = *m;
    attr = other;
    return true;
}

uint8_t Display::visibleChar(int row, int col) const {
    if (mode_ == VideoMode::Text) return textCell(row, col).ch;
    uint8_t ch = 0;
    int attr = 0;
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
            out += "\xEF\xBF\xBD";
        } else {
            if (ch == 0) ch = ' ';
            out += cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        }
    }
    return out;
}

int Display::shownPixel(int x, int y) const {
    if (!Page::inside(x, y)) return -1;
    if (mode_ == VideoMode::Graphics) return pages_[shown_].get(x, y);
    const TextCell& c = textCell(y / kCellHeight + 1, x / kCellWidth + 1);
    bool on = glyph(c.ch)[static_cast<size_t>(y % kCellHeight)] & (0x80 >> (x % kCellWidth));
    return on ? c.fg : c.bg;
}

std::vector<uint32_t> Display::renderShown(bool cursorOn) const {
    std::vector<uint32_t> out(static_cast<size_t>(kScreenWidth * kScreenHeight));
    std::array<uint32_t, 16> rgb{};
    for (int i = 0; i < 16; ++i)
        rgb[static_cast<size_t>(i)] = egaColourRgb(palette_[static_cast<size_t>(i)]);
    if (mode_ == VideoMode::Graphics) {
        const Page& p = pages_[shown_];
        for (size_t i = 0; i < out.size(); ++i) out[i] = rgb[p.px[i]];
        return out;
    }
    for (int row = 1; row <= kTextRows; ++row) {
        for (int col = 1; col <= kTextCols; ++col) {
            const TextCell& c = textCell(row, col);
            const Glyph& g = glyph(c.ch);
            bool cursorHere = cursorOn && cursorVisible_ && row == row_ && col == col_;
            for (int y = 0; y < kCellHeight; ++y) {
                uint8_t bits = g[static_cast<size_t>(y)];
                if (cursorHere && y >= 11 && y <= 12) bits = 0xFF;
                uint32_t* line = &out[static_cast<size_t>(
                    ((row - 1) * kCellHeight + y) * kScreenWidth + (col - 1) * kCellWidth)];
                for (int x = 0; x < kCellWidth; ++x)
                    line[x] = (bits & (0x80 >> x)) ? rgb[c.fg & 15] : rgb[c.bg & 15];
            }
        }
    }
    return out;
}

} // namespace rw
