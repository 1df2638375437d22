#pragma once
// Shows the 640x350 screen at the 4:3 shape of the monitors it was made for.
// Scaling averages the source pixels each output pixel covers (a box
// filter), so rows and columns keep an even weight at any size; at whole
// multiples every output pixel is a plain copy. No SDL here.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// The largest 4:3 rectangle inside a window of this size, centred (the rest
// is the black border).
ScreenRect letterbox(int windowWidth, int windowHeight);

// The first window: `scale` times 640x480, or with scale 0 the largest 4:3
// size that leaves some room on a desktop area of this size.
void initialWindowSize(int scale, int desktopWidth, int desktopHeight, int& width, int& height);

class FrameScaler {
  public:
    // Source and destination sizes; the tables are kept until they change.
    void setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    int dstWidth() const { return dstW_; }
    int dstHeight() const { return dstH_; }

    // The destination pixels whose value depends on this source rectangle.
    ScreenRect affected(const ScreenRect& src) const;

    // Computes the destination pixels of `dstRect` from `src` (0xRRGGBB,
    // srcWidth * srcHeight) and hands each row to `put(x, y, pixels, count)`.
    template <class Put>
    void scale(const uint32_t* src, const ScreenRect& dstRect, Put&& put) const {
        if (dstRect.empty()) return;
        std::vector<uint32_t> row(static_cast<std::size_t>(dstRect.w));
        std::vector<uint32_t> columns;
        for (int y = dstRect.y; y < dstRect.y + dstRect.h; ++y) {
            scaleRow(src, y, dstRect.x, dstRect.w, row.data(), columns);
            put(dstRect.x, y, row.data(), dstRect.w);
        }
    }

    // The whole destination image, row-major.
    std::vector<uint32_t> scaleAll(const std::vector<uint32_t>& src) const;

    // One destination pixel draws on a run of source pixels with weights
    // summing to 256.
    struct Taps {
        int first = 0;
        int count = 0;
        int weightAt = 0; // index into the weights
    };
    const std::vector<Taps>& xTaps() const { return xTaps_; }
    const std::vector<Taps>& yTaps() const { return yTaps_; }
    const std::vector<uint16_t>& xWeights() const { return xWeights_; }
    const std::vector<uint16_t>& yWeights() const { return yWeights_; }

  private:
    static void buildTaps(int src, int dst, std::vector<Taps>& taps, std::vector<uint16_t>& w);
    void scaleRow(const uint32_t* src, int y, int x0, int count, uint32_t* out,
                  std::vector<uint32_t>& columns) const;

    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    std::vector<Taps> xTaps_, yTaps_;
    std::vector<uint16_t> xWeights_, yWeights_;
};

} // namespace rw
