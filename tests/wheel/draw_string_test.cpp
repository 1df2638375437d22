#include "wheel/draw_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace rw {
namespace {

class DrawStringTest : public ::testing::Test {
  protected:
    std::unique_ptr<Page> page = std::make_unique<Page>();
    Pen pen;
    Canvas c{PageCanvas(*page, 14), pen};

    int pixelX() const { return penPixelX(pen); }
    int pixelY() const { return penPixelY(pen); }
    double penXf() const { return pen.x / double(kPenOne); }
    double penYf() const { return pen.y / double(kPenOne); }
    int count(int attr) const {
        int n = 0;
        for (uint8_t a : page->px) n += a == attr;
        return n;
    }
};

TEST_F(DrawStringTest, PlotPointSetsPixelPenCentreAndLineColour) {
    c.page.setForeground(9);
    plotPoint(c, 10, 20);
    EXPECT_EQ(page->get(10, 20), 9);
    EXPECT_EQ(pen.x, 10 * kPenOne + kPenOne / 2);
    EXPECT_EQ(pen.y, 20 * kPenOne + kPenOne / 2);
    EXPECT_EQ(pen.lineColour, 9);
    // A later point brings the foreground back even after a C command.
    drawString(c, "C2");
    plotPoint(c, 11, 20);
    EXPECT_EQ(pen.lineColour, 9);
}

struct MoveCase {
    const char* commands;
    int dx, dy;
};

class UnturnedMoveTest : public DrawStringTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(UnturnedMoveTest, MovesPenAndDrawsBothEnds) {
    const MoveCase& m = GetParam();
    plotPoint(c, 100, 100);
    drawString(c, std::string("C5") + m.commands);
    EXPECT_EQ(pixelX(), 100 + m.dx);
    EXPECT_EQ(pixelY(), 100 + m.dy);
    EXPECT_EQ(page->get(100 + m.dx, 100 + m.dy), 5);
    if (m.dx == 0 || m.dy == 0 || std::abs(m.dx) == std::abs(m.dy)) {
        EXPECT_EQ(page->get(100 + m.dx / 2, 100 + m.dy / 2), 5) << "middle of the line";
    }
    // The fraction of the pen is untouched by unturned moves.
    EXPECT_EQ(pen.x & 255, 128);
    EXPECT_EQ(pen.y & 255, 128);
}

INSTANTIATE_TEST_SUITE_P(Commands, UnturnedMoveTest,
                         ::testing::Values(MoveCase{"U6", 0, -6}, MoveCase{"D6", 0, 6},
                                           MoveCase{"L6", -6, 0}, MoveCase{"R6", 6, 0},
                                           MoveCase{"E6", 6, -6}, MoveCase{"F6", 6, 6},
                                           MoveCase{"G6", -6, 6}, MoveCase{"H6", -6, -6},
                                           MoveCase{"U", 0, -1}, MoveCase{"r 3 ; d+2", 3, 2},
                                           MoveCase{"U-4", 0, 4}, MoveCase{"\tl\t7", -7, 0}));

TEST_F(DrawStringTest, BlindAndStayPrefixesApplyToTheNextMoveOnly) {
    plotPoint(c, 50, 50);
    drawString(c, "C3 BR10 R5");
    EXPECT_EQ(page->get(55, 50), 0) << "blind move drew";
    EXPECT_EQ(page->get(60, 50), 3);
    EXPECT_EQ(page->get(65, 50), 3);
    EXPECT_EQ(pixelX(), 65);

    drawString(c, "ND8 D2");
    EXPECT_EQ(page->get(65, 58), 3);
    EXPECT_EQ(pixelY(), 52) << "N returns the pen, the following move does not";
    EXPECT_FALSE(pen.blindNext);
    EXPECT_FALSE(pen.stayNext);

    // Prefixes wait over non-move commands.
    drawString(c, "B C4 R3");
    EXPECT_EQ(page->get(66, 52), 0);
    EXPECT_EQ(pixelX(), 68);
}

// Every spelling of the turn reaches the same point: (0,-118) turned by 300 degrees is
// (+139.90, -59.00), which from the centre of (320,175) lands on pixel (460,116).
class TurnSpellingTest : public DrawStringTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(TurnSpellingTest, NegativeTurnCountsFrom360) {
    plotPoint(c, 320, 175);
    drawString(c, GetParam());
    EXPECT_EQ(pen.turnAngle, 300);
    EXPECT_EQ(pixelX(), 460);
    EXPECT_EQ(pixelY(), 116);
    EXPECT_NEAR(penXf() - 320.5, 139.90, 0.005);
    EXPECT_NEAR(penYf() - 175.5, -59.00, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Spellings, TurnSpellingTest,
                         ::testing::Values("TA =-60BU118", "TA=-60BU118", "TA -60 BU118",
                                           "ta = - 60 bu118", "TA300BU118", "TA-60;BU118"));

TEST_F(DrawStringTest, TurnLastsIntoTheNextStringUntilA0) {
    // The middle banner of the wheel: its fill seed is reached through a turn set earlier.
    plotPoint(c, 320, 175);
    drawString(c, "C13");
    drawString(c, "TA =-20BU118 U64");
    drawString(c, "A0");
    drawString(c, "L170");
    EXPECT_EQ(pixelX(), 235);
    drawString(c, "TA =200U65");
    EXPECT_EQ(pixelX(), 266);
    EXPECT_EQ(pixelY(), 65);
    const double x0 = penXf(), y0 = penYf();
    drawString(c, "BG20");
    EXPECT_NEAR(penXf() - x0, 9.43, 0.005);
    EXPECT_NEAR(penYf() - y0, -23.79, 0.005);
    EXPECT_EQ(pixelX(), 275);
    EXPECT_EQ(pixelY(), 41);

    drawString(c, "A0 BG20");
    EXPECT_EQ(pen.turnAngle, 0);
    EXPECT_NEAR(penXf() - x0, 9.43 - 20, 0.005);
    EXPECT_NEAR(penYf() - y0, -23.79 + 20, 0.005);
}

TEST_F(DrawStringTest, AQuarterTurnsAndTurnedStayLine) {
    plotPoint(c, 300, 200);
    drawString(c, "C6 A1 NR94");
    // (94, 0) at 90 degrees is 94 x 0.7305 = 68.7 pixels straight up.
    EXPECT_EQ(pixelX(), 300);
    EXPECT_EQ(pixelY(), 200);
    EXPECT_EQ(page->get(300, 131), 6);
    EXPECT_EQ(page->get(300, 130), 0);
    EXPECT_EQ(page->get(301, 200), 0);
    EXPECT_EQ(count(6), 70);

    // With the same quarter turn an upward move goes 10 / 0.7305 = 13.7 pixels left.
    drawString(c, "BU10");
    EXPECT_NEAR(penXf() - 300.5, -13.69, 0.005);
    EXPECT_EQ(pixelY(), 200);
}

TEST_F(DrawStringTest, WedgeSeedOfTheWheel) {
    plotPoint(c, 320, 175);
    drawString(c, "TA7BU45");
    EXPECT_EQ(pixelX(), 312);
    EXPECT_EQ(pixelY(), 130);
}

TEST_F(DrawStringTest, BottomBandInLowerCaseIsClippedAndFilled) {
    page->fill(7);
    c.page.setForeground(14);
    plotPoint(c, 0, 293);
    drawString(c, "C0");
    drawString(c, "r640d60l640u60bf5p0,0");
    EXPECT_EQ(pixelX(), 5);
    EXPECT_EQ(pixelY(), 298);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(page->get(x, y), y >= 293 ? 0 : 7) << x << "," << y;
        }
    }
}

TEST_F(DrawStringTest, LinesLeavingThePageAreCutNotWrapped) {
    plotPoint(c, 0, 0);
    drawString(c, "C4 BL50 R100 BD400 L700");
    // Only x 0..50 of row 0 are on the page; nothing reappears on another row or edge.
    EXPECT_EQ(count(4), 51);
    EXPECT_EQ(page->get(50, 0), 4);
    EXPECT_EQ(page->get(639, 0), 0);
}

// Garbage is skipped without moving the pen or drawing.
class IgnoredCommandTest : public DrawStringTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(IgnoredCommandTest, LeavesPenAndPageAlone) {
    plotPoint(c, 100, 100);
    drawString(c, "C5");
    const Pen before = pen;
    drawString(c, GetParam());
    EXPECT_EQ(pen.x, before.x);
    EXPECT_EQ(pen.y, before.y);
    EXPECT_EQ(pen.lineColour, 5);
    EXPECT_EQ(pen.turnAngle, 0);
    EXPECT_EQ(count(5), 0);
    EXPECT_EQ(count(14), 1);
    // The pen still works afterwards.
    drawString(c, "R2");
    EXPECT_EQ(pixelX(), 102);
}

INSTANTIATE_TEST_SUITE_P(Malformed, IgnoredCommandTest,
                         ::testing::Values("", "   ", "Z9Q?!", "U-", "R+", "D123456", "TA=angle",
                                           "T45", "TA400", "TA-361", "A4", "A-1", "C16", "C", "P3",
                                           "P3;2", "P16,2", "P", ",;;", "M10,20", "S4", "X", "=5",
                                           "\x80\xff"));

TEST_F(DrawStringTest, HugeMovesDoNotOverflowThePen) {
    plotPoint(c, 320, 175);
    std::string far;
    for (int i = 0; i < 200; ++i) far += "BR99999";
    drawString(c, far);
    EXPECT_GT(pen.x, 0);
    drawString(c, "BL99999 C3 NL5");
    EXPECT_EQ(count(3), 0);
}

// A 3x3 box whose top-right corner is missing: diagonal neighbours do not leak.
TEST_F(DrawStringTest, PaintIsFourConnectedAndExact) {
    page->fill(0);
    plotPoint(c, 10, 10);
    drawString(c, "C1 R9 D9 L9 U9");
    page->set(19, 10, 0); // hole at the corner touches the outside only diagonally
    page->set(15, 15, 6); // a pixel already of the paint colour inside
    page->set(13, 13, 7); // and one of another colour
    drawString(c, "BF3 P6,1");
    EXPECT_EQ(page->get(11, 11), 6);
    EXPECT_EQ(page->get(13, 13), 6);
    EXPECT_EQ(page->get(18, 18), 6);
    EXPECT_EQ(page->get(19, 10), 0) << "corner reached only diagonally";
    EXPECT_EQ(page->get(20, 9), 0);
    EXPECT_EQ(count(6), 8 * 8);
    EXPECT_EQ(pixelX(), 13) << "P leaves the pen";

    // Starting on the border changes nothing.
    drawString(c, "BU3 P9,1");
    EXPECT_EQ(count(9), 0);
}

TEST_F(DrawStringTest, PaintDefaultsAndWholePageFillWithoutRecursion) {
    page->fill(0);
    c.page.setForeground(4);
    // No border anywhere: the fill runs over all 224000 pixels from one seed.
    paintRegion(c, 639, 349, 5, 9);
    EXPECT_EQ(count(5), kScreenWidth * kScreenHeight);
    EXPECT_EQ(pixelX(), 639);

    // Paint defaults to the foreground and the border to the paint.
    fillBox(c, 100, 100, 110, 110, 4);
    fillBox(c, 101, 101, 109, 109, 0);
    paintRegion(c, 105, 105);
    EXPECT_EQ(page->get(105, 105), 4);
    EXPECT_EQ(page->get(50, 50), 5);
}

TEST_F(DrawStringTest, FillBoxIncludesCornersInAnyOrderAndClips) {
    fillBox(c, 12, 8, 10, 5, 3);
    EXPECT_EQ(count(3), 3 * 4);
    EXPECT_EQ(page->get(10, 5), 3);
    EXPECT_EQ(page->get(12, 8), 3);
    fillBox(c, 630, 340, 700, 400, 2);
    EXPECT_EQ(count(2), 10 * 10);
}

// Pixel of the ellipse of radius r at angle a, rounded like the pen.
std::pair<int, int> ellipsePoint(int cx, int cy, int r, double degrees) {
    double a = degrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::floor(cx + 0.5 + r * std::cos(a))),
            static_cast<int>(std::floor(cy + 0.5 - r * kAspectRatio * std::sin(a)))};
}

TEST_F(DrawStringTest, CircleIsClosedAndLeavesPenOnCentre) {
    drawCircle(c, 320, 175, 150, 2);
    EXPECT_EQ(pixelX(), 320);
    EXPECT_EQ(pixelY(), 175);
    EXPECT_EQ(page->get(470, 175), 2);
    EXPECT_EQ(page->get(170, 175), 2);
    // Vertical radius 150 x 0.7305 = 109.57.
    EXPECT_EQ(page->get(320, 65), 2);
    EXPECT_EQ(page->get(320, 285), 2);
    EXPECT_EQ(page->get(320, 64), 0);
    EXPECT_EQ(page->get(320, 286), 0);
    drawString(c, "P5,2");
    EXPECT_EQ(page->get(320, 175), 5);
    EXPECT_EQ(page->get(0, 0), 0) << "fill escaped the circle";
    EXPECT_EQ(page->get(470 + 1, 175), 0);
}

TEST_F(DrawStringTest, ArcRunsCounterclockwiseToItsExactEnds) {
    const double deg = std::numbers::pi / 180.0;
    drawArc(c, 320, 175, 160, 8, 30 * deg, 70 * deg);
    EXPECT_EQ(pixelX(), 320);
    EXPECT_EQ(pixelY(), 175);
    auto [x30, y30] = ellipsePoint(320, 175, 160, 30);
    auto [x70, y70] = ellipsePoint(320, 175, 160, 70);
    EXPECT_EQ(page->get(x30, y30), 8);
    EXPECT_EQ(page->get(x70, y70), 8);
    EXPECT_EQ(x70, 375);
    EXPECT_EQ(y70, 65);
    EXPECT_EQ(page->get(x30 + 1, y30 + 1), 0);
    auto [x50, y50] = ellipsePoint(320, 175, 160, 50);
    EXPECT_TRUE(page->get(x50, y50 - 1) == 8 || page->get(x50, y50) == 8 ||
                page->get(x50, y50 + 1) == 8);
    auto [x90, y90] = ellipsePoint(320, 175, 160, 90);
    EXPECT_EQ(page->get(x90, y90), 0);
    auto [x0, y0] = ellipsePoint(320, 175, 160, 0);
    EXPECT_EQ(page->get(x0, y0), 0);

    // An arc whose end angle is below its start passes through angle 0.
    drawArc(c, 320, 175, 100, 9, 350 * deg, 10 * deg);
    EXPECT_EQ(page->get(420, 175), 9);
    auto [x180, y180] = ellipsePoint(320, 175, 100, 180);
    EXPECT_EQ(page->get(x180, y180), 0);
}

} // namespace
} // namespace rw
