// The graphics screen as a sixel picture, read back pixel for pixel, and the
// device attributes that say whether a terminal draws sixels.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "frontends/terminal/sixel.h"

namespace rw {
namespace {

// A small sixel reader: colour definitions in percent, colour choice,
// repeats, carriage return and next band. Gives 0xRRGGBB pixels.
std::vector<uint32_t> readSixel(const std::string& s, int& width, int& height) {
    width = height = 0;
    const size_t q = s.find('q');
    EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
    EXPECT_NE(q, std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    std::map<int, uint32_t> colours;
    std::vector<uint32_t> px;
    int colour = 0, x = 0, band = 0;
    auto number = [&](size_t& i) {
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
        return n;
    };
    // Numbers separated by semicolons.
    auto numbers = [&](size_t& i) {
        std::vector<int> v{number(i)};
        while (s[i] == ';') v.push_back(number(++i));
        return v;
    };
    for (size_t i = q + 1; i < s.size() - 2;) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            const std::vector<int> v = numbers(i);
            if (v.size() == 4) {
                width = v[2];
                height = v[3];
                px.assign(static_cast<size_t>(width * height), 0xFF000000u);
            }
        } else if (c == '#') {
            ++i;
            colour = number(i);
            if (s[i] == ';') {
                ++i;
                const std::vector<int> v = numbers(i);
                auto byte = [](int pc) { return static_cast<uint32_t>((pc * 255 + 50) / 100); };
                colours[colour] = byte(v[1]) << 16 | byte(v[2]) << 8 | byte(v[3]);
            }
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else {
            int repeat = 1;
            if (c == '!') {
                ++i;
                repeat = number(i);
            }
            const int bits = s[i++] - 63;
            EXPECT_GE(bits, 0);
            EXPECT_LT(bits, 64);
            for (int k = 0; k < repeat; ++k, ++x)
                for (int r = 0; r < 6; ++r)
                    if ((bits >> r) & 1) {
                        const int y = band * 6 + r;
                        EXPECT_LT(y, height);
                        EXPECT_LT(x, width);
                        if (y < height && x < width)
                            px[static_cast<size_t>(y * width + x)] = colours[colour];
                    }
        }
    }
    return px;
}

TEST(Sixel, PictureIsTheShownPageInItsColours) {
    Display d;
    d.setGraphicsMode();
    d.setColour(14, 0);
    d.locate(3, 4);
    for (char c : std::string("SIXEL $500")) d.putChar(static_cast<uint8_t>(c));
    PageCanvas c = d.canvas();
    for (int y = 100; y < 349; ++y)
        for (int x = 0; x < 640; x += (y % 7) + 1)
            c.set(x, y, static_cast<uint8_t>((x / 40 + y / 25) % 16));
    Palette p = d.palette();
    p[3] = 36;
    d.setPalette(p);

    std::string out;
    encodeSixel(d, out);
    int w = 0, h = 0;
    const std::vector<uint32_t> got = readSixel(out, w, h);
    ASSERT_EQ(w, kScreenWidth);
    ASSERT_EQ(h, kScreenHeight);
    // Sixel colours are in percent: each channel within one step of 2.55.
    const std::vector<uint32_t> want = d.renderShown(false);
    size_t wrong = 0;
    for (size_t i = 0; i < want.size(); ++i)
        for (int shift : {16, 8, 0}) {
            const int a = static_cast<int>((got[i] >> shift) & 0xFF);
            const int b = static_cast<int>((want[i] >> shift) & 0xFF);
            if (a - b > 2 || b - a > 2) ++wrong;
        }
    EXPECT_EQ(wrong, 0u);
    // Nothing in it but the picture's own bytes.
    for (size_t i = 2; i + 2 < out.size(); ++i)
        ASSERT_TRUE(out[i] >= 0x20 && out[i] < 0x7f) << "at " << i;
}

TEST(Sixel, DeviceAttributesTellSixel) {
    struct Case {
        const char* reply;
        bool sixel;
    };
    const Case cases[] = {
        {"\x1b[?62;4;6;22c", true}, // a VT220-class terminal with sixel
        {"\x1b[?63;1;2;4;6;9;15c", true},
        {"\x1b[?1;2c", false}, // VT100 with advanced video
        {"\x1b[?62;1;6;9;22c", false},
        {"\x1b[?4;6c", false}, // class 4 is not the sixel
                               // attribute
        {"\x1b[?64;44c", false},
        {"", false},
        {"\x1b[?62;4", false},  // cut short
        {"n\x1b[?62;4c", true}, // a key typed before the reply
    };
    for (const Case& c : cases) EXPECT_EQ(attributesListSixel(c.reply), c.sixel) << c.reply + 1;
}

} // namespace
} // namespace rw
