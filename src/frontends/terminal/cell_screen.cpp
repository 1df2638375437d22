/*
 * Turns the shown display into an 80x25 grid of terminal cells and the escape sequences that bring
 * a terminal up to date with it. `renderCells` takes the 16 palette colours and either the text
 * cells or, in graphics mode, each cell's pixels sorted by `graphicsCell` into a blank, a solid
 * colour, a glyph or a half block. `FrameEncoder::encode` compares the grid with `shown_`, the
 * grid it last sent, and writes cursor moves, SGR colours from `colourParameters` and UTF-8
 * characters only for cells that differ. It then places or hides the cursor. After the terminal's
 * screen is lost, `invalidate` makes the next `encode` resend every cell.
 */
#include "frontends/terminal/cell_screen.h"

#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace rw {

namespace {

// One graphics cell of the shown page.
Cell graphicsCell(const Page& p, const std::array<uint32_t, 16>& rgb, int row, int col) {
    // Rows and columns are 1-based, so cell (1,1) starts at pixel (0,0).
    const int x0 = (col - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
    std::array<int, 16> upper{}, lower{};
    Glyph bits{};
    int other = -1;
    bool oneOther = true, hasZero = false;
    for (int y = 0; y < kCellHeight; ++y) {
        const uint8_t* line = &p.px[static_cast<size_t>((y0 + y) * kScreenWidth + x0)];
        auto& half = y < kCellHeight / 2 ? upper : lower;
        uint8_t rowBits = 0;
        for (int x = 0; x < kCellWidth; ++x) {
            // Only the low four bits pick the attribute; each half of the cell keeps a count per
            // attribute for the majority vote below.
            const uint8_t a = line[x] & 15;
            ++half[a];
            if (a == 0) {
                hasZero = true;
                continue;
            }
            // The leftmost pixel becomes the high bit, so `bits` has the row layout that
            // `matchGlyph` compares against.
            rowBits |= static_cast<uint8_t>(0x80 >> x);
            if (other < 0) other = a;
            if (a != other) oneOther = false;
        }
        bits[static_cast<size_t>(y)] = rowBits;
    }
    // No pixel other than attribute 0: a blank cell on colour 0.
    if (other < 0) return Cell{U' ', rgb[7], rgb[0]};
    // A single attribute fills every pixel: a space on that colour.
    if (oneOther && !hasZero) return Cell{U' ', rgb[7], rgb[static_cast<size_t>(other)]};
    // A single attribute over attribute 0 may be a character; when no glyph matches, the
    // half-block vote below decides.
    if (oneOther) {
        if (std::optional<uint8_t> ch = matchGlyph(bits))
            return Cell{printable(cp437ToUnicode(*ch)), rgb[static_cast<size_t>(other)], rgb[0]};
    }
    // The colour that covers most of a half: attributes the palette shows
    // alike count together.
    auto most = [&rgb](const std::array<int, 16>& n) {
        uint32_t best = rgb[0];
        int bestCount = -1;
        for (size_t a = 0; a < n.size(); ++a) {
            if (n[a] == 0) continue;
            int count = 0;
            for (size_t b = 0; b < n.size(); ++b)
                if (rgb[b] == rgb[a]) count += n[b];
            // The comparison is strict, so on a tie the lower attribute number wins.
            if (count > bestCount) {
                bestCount = count;
                best = rgb[a];
            }
        }
        return best;
    };
    const uint32_t top = most(upper), bottom = most(lower);
    // When both halves agree, a space is sent instead of a half block.
    if (top == bottom) return Cell{U' ', rgb[7], top};
    return Cell{kUpperHalfBlock, top, bottom};
}

// xterm's 256-colour palette from 16 on: a 6x6x6 cube and a grey ramp.
uint32_t palette256(int i) {
    if (i >= 232) {
        // Grey ramp: index 232 gives 8 and index 255 gives 238.
        const uint32_t v = static_cast<uint32_t>(8 + 10 * (i - 232));
        return v << 16 | v << 8 | v;
    }
    static constexpr uint32_t kLevel[6] = {0, 95, 135, 175, 215, 255};
    // For example, 196 gives c = 180, which splits into levels 5, 0 and 0, that is 0xFF0000.
    const int c = i - 16;
    return kLevel[c / 36] << 16 | kLevel[c / 6 % 6] << 8 | kLevel[c % 6];
}

int distance(uint32_t a, uint32_t b) {
    // Squared RGB distance with no weighting; at most 3 * 255 * 255 = 195075, which fits an int.
    int d = 0;
    for (int shift : {16, 8, 0}) {
        const int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

// The 16 colours of the text screen, in the PC's order.
constexpr uint32_t kPc16[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// The ANSI number of each PC colour (ANSI puts red first, the PC blue).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace

char32_t printable(char32_t ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return U'?';
    return ch;
}

void renderCells(const Display& d, CellGrid& out) {
    std::array<uint32_t, 16> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = egaColourRgb(d.palette()[i]);
    if (d.mode() == VideoMode::Graphics) {
        const Page& p = d.page(d.shownPageNumber());
        for (int row = 1; row <= kTextRows; ++row)
            for (int col = 1; col <= kTextCols; ++col)
                out[static_cast<size_t>((row - 1) * kTextCols + col - 1)] =
                    graphicsCell(p, rgb, row, col);
        return;
    }
    for (int row = 1; row <= kTextRows; ++row) {
        for (int col = 1; col <= kTextCols; ++col) {
            const TextCell& c = d.textCell(row, col);
            // Character 0 is shown as a space rather than passed through the code page.
            const char32_t ch = c.ch == 0 ? U' ' : printable(cp437ToUnicode(c.ch));
            out[static_cast<size_t>((row - 1) * kTextCols + col - 1)] =
                Cell{ch, rgb[c.fg & 15u], rgb[c.bg & 15u]};
        }
    }
}

CursorSpot cursorSpot(const Display& d) {
    CursorSpot c;
    // Only text mode has a cursor; on the graphics screen it stays hidden.
    c.visible = d.mode() == VideoMode::Text && d.cursorVisible();
    if (c.visible) {
        c.row = d.cursorRow();
        c.col = d.cursorCol();
    }
    return c;
}

ColourDepth colourDepthFor(const char* colorterm, const char* term) {
    const std::string_view ct = colorterm ? colorterm : "";
    // COLORTERM takes precedence; TERM is read only when COLORTERM names no 24-bit depth.
    if (ct == "truecolor" || ct == "24bit") return ColourDepth::TrueColour;
    const std::string_view t = term ? term : "";
    if (t.find("256col") != std::string_view::npos || t.find("direct") != std::string_view::npos)
        return ColourDepth::Palette256;
    return ColourDepth::Ansi16;
}

std::string colourParameters(uint32_t rgb, bool background, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TrueColour:
        return std::string(background ? "48;2;" : "38;2;") + std::to_string((rgb >> 16) & 0xFF) +
               ';' + std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
    case ColourDepth::Palette256: {
        // The cube and the ramp only: the first 16 differ from terminal to terminal.
        int best = 16;
        // The search starts at 16 and uses a strict comparison, so on a tie the lower index stays.
        for (int i = 17; i < 256; ++i)
            if (distance(palette256(i), rgb) < distance(palette256(best), rgb)) best = i;
        return std::string(background ? "48;5;" : "38;5;") + std::to_string(best);
    }
    case ColourDepth::Ansi16:
        break;
    }
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (distance(kPc16[i], rgb) < distance(kPc16[best], rgb)) best = i;
    // PC colours 8-15 use the bright ranges. For example, 0xFF5555 is nearest to 12, giving 90 +
    // kPcToAnsi[4] = 91.
    const int base = (background ? 40 : 30) + (best >= 8 ? 60 : 0);
    return std::to_string(base + kPcToAnsi[best & 7]);
}

void FrameEncoder::encode(const CellGrid& cells, const CursorSpot& cursor, int top, int left,
                          std::string& out) {
    bool wrote = false;
    int atRow = -1, atCol = -1; // where the terminal's cursor is, when known
    uint32_t fg = 0, bg = 0;
    bool colourKnown = false;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int col = 1; col <= kTextCols; ++col) {
            const size_t i = static_cast<size_t>((row - 1) * kTextCols + col - 1);
            const Cell& c = cells[i];
            // Unchanged cells are skipped only while `shown_` matches what the terminal holds.
            if (valid_ && c == shown_[i]) continue;
            if (!wrote) {
                out += "\x1b[?25l"; // no cursor flying over the screen while it is drawn
                wrote = true;
            }
            // No move is sent when the cell follows the one just written on the same row.
            if (row != atRow || col != atCol) {
                out += "\x1b[" + std::to_string(top + row - 1) + ';' +
                       std::to_string(left + col - 1) + 'H';
            }
            if (!colourKnown || c.fg != fg || c.bg != bg) {
                out += "\x1b[";
                // The first SGR starts with a reset, so attributes left from earlier output do not
                // carry over.
                if (!colourKnown) out += "0;";
                out += colourParameters(c.fg, false, depth_) + ';' +
                       colourParameters(c.bg, true, depth_) + 'm';
                fg = c.fg;
                bg = c.bg;
                colourKnown = true;
            }
            appendUtf8(out, printable(c.ch));
            atRow = row;
            atCol = col + 1; // past the last column the position is not relied on
            // After the last column a terminal may wrap or hold its position, so the position
            // counts as unknown.
            if (atCol > kTextCols) atRow = -1;
            shown_[i] = c;
        }
    }
    // The cursor is set again when drawing hid it, when the screen was unknown, or when the spot
    // moved.
    if (wrote || !valid_ || cursor != shownCursor_) {
        if (cursor.visible) {
            out += "\x1b[" + std::to_string(top + cursor.row - 1) + ';' +
                   std::to_string(left + cursor.col - 1) + "H\x1b[?25h";
        } else if (!wrote) {
            out += "\x1b[?25l";
        }
    }
    // Restores default colours so that text written after the frame is not coloured.
    if (colourKnown) out += "\x1b[0m";
    shownCursor_ = cursor;
    valid_ = true;
}

} // namespace rw
