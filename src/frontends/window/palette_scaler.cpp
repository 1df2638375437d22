#include "frontends/window/palette_scaler.h"

#include <algorithm>
#include <bit>

namespace rw {

namespace {
// Stale blends pile up as pictures come and go; past this many (or twice what
// a renewal left) the table is built afresh from what is shown.
constexpr size_t kRenewAt = 1 << 16;
// same[i]: output i draws on the very source pixels and weights of output i - 1.
void sameTaps(const std::vector<FrameScaler::Taps>& taps, const std::vector<uint16_t>& weights,
              std::vector<uint8_t>& same) {
    same.assign(taps.size(), 0);
    for (size_t i = 1; i < taps.size(); ++i) {
        const FrameScaler::Taps& a = taps[i - 1];
        const FrameScaler::Taps& b = taps[i];
        same[i] =
            a.first == b.first && a.count == b.count &&
                    std::equal(weights.begin() + a.weightAt, weights.begin() + a.weightAt + a.count,
                               weights.begin() + b.weightAt)
                ? 1
                : 0;
    }
}

} // namespace

void PaletteScaler::setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    const bool same = taps_.dstWidth() == dstWidth && taps_.dstHeight() == dstHeight &&
                      !ids_.empty() && ids_.size() == static_cast<size_t>(dstWidth) * dstHeight;
    taps_.setSizes(srcWidth, srcHeight, dstWidth, dstHeight);
    if (same && srcW_ == srcWidth && srcH_ == srcHeight) return;
    srcW_ = srcWidth;
    srcH_ = srcHeight;
    ids_.assign(static_cast<size_t>(dstWidth) * static_cast<size_t>(dstHeight), 0);
    sameTaps(taps_.xTaps(), taps_.xWeights(), sameColumn_);
    sameTaps(taps_.yTaps(), taps_.yWeights(), sameRow_);
    forget();
}

void PaletteScaler::forget() {
    colour_.clear();
    pairAt_.assign(1, 0);
    pairs_.clear();
    byKey_.clear();
    byPairs_.clear();
    lastKey_ = 0; // no blend has key 0: it holds two indices or more
    // Blends 0..15 are the plain indices.
    for (uint32_t i = 0; i < kColours; ++i) {
        pairs_.push_back(i << kIndexShift | kWholeWeight);
        pairAt_.push_back(static_cast<uint32_t>(pairs_.size()));
        colour_.push_back(0);
        computeColour(i);
    }
    renewAt_ = kRenewAt;
}

void PaletteScaler::computeColour(uint32_t id) {
    // The same sum FrameScaler makes, grouped by index: exact in 32 bits.
    uint32_t r = 0, g = 0, b = 0;
    for (uint32_t k = pairAt_[id]; k < pairAt_[id + 1]; ++k) {
        const uint32_t w = pairs_[k] & ((1u << kIndexShift) - 1);
        const uint32_t c = rgb_[pairs_[k] >> kIndexShift];
        r += w * ((c >> 16) & 0xFF);
        g += w * ((c >> 8) & 0xFF);
        b += w * (c & 0xFF);
    }
    r = (r + 32768) >> 16;
    g = (g + 32768) >> 16;
    b = (b + 32768) >> 16;
    colour_[id] = (r << 16) | (g << 8) | b;
}

void PaletteScaler::setColours(const Colours& rgb) {
    if (rgb == rgb_) return;
    rgb_ = rgb;
    for (uint32_t id = 0; id < colour_.size(); ++id) computeColour(id);
}

uint32_t PaletteScaler::addBlend(const uint32_t* weights, uint32_t present, int n) {
    uint64_t key = present;
    std::vector<uint32_t> pairs;
    if (n <= 4) {
        // The last weight follows from the others: they add up to 65536.
        int shift = 16;
        for (uint32_t m = present; m != 0 && shift < 64; m &= m - 1, shift += 16)
            key |= static_cast<uint64_t>(weights[std::countr_zero(m)]) << shift;
        // Neighbours along an edge mostly share their blend.
        if (key == lastKey_) return lastId_;
        if (auto it = byKey_.find(key); it != byKey_.end()) {
            lastKey_ = key;
            lastId_ = it->second;
            return lastId_;
        }
    } else {
        for (uint32_t m = present; m != 0; m &= m - 1) {
            const auto i = static_cast<uint32_t>(std::countr_zero(m));
            pairs.push_back(i << kIndexShift | weights[i]);
        }
        if (auto it = byPairs_.find(pairs); it != byPairs_.end()) return it->second;
    }
    const auto id = static_cast<uint32_t>(colour_.size());
    for (uint32_t m = present; m != 0; m &= m - 1) {
        const auto i = static_cast<uint32_t>(std::countr_zero(m));
        pairs_.push_back(i << kIndexShift | weights[i]);
    }
    pairAt_.push_back(static_cast<uint32_t>(pairs_.size()));
    colour_.push_back(0);
    computeColour(id);
    if (n <= 4) {
        byKey_.emplace(key, id);
        lastKey_ = key;
        lastId_ = id;
    } else {
        byPairs_.emplace(std::move(pairs), id);
    }
    return id;
}

uint32_t PaletteScaler::blendOf(const uint8_t* src, int x, int y) {
    const FrameScaler::Taps& tx = taps_.xTaps()[static_cast<size_t>(x)];
    const FrameScaler::Taps& ty = taps_.yTaps()[static_cast<size_t>(y)];
    const uint8_t* at = src + static_cast<ptrdiff_t>(ty.first) * srcW_ + tx.first;
    // Most pixels lie inside one colour.
    const uint8_t first = at[0];
    bool plain = true;
    for (int k = 0; k < ty.count && plain; ++k)
        for (int j = 0; j < tx.count; ++j) plain &= at[k * srcW_ + j] == first;
    if (plain) return first;

    uint32_t weights[kColours];
    uint32_t present = 0;
    const uint16_t* wx = &taps_.xWeights()[static_cast<size_t>(tx.weightAt)];
    const uint16_t* wy = &taps_.yWeights()[static_cast<size_t>(ty.weightAt)];
    for (int k = 0; k < ty.count; ++k) {
        if (wy[k] == 0) continue;
        for (int j = 0; j < tx.count; ++j) {
            const uint32_t w = static_cast<uint32_t>(wy[k]) * wx[j];
            if (w == 0) continue;
            const uint32_t i = at[k * srcW_ + j] & 15u;
            if ((present >> i & 1) == 0) {
                present |= 1u << i;
                weights[i] = 0;
            }
            weights[i] += w;
        }
    }
    int n = 0;
    for (uint32_t m = present; m != 0; m &= m - 1) ++n;
    // Taps of weight 0 can leave a single index after all.
    if (n == 1) return static_cast<uint32_t>(std::countr_zero(present));
    return addBlend(weights, present, n);
}

void PaletteScaler::take(const uint8_t* src, const ScreenRect& dst) {
    // Every id outside `dst` is right for `src` already, so a row or column
    // with the taps of the one before takes that one's ids.
    const auto w = static_cast<size_t>(dstWidth());
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        uint32_t* id = &ids_[static_cast<size_t>(y) * w];
        if (sameRow_[static_cast<size_t>(y)]) {
            std::copy_n(id - w + dst.x, dst.w, id + dst.x);
            continue;
        }
        const FrameScaler::Taps& ty = taps_.yTaps()[static_cast<size_t>(y)];
        const uint8_t* line = src + static_cast<ptrdiff_t>(ty.first) * srcW_;
        for (int x = dst.x; x < dst.x + dst.w; ++x) {
            const FrameScaler::Taps& tx = taps_.xTaps()[static_cast<size_t>(x)];
            if (sameColumn_[static_cast<size_t>(x)])
                id[x] = id[x - 1];
            else if (ty.count == 1 && tx.count == 1) // inside one source pixel
                id[x] = line[tx.first];
            else
                id[x] = blendOf(src, x, y);
        }
    }
}

ScreenRect PaletteScaler::setIndices(const uint8_t* src, const ScreenRect& changed) {
    const ScreenRect dst = affected(changed);
    if (dst.empty()) return dst;
    take(src, dst);
    if (colour_.size() > renewAt_) {
        // The blends are made anew, with the same colours: nothing else looks different.
        forget();
        take(src, ScreenRect{0, 0, dstWidth(), dstHeight()});
        renewAt_ = std::max(kRenewAt, 2 * colour_.size());
    }
    return dst;
}

} // namespace rw
