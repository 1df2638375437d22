#include <gtest/gtest.h>

#include <vector>

#include "../support/test_host.h"
#include "shell/startup.h"
#include "wheel/wheel.h"

namespace rw {
namespace {

// Sees the palette at every step boundary of the program.
struct PaletteWatch : test::TestHost {
    std::vector<Palette> seen;
    void stepped(Machine& m) override { seen.push_back(m.display.palette()); }
};

// While page 1 is drawn, page 0 shows "Setting up..." in attribute 6: the
// default palette (brown) must hold until the frame is finished.
TEST(PlayfieldTest, DefaultPaletteHoldsUntilTheFrameIsDrawn) {
    PaletteWatch host;
    MemoryFiles files;
    Machine m{host, files};
    Game g{m};
    m.display.setGraphicsMode();
    drawPlayfield(g);
    ASSERT_GT(host.seen.size(), 10u);
    // Only the last step, the one that puts the row in force, sees it.
    for (size_t i = 0; i + 1 < host.seen.size(); ++i)
        ASSERT_EQ(host.seen[i][6], 20) << "step " << i << " of " << host.seen.size();
    EXPECT_EQ(host.seen.back(), wheelPalette(1));
    EXPECT_NE(wheelPalette(1)[6], 20);
}

} // namespace
} // namespace rw
