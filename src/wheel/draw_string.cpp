#include "wheel/draw_string.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace rw {

namespace {

// The pen may wander off the page, but not so far that sums of 1/256 units overflow.
constexpr int64_t kPenLimit = int64_t{1} << 30;

int32_t clampPen(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kPenLimit, kPenLimit));
}

int64_t toPenUnits(double pixels) {
    return std::llround(pixels * kPenOne);
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// What followed a command letter in place of a number.
enum class NumberKind { Absent, Valid, Malformed };

struct Number {
    NumberKind kind = NumberKind::Absent;
    int value = 0;
};

class CommandReader {
  public:
    explicit CommandReader(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    char nextChar() {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
    }

    // Consumes ch (case-insensitively) if it is the next non-blank character.
    bool accept(char ch) {
        skipBlanks();
        if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) ==
                                       static_cast<unsigned char>(ch)) {
            ++pos_;
            return true;
        }
        return false;
    }

    // [=] [+|-] up to five digits, then an optional ';'. The "=" form arrives here with the
    // variable's value already written out in decimal.
    Number number() {
        const bool byName = accept('=');
        bool started = byName;
        bool negative = false;
        if (accept('-')) {
            negative = true;
            started = true;
        } else if (accept('+')) {
            started = true;
        }
        skipBlanks();
        int digits = 0;
        int value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            if (digits < 5) value = value * 10 + (text_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        if (digits == 0) {
            // A variable name nobody substituted: pass over it, so that its letters are not
            // taken for commands.
            if (byName) skipName();
            return {started ? NumberKind::Malformed : NumberKind::Absent, 0};
        }
        accept(';');
        if (digits > 5) return {NumberKind::Malformed, 0};
        return {NumberKind::Valid, negative ? -value : value};
    }

  private:
    void skipName() {
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
            ++pos_;
        }
        accept(';');
    }
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

bool isAttribute(const Number& n) {
    return n.kind == NumberKind::Valid && n.value >= 0 && n.value <= 15;
}

// One pen move by the base vector (bx, by) pixels, turned by the pen's angle.
void movePen(Canvas& c, int bx, int by) {
    Pen& pen = c.pen;
    int64_t dx = int64_t{bx} * kPenOne;
    int64_t dy = int64_t{by} * kPenOne;
    if (pen.turnAngle % 360 != 0) {
        double t = pen.turnAngle * std::numbers::pi / 180.0;
        double cosT = std::cos(t), sinT = std::sin(t);
        dx = toPenUnits(bx * cosT + by * sinT / kAspectRatio);
        dy = toPenUnits(by * cosT - bx * sinT * kAspectRatio);
    }
    int32_t newX = clampPen(pen.x + dx);
    int32_t newY = clampPen(pen.y + dy);
    if (!pen.blindNext) {
        drawLine(c.page, pen.x >> 8, pen.y >> 8, newX >> 8, newY >> 8, pen.lineColour);
    }
    if (!pen.stayNext) {
        pen.x = newX;
        pen.y = newY;
    }
    pen.blindNext = false;
    pen.stayNext = false;
}

bool moveVector(char command, int& bx, int& by) {
    switch (command) {
    case 'U':
        bx = 0, by = -1;
        return true;
    case 'D':
        bx = 0, by = 1;
        return true;
    case 'L':
        bx = -1, by = 0;
        return true;
    case 'R':
        bx = 1, by = 0;
        return true;
    case 'E':
        bx = 1, by = -1;
        return true;
    case 'F':
        bx = 1, by = 1;
        return true;
    case 'G':
        bx = -1, by = 1;
        return true;
    case 'H':
        bx = -1, by = -1;
        return true;
    default:
        return false;
    }
}

struct Point {
    int x, y;
};

int chebyshev(Point a, Point b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Pixels of the ellipse from angle a0 to a1 (a1 >= a0), in order, each touching the one before
// at least diagonally. Points are rounded exactly as a pen on the centre moved by the offset
// would be, so draw strings that aim at the curve land on its pixels.
std::vector<Point> ellipsePixels(int cx, int cy, int r, double a0, double a1, int steps) {
    std::vector<Point> raw;
    raw.reserve(static_cast<size_t>(steps) + 1);
    const int64_t ox = int64_t{cx} * kPenOne + kPenOne / 2;
    const int64_t oy = int64_t{cy} * kPenOne + kPenOne / 2;
    const double ry = r * kAspectRatio;
    for (int i = 0; i <= steps; ++i) {
        double a = (i == steps) ? a1 : a0 + (a1 - a0) * i / steps;
        Point p{static_cast<int>((ox + toPenUnits(r * std::cos(a))) >> 8),
                static_cast<int>((oy - toPenUnits(ry * std::sin(a))) >> 8)};
        if (raw.empty() || p.x != raw.back().x || p.y != raw.back().y) raw.push_back(p);
    }
    // Drop corner pixels whose neighbours already touch diagonally: a one-pixel line still
    // stops a 4-connected fill, and thin rings keep their neighbours visible.
    std::vector<Point> thin;
    thin.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        bool last = i + 1 == raw.size();
        if (!thin.empty() && !last && chebyshev(thin.back(), raw[i + 1]) <= 1) continue;
        thin.push_back(raw[i]);
    }
    return thin;
}

void drawEllipse(PageCanvas& page, int cx, int cy, int r, int attr, double a0, double a1) {
    r = std::abs(r);
    // About four samples per pixel of the curve; a multiple of 24 per turn keeps every
    // 15-degree direction on a sample.
    double turns = (a1 - a0) / (2 * std::numbers::pi);
    int perTurn = 24 * std::max(1, static_cast<int>(std::ceil(2 * std::numbers::pi * r * 4 / 24)));
    int steps = std::max(1, static_cast<int>(std::ceil(perTurn * turns)));
    std::vector<Point> pts = ellipsePixels(cx, cy, r, a0, a1, steps);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0 && chebyshev(pts[i - 1], pts[i]) > 1) {
            drawLine(page, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, attr);
        } else {
            page.set(pts[i].x, pts[i].y, static_cast<uint8_t>(attr));
        }
    }
}

} // namespace

void placePen(Pen& p, int x, int y) {
    p.x = clampPen(int64_t{x} * kPenOne + kPenOne / 2);
    p.y = clampPen(int64_t{y} * kPenOne + kPenOne / 2);
}

void drawString(Canvas& c, std::string_view commands) {
    CommandReader in(commands);
    while (!in.atEnd()) {
        char command = in.nextChar();
        int bx = 0, by = 0;
        if (moveVector(command, bx, by)) {
            Number n = in.number();
            if (n.kind == NumberKind::Malformed) continue;
            int length = n.kind == NumberKind::Valid ? n.value : 1;
            movePen(c, bx * length, by * length);
            continue;
        }
        switch (command) {
        case 'B':
            c.pen.blindNext = true;
            break;
        case 'N':
            c.pen.stayNext = true;
            break;
        case 'C': {
            Number n = in.number();
            if (isAttribute(n)) c.pen.lineColour = n.value;
            break;
        }
        case 'P': {
            Number paint = in.number();
            if (paint.kind == NumberKind::Absent || !in.accept(',')) break;
            Number border = in.number();
            if (isAttribute(paint) && isAttribute(border)) {
                floodFill(c.page, c.pen.x >> 8, c.pen.y >> 8, paint.value, border.value);
            }
            break;
        }
        case 'T': {
            if (!in.accept('A')) break;
            Number n = in.number();
            if (n.kind == NumberKind::Valid && n.value >= -360 && n.value <= 360) {
                c.pen.turnAngle = n.value < 0 ? n.value + 360 : n.value;
            }
            break;
        }
        case 'A': {
            Number n = in.number();
            if (n.kind == NumberKind::Valid && n.value >= 0 && n.value <= 3) {
                c.pen.turnAngle = 90 * n.value;
            }
            break;
        }
        default:
            break; // not part of the language
        }
    }
}

void plotPoint(Canvas& c, int x, int y) {
    c.page.set(x, y, static_cast<uint8_t>(c.page.foreground()));
    placePen(c.pen, x, y);
    c.pen.lineColour = c.page.foreground();
}

void drawLine(PageCanvas& page, int x1, int y1, int x2, int y2, int attr) {
    // Both ends off the page on the same side: nothing to draw.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
        (y1 >= kScreenHeight && y2 >= kScreenHeight)) {
        return;
    }
    // Always walk from the same end so that a line and its reverse cover the same pixels.
    if (std::make_pair(x1, y1) > std::make_pair(x2, y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t dx = std::abs(int64_t{x2} - x1), dy = std::abs(int64_t{y2} - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int64_t err = dx - dy;
    int x = x1, y = y1;
    const auto a = static_cast<uint8_t>(attr);
    while (true) {
        page.set(x, y, a);
        if (x == x2 && y == y2) break;
        int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void drawCircle(Canvas& c, int x, int y, int r, int attr) {
    drawEllipse(c.page, x, y, r, attr, 0.0, 2 * std::numbers::pi);
    placePen(c.pen, x, y);
}

void drawArc(Canvas& c, int x, int y, int r, int attr, double startRadians, double endRadians) {
    const double full = 2 * std::numbers::pi;
    double a0 = std::fmod(std::abs(startRadians), full);
    double a1 = std::fmod(std::abs(endRadians), full);
    if (a1 < a0) a1 += full;
    drawEllipse(c.page, x, y, r, attr, a0, a1);
    placePen(c.pen, x, y);
}

void paintRegion(Canvas& c, int x, int y, std::optional<int> paint, std::optional<int> border) {
    int p = paint.value_or(c.page.foreground());
    int b = border.value_or(p);
    placePen(c.pen, x, y);
    floodFill(c.page, x, y, p, b);
}

void fillBox(Canvas& c, int x1, int y1, int x2, int y2, int attr) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
    if (left <= right)
        for (int y = top; y <= bottom; ++y)
            c.page.fillSpan(y, left, right, static_cast<uint8_t>(attr));
    // Like the end of a line, the box leaves the pen on its second corner.
    placePen(c.pen, x2, y2);
}

} // namespace rw
