// Draw strings: any text draws on the page (or nothing), never outside it
// (the sanitizers watch every pixel), from any pen position, angle and colour.
// Input: pen x and y (2 bytes each), line colour, foreground, page choice,
// then the draw string.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "wheel/draw_string.h"

namespace {

// A page striped in every colour, one row each: a paint stops at the next
// row of its border colour, so most inputs stay fast. A blank page lets a
// paint fill it all, but one such paint costs as much as a thousand inputs on
// stripes: it is drawn on for one input in 64, with one paint.
const rw::Page& stripedPage() {
    static const rw::Page page = [] {
        rw::Page p;
        for (int y = 0; y < rw::kScreenHeight; ++y)
            for (int x = 0; x < rw::kScreenWidth; ++x) p.set(x, y, static_cast<uint8_t>(y % 16));
        return p;
    }();
    return page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    std::string_view commands(reinterpret_cast<const char*>(data + 7), size - 7);
    // Each paint may visit every pixel; two show all a paint can do to the next.
    const auto paints = std::count(commands.begin(), commands.end(), 'P') +
                        std::count(commands.begin(), commands.end(), 'p');
    const bool blank = data[6] % 64 == 0;
    if (paints > (blank ? 1 : 2)) return 0;
    static auto page = std::make_unique<rw::Page>();
    if (blank)
        page->fill(0);
    else
        *page = stripedPage();
    rw::Pen pen;
    int16_t x = 0, y = 0;
    std::memcpy(&x, data, 2);
    std::memcpy(&y, data + 2, 2);
    rw::placePen(pen, x, y);
    pen.lineColour = data[4] & 15;
    rw::Canvas c{rw::PageCanvas(*page, data[5] & 15), pen};
    rw::drawString(c, commands);
    return 0;
}
