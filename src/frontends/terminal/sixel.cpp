/*
 * Turns the shown graphics page into a sixel picture, and reads a terminal's Primary Device
 * Attributes reply to see whether it can draw one. encodeSixel first defines the 16 palette
 * entries as colour registers. It then walks the page in bands six rows high, and for each band
 * sends one pass per colour present in it. Each pass is run-length coded by appendRun.
 */
#include "frontends/terminal/sixel.h"

#include <array>

namespace rw {

namespace {

// A run of one sixel: repeated with "!n" when that is shorter.
void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

} // namespace

void encodeSixel(const Display& d, std::string& out) {
    // Raster attributes: square pixels, the picture's size.
    out += "\x1bP0;1;0q\"1;1;" + std::to_string(kScreenWidth) + ';' + std::to_string(kScreenHeight);
    for (int a = 0; a < 16; ++a) {
        const uint32_t rgb = egaColourRgb(d.palette()[static_cast<size_t>(a)]);
        // Sixel colour components are percentages rounded to nearest: 255 gives (25500+127)/255 =
        // 100, and 128 gives 50.
        auto percent = [](uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
        out += '#' + std::to_string(a) + ";2;" + percent((rgb >> 16) & 0xFF) + ';' +
               percent((rgb >> 8) & 0xFF) + ';' + percent(rgb & 0xFF);
    }
    const Page& p = d.page(d.shownPageNumber());
    std::array<uint8_t, kScreenWidth> bits{};
    for (int y0 = 0; y0 < kScreenHeight; y0 += 6) {
        // In a last band shorter than six rows, the bits for the missing rows stay 0.
        const int rows = std::min(6, kScreenHeight - y0);
        // Only colours present in the band get a pass, so a band of a single colour costs one
        // pass.
        std::array<bool, 16> used{};
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < kScreenWidth; ++x)
                used[p.px[static_cast<size_t>((y0 + r) * kScreenWidth + x)] & 15u] = true;
        bool first = true;
        for (int a = 0; a < 16; ++a) {
            if (!used[static_cast<size_t>(a)]) continue;
            for (int x = 0; x < kScreenWidth; ++x) {
                uint8_t b = 0;
                for (int r = 0; r < rows; ++r)
                    if ((p.px[static_cast<size_t>((y0 + r) * kScreenWidth + x)] & 15) == a)
                        b |= static_cast<uint8_t>(1 << r);
                bits[static_cast<size_t>(x)] = b;
            }
            if (!first) out += '$'; // back to the band's start for the next colour
            first = false;
            out += '#' + std::to_string(a);
            // Trailing empty sixels need not be sent.
            int end = kScreenWidth;
            while (end > 0 && bits[static_cast<size_t>(end - 1)] == 0) --end;
            for (int x = 0; x < end;) {
                int n = 1;
                while (x + n < end &&
                       bits[static_cast<size_t>(x + n)] == bits[static_cast<size_t>(x)])
                    ++n;
                // A sixel character is 63 plus the six-bit column, so an empty column is '?'.
                appendRun(out, static_cast<char>(63 + bits[static_cast<size_t>(x)]), n);
                x += n;
            }
        }
        // The graphics new line is left off after the last band.
        if (y0 + 6 < kScreenHeight) out += '-';
    }
    out += "\x1b\\";
}

bool attributesListSixel(std::string_view reply) {
    const size_t start = reply.find("\x1b[?");
    if (start == std::string_view::npos) return false;
    const size_t end = reply.find('c', start);
    if (end == std::string_view::npos) return false;
    // The first number is the terminal's class; the others are its attributes.
    std::string_view params = reply.substr(start + 3, end - start - 3);
    bool firstNumber = true;
    while (!params.empty()) {
        const size_t semi = params.find(';');
        const std::string_view n = params.substr(0, semi);
        if (!firstNumber && n == "4") return true;
        firstNumber = false;
        if (semi == std::string_view::npos) break;
        params.remove_prefix(semi + 1);
    }
    return false;
}

} // namespace rw
