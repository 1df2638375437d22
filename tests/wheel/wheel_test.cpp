/*
 * Checks the per-round wedge tables, the rotating wheel palette, and a wheel drawn once onto a
 * page. The table tests pin where the code wedges sit, where rounds differ, and the sum of the
 * dollar wedges. The palette test derives each row from five rotating colours. The drawing tests
 * read pixels at polar positions around the wheel centre to check the wedge fills, spokes, rings
 * and banners, and that no fill leaks onto the background.
 */
#include "wheel/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace rw {
namespace {

TEST(WheelTableTest, RoundsShareTheirLayoutAndDifferWhereExpected) {
    for (int r = 1; r <= kRounds; ++r) {
        const WheelTable& t = wheelTable(r);
        // Index 0 is 0 in every round; the wedges themselves are indices 1 to kWedges, and the
        // first is bankrupt.
        EXPECT_EQ(t[0], 0) << "round " << r;
        EXPECT_EQ(t[1], kBankrupt) << "round " << r;
    }
    // Round numbers outside the tables throw out_of_range.
    EXPECT_THROW(wheelTable(0), std::out_of_range);
    EXPECT_THROW(wheelTable(6), std::out_of_range);

    // Returns each index, 0 through kWedges, at which the two rounds' tables disagree.
    auto differences = [](int a, int b) {
        std::vector<int> at;
        for (int i = 0; i <= kWedges; ++i) {
            if (wheelTable(a)[i] != wheelTable(b)[i]) at.push_back(i);
        }
        return at;
    };
    // Rounds 1 and 2 differ only at index 6, and rounds 4 and 5 only at index 20.
    EXPECT_EQ(differences(1, 2), std::vector<int>{6});
    EXPECT_EQ(differences(4, 5), std::vector<int>{20});
    EXPECT_EQ(wheelTable(1)[6], 100);
    EXPECT_EQ(wheelTable(2)[6], 2500);
    EXPECT_EQ(wheelTable(4)[20], 250);
    EXPECT_EQ(wheelTable(5)[20], 200);
}

TEST(WheelTableTest, CodesSitWhereTheRoundsPutThem) {
    struct Codes {
        int round;
        std::vector<int> freeSpin, loseTurn, bankrupt;
        int sum; // of the dollar wedges, catches a mistyped amount
    };
    const Codes expected[] = {
        {1, {11}, {16}, {1}, 7650},    {2, {11}, {16}, {1}, 10050},   {3, {}, {5}, {1, 15}, 13350},
        {4, {}, {10}, {1, 13}, 15250}, {5, {}, {10}, {1, 13}, 15200},
    };
    for (const Codes& e : expected) {
        const WheelTable& t = wheelTable(e.round);
        std::vector<int> freeSpin, loseTurn, bankrupt;
        int sum = 0;
        for (int i = 1; i <= kWedges; ++i) {
            if (t[i] == kFreeSpin)
                freeSpin.push_back(i);
            else if (t[i] == kLoseTurn)
                loseTurn.push_back(i);
            else if (t[i] == kBankrupt)
                bankrupt.push_back(i);
            else {
                // Every wedge that is not a code must be a dollar amount of at least 100, in steps
                // of 50.
                EXPECT_GE(t[i], 100) << "round " << e.round << " index " << i;
                EXPECT_EQ(t[i] % 50, 0) << "round " << e.round << " index " << i;
                sum += t[i];
            }
        }
        EXPECT_EQ(freeSpin, e.freeSpin) << "round " << e.round;
        EXPECT_EQ(loseTurn, e.loseTurn) << "round " << e.round;
        EXPECT_EQ(bankrupt, e.bankrupt) << "round " << e.round;
        EXPECT_EQ(sum, e.sum) << "round " << e.round;
    }
    // Single values that the sum alone would not pin down.
    EXPECT_EQ(wheelTable(3)[23], 3500);
    EXPECT_EQ(wheelTable(4)[6], 5000);
    EXPECT_EQ(wheelTable(4)[24], 1500);
}

TEST(WheelPaletteTest, WedgeColoursRotateAndTheRestStay) {
    // The colours through which attributes 3 to 7 cycle; the -1 entries in fixed are never read.
    const int wheelColours[5] = {6, 9, 12, 5, 20};
    // EGA colour of the attributes that do not take part in the rotation.
    const int fixed[16] = {0, 0, 2, -1, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int j = 1; j <= kPaletteRows; ++j) {
        const PaletteRow& row = wheelPalette(j);
        for (int a = 0; a < 16; ++a) {
            // Row j shifts the cycle by j-1: in row 2, attribute 3 takes wheelColours[1], which is
            // 9, and attribute 7 takes wheelColours[0], which is 6.
            int want = (a >= 3 && a <= 7) ? wheelColours[(a - 3 + j - 1) % 5] : fixed[a];
            EXPECT_EQ(row[a], want) << "row " << j << " attribute " << a;
        }
    }
    EXPECT_THROW(wheelPalette(0), std::out_of_range);
    EXPECT_THROW(wheelPalette(6), std::out_of_range);
}

// One wheel, drawn once for all checks below.
class DrawnWheelTest : public ::testing::Test {
  protected:
    // Draws once into a fresh page and pen for the whole suite, and keeps the foreground the
    // canvas ends with for the tests.
    static void SetUpTestSuite() {
        page = std::make_unique<Page>();
        pen = std::make_unique<Pen>();
        Canvas c{PageCanvas(*page, 2), *pen};
        drawWheel(c);
        foreground = c.page.foreground();
    }
    // Frees the shared page and pen after the last test.
    static void TearDownTestSuite() {
        page.reset();
        pen.reset();
    }

    static int at(int x, int y) { return page->get(x, y); }
    // Pixel at angle (degrees) and horizontal radius r around the wheel centre, rounded as the
    // pen rounds.
    static int atPolar(double degrees, double r) {
        // Angles run counter-clockwise from the positive x axis; screen y grows downward, hence
        // the minus, and vertical offsets are scaled by kAspectRatio.
        double a = degrees * std::numbers::pi / 180.0;
        int x = static_cast<int>(std::floor(kWheelCentreX_px + 0.5 + r * std::cos(a)));
        int y =
            static_cast<int>(std::floor(kWheelCentreY_px + 0.5 - r * kAspectRatio * std::sin(a)));
        return at(x, y);
    }

    static inline std::unique_ptr<Page> page;
    static inline std::unique_ptr<Pen> pen;
    static inline int foreground = 0;
};

TEST_F(DrawnWheelTest, LeavesForeground14AndNoTurn) {
    EXPECT_EQ(foreground, 14);
    EXPECT_EQ(pen->turnAngle, 0);
    EXPECT_EQ(at(kWheelCentreX_px, kWheelCentreY_px), 14) << "the banners start with a point there";
}

TEST_F(DrawnWheelTest, EveryWedgeIsFilledInItsAttribute) {
    for (int k = 0; k < kWedges; ++k) {
        // Wedge k spans 90+15k to 105+15k degrees; its seed lies 7 degrees in, at horizontal
        // radius 45/kAspectRatio.
        const int attr = wedgeAttribute(k);
        // The seed, and points across the wedge from hub to rim.
        EXPECT_EQ(atPolar(90 + 15 * k + 7, 45 / kAspectRatio), attr) << "seed of wedge " << k;
        // Radii run from just past the hub to near the rim, and the offsets stay clear of the
        // spokes at each end of the wedge.
        for (double r : {62.0, 100.0, 145.0}) {
            for (double off : {3.0, 7.5, 12.0}) {
                EXPECT_EQ(atPolar(90 + 15 * k + off, r), attr)
                    << "wedge " << k << " r " << r << " offset " << off;
            }
        }
    }
    // Wedge 0's seed pixel, also checked at fixed coordinates.
    EXPECT_EQ(at(312, 130), 3) << "seed of wedge 0";
}

TEST_F(DrawnWheelTest, SpokesHubAndRings) {
    for (int s = 0; s < 24; ++s) {
        // The spoke line may pass a pixel beside the exact point; one of them is green.
        double a = 15.0 * s * std::numbers::pi / 180.0;
        // Spoke s lies at 15s degrees and is checked 100 units out; either the point or one of its
        // four neighbours must be attribute 2.
        int x = static_cast<int>(std::floor(320.5 + 100 * std::cos(a)));
        int y = static_cast<int>(std::floor(175.5 - 100 * kAspectRatio * std::sin(a)));
        EXPECT_TRUE(at(x, y) == 2 || at(x - 1, y) == 2 || at(x + 1, y) == 2 || at(x, y - 1) == 2 ||
                    at(x, y + 1) == 2)
            << "spoke at " << 15 * s;
    }
    // Inside the hub circle the pixels are attribute 2.
    EXPECT_EQ(atPolar(30, 20), 2) << "hub";
    EXPECT_EQ(atPolar(200, 50), 2) << "hub";
    for (double deg : {0.0, 90.0, 180.0, 270.0}) {
        // Going outward: the inner ring of 11 at radius 55, then the hub circle in 2 at 56.
        EXPECT_EQ(atPolar(deg, 55), 11) << "inner ring at " << deg;
        EXPECT_EQ(atPolar(deg, 56), 2) << "hub circle at " << deg;
    }
    for (double deg : {0.0, 45.0, 160.0, 180.0}) {
        // Past the wedges: the rim in 2 at 150, a gap of 0, a ring of 1, 3 and 1, then background
        // 2 at 156.
        EXPECT_EQ(atPolar(deg, 150), 2) << "rim at " << deg;
        EXPECT_EQ(atPolar(deg, 151), 0) << "gap at " << deg;
        EXPECT_EQ(atPolar(deg, 152), 1) << "ring at " << deg;
        EXPECT_EQ(atPolar(deg, 153), 3) << "ring at " << deg;
        EXPECT_EQ(atPolar(deg, 154), 1) << "ring at " << deg;
        EXPECT_EQ(atPolar(deg, 156), 2) << "background at " << deg;
    }
}

TEST_F(DrawnWheelTest, BannerOutlinesPassThroughTheirPoints) {
    struct Mark {
        int x, y, attr;
    };
    const Mark marks[] = {
        {460, 116, 8}, {561, 74, 8}, {561, 4, 8},   {406, 4, 8},   {375, 65, 8},   {375, 64, 13},
        {405, 4, 13},  {235, 4, 13}, {266, 65, 13}, {275, 41, 13}, {180, 116, 11}, {79, 74, 11},
        {79, 4, 11},   {234, 4, 11}, {265, 65, 11}, {245, 65, 11}, {395, 65, 8},
    };
    for (const Mark& m : marks) {
        EXPECT_EQ(at(m.x, m.y), m.attr) << "(" << m.x << "," << m.y << ")";
    }
    // The arcs under the banners.
    EXPECT_EQ(atPolar(50, 160), 8);
    EXPECT_EQ(atPolar(90, 160), 13);
    EXPECT_EQ(atPolar(130, 160), 11);
}

TEST_F(DrawnWheelTest, BannersAreFilledAndNothingLeaks) {
    struct Mark {
        int x, y, attr;
        const char* where;
    };
    const Mark marks[] = {
        {500, 40, 8, "right banner"},
        {460, 100, 8, "right banner near its arc"},
        {320, 30, 13, "middle banner"},
        {320, 55, 13, "middle banner over its arc"},
        {150, 40, 11, "left banner"},
        {180, 100, 11, "left banner near its arc"},
        {0, 0, 2, "corner"},
        {639, 0, 2, "corner"},
        {0, 349, 2, "corner"},
        {639, 349, 2, "corner"},
        {320, 2, 2, "above the banners"},
        {70, 40, 2, "left of the left banner"},
        {600, 40, 2, "right of the right banner"},
        {130, 110, 2, "under the left banner"},
        {510, 110, 2, "under the right banner"},
        {320, 60, 2, "between arc and rings"},
        {320, 320, 2, "under the wheel"},
        {330, 175, 2, "hub"},
    };
    // Points inside each banner take its attribute, and points around the banners, in the corners
    // and in the hub stay 2, so no fill escaped its outline.
    for (const Mark& m : marks) {
        EXPECT_EQ(at(m.x, m.y), m.attr) << m.where << " (" << m.x << "," << m.y << ")";
    }
    // Rows 0 to 3 stay green: every banner stops at its top line on row 4.
    for (int x = 0; x < kScreenWidth; ++x) {
        for (int y = 0; y < 4; ++y) ASSERT_EQ(at(x, y), 2) << x << "," << y;
    }
}

} // namespace
} // namespace rw
