#pragma once
// The drawing-command language of the graphics screen and the plain primitives used
// between draw strings. All of them share one pen, kept in 1/256 pixel.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display.h"

namespace rw {

constexpr int32_t kPenOne = 256;               // pen units per pixel
constexpr double kAspectRatio = 187.0 / 256.0; // pixel shape of the 640x350 screen

struct Pen {
    int32_t x = 0, y = 0; // 1/256 pixel; the pixel under the pen is the whole-number part
    int lineColour = 0;
    int turnAngle = 0; // whole degrees 0..360, applied to every move
    bool blindNext = false, stayNext = false;
};

// The page drawn on (which keeps the text attribute in force) and the pen.
struct Canvas {
    PageCanvas page;
    Pen& pen;
};

// Pixel under the pen (rounds towards minus infinity, also for negative positions).
inline int penPixelX(const Pen& p) {
    return p.x >> 8;
}
inline int penPixelY(const Pen& p) {
    return p.y >> 8;
}
// Puts the pen on the centre of pixel (x, y).
void placePen(Pen& p, int x, int y);

// Interprets a draw string from the current pen. Letters the language does not know,
// malformed numbers and out-of-range arguments make the command be ignored.
void drawString(Canvas& c, std::string_view commands);

// Sets (x, y) to the foreground, puts the pen there and makes the foreground the line colour.
void plotPoint(Canvas& c, int x, int y);
// Straight line, both end pixels included; pixels off the page are dropped.
void drawLine(PageCanvas& page, int x1, int y1, int x2, int y2, int attr);
// Ellipse with horizontal radius r and vertical radius r * kAspectRatio; the pen ends on the
// centre. Angles are radians, counterclockwise on the screen from the +x direction.
void drawCircle(Canvas& c, int x, int y, int r, int attr);
void drawArc(Canvas& c, int x, int y, int r, int attr, double startRadians, double endRadians);
// 4-connected fill from (x, y) of everything not of attribute border. paint defaults to the
// foreground, border to paint. The pen is put on (x, y).
void paintRegion(Canvas& c, int x, int y, std::optional<int> paint = {},
                 std::optional<int> border = {});
// The same fill without touching the pen.
void floodFill(PageCanvas& page, int x, int y, int paint, int border);
// Every pixel of the rectangle, both corners included.
void fillBox(Canvas& c, int x1, int y1, int x2, int y2, int attr);

} // namespace rw
