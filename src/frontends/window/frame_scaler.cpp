/*
 * Fits the screen into a window. letterbox and initialWindowSize choose the 4:3 area, and
 * FrameScaler box-filters source pixels into it. setSizes builds a Taps run for each output column
 * and each output row, each pointing into a weight table where every run's weights sum to 256.
 * scaleRow makes a vertical pass into per-column sums, then a horizontal pass over those sums.
 * scale and scaleAll call scaleRow row by row. affected maps a changed source rectangle to the
 * output pixels that read it, so only those need scaling again.
 */
#include "frontends/window/frame_scaler.h"

#include <algorithm>
#include <stdexcept>

namespace rw {

ScreenRect letterbox(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // Products are taken in 64 bits so large sizes cannot overflow.
    int64_t w = windowWidth, h = windowHeight;
    ScreenRect r;
    // 1000x1000 takes the full width with height (3000+2)/4 = 750 and y = 125. 1920x1080 takes the
    // full height with width (4320+1)/3 = 1440 and x = 240.
    if (w * 3 <= h * 4) { // taller than 4:3: bars above and below
        r.w = windowWidth;
        r.h = static_cast<int>((w * 3 + 2) / 4);
    } else {
        r.h = windowHeight;
        r.w = static_cast<int>((h * 4 + 1) / 3);
    }
    r.w = std::min(r.w, windowWidth);
    r.h = std::min(r.h, windowHeight);
    r.x = (windowWidth - r.w) / 2;
    r.y = (windowHeight - r.h) / 2;
    return r;
}

void initialWindowSize(int scale, int desktopWidth, int desktopHeight, int& width, int& height) {
    if (scale > 0) {
        width = 640 * scale;
        height = 480 * scale;
        return;
    }
    // Room for the window frame and the desktop's panels.
    int fitW = desktopWidth * 9 / 10;
    int fitH = desktopHeight * 9 / 10;
    // A 1920x1080 desktop gives 1728x972 and a letterbox of 1296x972. 1296 is already a multiple
    // of 4, so the window is 1296x972.
    ScreenRect r = letterbox(fitW, fitH);
    // Width never goes below 320, which gives a 320x240 window.
    width = std::max(r.w - r.w % 4, 320); // keeps 4:3 exact
    height = width * 3 / 4;
}

void FrameScaler::buildTaps(int src, int dst, std::vector<Taps>& taps, std::vector<uint16_t>& w) {
    taps.assign(static_cast<size_t>(dst), {});
    w.clear();
    // Output pixel i covers the source interval [i*src, (i+1)*src) in units
    // of 1/dst source pixels; source pixel k covers [k*dst, (k+1)*dst).
    const int64_t s = src, d = dst;
    // Because a grows with i, first and first+count never decrease along the table, which affected
    // depends on.
    for (int64_t i = 0; i < d; ++i) {
        const int64_t a = i * s, b = (i + 1) * s;
        const int64_t first = a / d, last = (b - 1) / d;
        Taps& t = taps[static_cast<size_t>(i)];
        t.first = static_cast<int>(first);
        t.count = static_cast<int>(last - first + 1);
        t.weightAt = static_cast<int>(w.size());
        int sum = 0;
        size_t biggest = w.size();
        for (int64_t k = first; k <= last; ++k) {
            int64_t overlap = std::min(b, (k + 1) * d) - std::max(a, k * d);
            // Overlap is turned into a share of 256, rounded. For 640 to 960, output 1 covers
            // source pixels 0 and 1 by 320 units each, giving 128 and 128. At whole multiples such
            // as 640 to 1280, every output has one tap of weight 256.
            int weight = static_cast<int>((overlap * 256 + s / 2) / s);
            // biggest starts one past this run's weights, meaning none yet. A tie keeps the
            // earlier tap.
            if (w.size() == biggest || weight > w[biggest]) biggest = w.size();
            w.push_back(static_cast<uint16_t>(weight));
            sum += weight;
        }
        // Rounding can leave the sum short or over. For 3 to 1, the weights are 85, 85 and 85, and
        // the first becomes 86.
        w[biggest] = static_cast<uint16_t>(w[biggest] + (256 - sum)); // weights sum to 256
    }
}

void FrameScaler::setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        throw std::invalid_argument("scaler sizes must be positive");
    // Unchanged sizes keep the tables already built.
    if (srcWidth == srcW_ && srcHeight == srcH_ && dstWidth == dstW_ && dstHeight == dstH_) return;
    srcW_ = srcWidth;
    srcH_ = srcHeight;
    dstW_ = dstWidth;
    dstH_ = dstHeight;
    buildTaps(srcW_, dstW_, xTaps_, xWeights_);
    buildTaps(srcH_, dstH_, yTaps_, yWeights_);
}

ScreenRect FrameScaler::affected(const ScreenRect& src) const {
    if (src.empty() || dstW_ == 0) return {};
    // Output i reads source pixels first..first+count-1 of its taps.
    auto range = [](const std::vector<Taps>& taps, int lo, int hi, int& outLo, int& outHi) {
        auto begin = std::find_if(taps.begin(), taps.end(),
                                  [&](const Taps& t) { return t.first + t.count > lo; });
        auto end = std::find_if(begin, taps.end(), [&](const Taps& t) { return t.first >= hi; });
        outLo = static_cast<int>(begin - taps.begin());
        outHi = static_cast<int>(end - taps.begin());
    };
    ScreenRect r;
    int x1 = 0, y1 = 0;
    range(xTaps_, src.x, src.x + src.w, r.x, x1);
    range(yTaps_, src.y, src.y + src.h, r.y, y1);
    r.w = x1 - r.x;
    r.h = y1 - r.y;
    return r;
}

void FrameScaler::scaleRow(const uint32_t* src, int y, int x0, int count, uint32_t* out,
                           std::vector<uint32_t>& columns) const {
    if (count <= 0) return;
    const Taps& ty = yTaps_[static_cast<size_t>(y)];
    const Taps& firstX = xTaps_[static_cast<size_t>(x0)];
    const Taps& lastX = xTaps_[static_cast<size_t>(x0 + count - 1)];
    const int sx0 = firstX.first;
    const int sx1 = lastX.first + lastX.count;

    // Vertical pass over the source columns this row needs: channels * 256.
    columns.assign(static_cast<size_t>(sx1 - sx0) * 3, 0);
    for (int k = 0; k < ty.count; ++k) {
        const uint32_t wy = yWeights_[static_cast<size_t>(ty.weightAt + k)];
        // A zero weight adds nothing, so that source row is not read.
        if (wy == 0) continue;
        const uint32_t* line = src + static_cast<size_t>(ty.first + k) * srcW_;
        for (int sx = sx0; sx < sx1; ++sx) {
            uint32_t c = line[sx];
            uint32_t* acc = &columns[static_cast<size_t>(sx - sx0) * 3];
            acc[0] += wy * ((c >> 16) & 0xFF);
            acc[1] += wy * ((c >> 8) & 0xFF);
            acc[2] += wy * (c & 0xFF);
        }
    }

    // Horizontal pass: channels * 65536, rounded.
    for (int i = 0; i < count; ++i) {
        const Taps& tx = xTaps_[static_cast<size_t>(x0 + i)];
        uint32_t r = 0, g = 0, b = 0;
        for (int k = 0; k < tx.count; ++k) {
            const uint32_t wx = xWeights_[static_cast<size_t>(tx.weightAt + k)];
            const uint32_t* acc = &columns[static_cast<size_t>(tx.first + k - sx0) * 3];
            r += wx * acc[0];
            g += wx * acc[1];
            b += wx * acc[2];
        }
        // Rounds the 16-bit fraction away. Because each weight set sums to 256, a channel stays at
        // or below 255.
        r = (r + 32768) >> 16;
        g = (g + 32768) >> 16;
        b = (b + 32768) >> 16;
        out[i] = (r << 16) | (g << 8) | b;
    }
}

std::vector<uint32_t> FrameScaler::scaleAll(const std::vector<uint32_t>& src) const {
    // The source must hold exactly srcW_*srcH_ pixels.
    if (src.size() != static_cast<size_t>(srcW_) * static_cast<size_t>(srcH_))
        throw std::invalid_argument("source image has the wrong size");
    std::vector<uint32_t> out(static_cast<size_t>(dstW_) * static_cast<size_t>(dstH_));
    scale(src.data(), ScreenRect{0, 0, dstW_, dstH_}, [&](int x, int y, const uint32_t* px, int n) {
        std::copy(px, px + n, out.begin() + static_cast<ptrdiff_t>(y) * dstW_ + x);
    });
    return out;
}

} // namespace rw
