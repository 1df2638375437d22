#pragma once
// The scaled screen kept as blends of the 16 colour indices. Each output
// pixel of FrameScaler is a fixed weighted sum of source pixels; adding up
// the weights of each colour index gives a blend that holds under any
// palette. A palette change then recomputes the few distinct blends and looks
// each output pixel up, with exactly the values FrameScaler computes from the
// colours. No SDL here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "frontends/window/frame_scaler.h"

namespace rw {

class PaletteScaler {
  public:
    static constexpr int kColours = 16;
    using Colours = std::array<uint32_t, kColours>; // 0xRRGGBB of each index

    // Source and destination sizes; a change forgets every blend, and the
    // whole source must be given again.
    void setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    int dstWidth() const { return taps_.dstWidth(); }
    int dstHeight() const { return taps_.dstHeight(); }
    ScreenRect affected(const ScreenRect& src) const { return taps_.affected(src); }

    // The source (indices 0..15, srcWidth * srcHeight) changed within
    // `changed`: the destination pixels it reaches take their new blends.
    // Gives the destination rectangle that may now look different.
    ScreenRect setIndices(const uint8_t* src, const ScreenRect& changed);
    void setColours(const Colours& rgb);

    // The colours of `n` destination pixels of row y from x.
    void row(int x, int y, int n, uint32_t* out) const {
        const uint32_t* id = &ids_[static_cast<size_t>(y) * static_cast<size_t>(dstWidth()) +
                                   static_cast<size_t>(x)];
        for (int i = 0; i < n; ++i) out[i] = colour_[id[i]];
    }
    // Distinct blends in the table, those no longer shown included.
    size_t blendCount() const { return colour_.size(); }

  private:
    // An (index, weight) pair: index << 17 | weight, weights out of 65536.
    static constexpr int kIndexShift = 17;
    static constexpr uint32_t kWholeWeight = 65536;

    void forget();
    void take(const uint8_t* src, const ScreenRect& dst);
    uint32_t blendOf(const uint8_t* src, int x, int y);
    uint32_t addBlend(const uint32_t* weights, uint32_t present, int n);
    void computeColour(uint32_t id);

    FrameScaler taps_;
    int srcW_ = 0, srcH_ = 0;
    std::vector<uint32_t> ids_; // the blend of each destination pixel
    // Per blend: its colour, and its pairs from pairAt_[id] to pairAt_[id + 1].
    std::vector<uint32_t> colour_;
    std::vector<uint32_t> pairAt_;
    std::vector<uint32_t> pairs_;
    // Blends of two to four indices by a 64-bit key; more only when shrinking.
    std::unordered_map<uint64_t, uint32_t> byKey_;
    std::map<std::vector<uint32_t>, uint32_t> byPairs_;
    uint64_t lastKey_ = 0;
    uint32_t lastId_ = 0;
    // Outputs whose taps equal those of the one before.
    std::vector<uint8_t> sameColumn_, sameRow_;
    size_t renewAt_ = 0;
    Colours rgb_{};
};

} // namespace rw
