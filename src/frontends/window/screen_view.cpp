/*
 * Keeps the last shown frame of colour indices in shown_, finds the part that differs from each
 * new frame, hands that part to the PaletteScaler and writes the scaled colours into the window
 * surface inside the letterboxed area. A stale view or a new letterbox redraws everything and
 * pushes the whole surface. Otherwise only the destination rectangle reached by changed pixels, or
 * by pixels whose colour changed, is written and pushed. noteRows keeps per-row index summaries
 * current so that a palette change can find its pixels without scanning the frame.
 */
#include "frontends/window/screen_view.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>

#include "frontends/front_ends.h"
#include "platform/page.h"

namespace rw {

namespace {

// The smallest rectangle holding every pixel where `a` and `b` differ.
ScreenRect changedArea(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const int w = kScreenWidth, h = kScreenHeight;
    auto rowDiffers = [&](int y) {
        return !std::equal(a.begin() + y * w, a.begin() + (y + 1) * w, b.begin() + y * w);
    };
    // Rows are compared whole first; if none differs the frames match and the rectangle is empty.
    int top = 0;
    while (top < h && !rowDiffers(top)) ++top;
    if (top == h) return {};
    int bottom = h - 1;
    while (!rowDiffers(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        // Each scan stops at the edge found so far, since only columns beyond it can widen the
        // box. Rows differing at x 5..9 and 2..6 give left 2, right 9.
        for (int x = 0; x < left; ++x)
            if (a[row + x] != b[row + x]) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (a[row + x] != b[row + x]) {
                right = x;
                break;
            }
    }
    return ScreenRect{left, top, right - left + 1, bottom - top + 1};
}

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    // An empty side is dropped so its zero origin does not stretch the result.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

bool operator!=(const ScreenRect& a, const ScreenRect& b) {
    return a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h;
}

// Updates of at most this many pixels go straight to an X server.
constexpr int64_t kDirectPixels = 1 << 16;

} // namespace

ScreenView::ScreenView(const FrontEndOptions& opt) {
    SDL_Rect desk{0, 0, 1024, 768};
    // Without usable display bounds the initial size is worked out as if on a 1024x768 desk.
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0 || desk.w <= 0 || desk.h <= 0) {
        desk.w = 1024;
        desk.h = 768;
    }
    int w = 0, h = 0;
    initialWindowSize(opt.scale, desk.w, desk.h, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("ROTAWORD", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 160, 120);
    x_ = std::make_unique<XPresenter>(window_);
    shown_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    rowIndices_.assign(kScreenHeight, RowIndices{});
}

ScreenView::~ScreenView() {
    x_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void ScreenView::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The next show repaints the whole window, whatever changed.
    stale_ = true;
}

double ScreenView::refreshInterval() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    // A mode that reports no refresh rate counts as 60 Hz.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

void ScreenView::put(SDL_Surface* s, int x, int y, const uint32_t* px, int n) {
    auto* line = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    // ARGB8888 takes the 0xRRGGBB value as it is, with alpha forced opaque; other formats map each
    // colour and store BytesPerPixel bytes.
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        auto* out = reinterpret_cast<uint32_t*>(line) + x;
        for (int i = 0; i < n; ++i) out[i] = 0xFF000000u | px[i];
        return;
    }
    const int bpp = s->format->BytesPerPixel;
    for (int i = 0; i < n; ++i) {
        Uint32 v = SDL_MapRGB(s->format, (px[i] >> 16) & 0xFF, (px[i] >> 8) & 0xFF, px[i] & 0xFF);
        uint8_t* p = line + static_cast<ptrdiff_t>(x + i) * bpp;
        switch (bpp) {
        case 4:
            *reinterpret_cast<uint32_t*>(p) = v;
            break;
        case 2:
            *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(v);
            break;
        default:
            std::copy_n(reinterpret_cast<uint8_t*>(&v), bpp, p);
            break;
        }
    }
}

void ScreenView::noteRows(int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* row = &shown_[static_cast<size_t>(y) * kScreenWidth];
        RowIndices& r = rowIndices_[static_cast<size_t>(y)];
        r.present = 0;
        // Scanning right to left leaves left[i] at the lowest column holding index i; the next
        // loop leaves right[i] at the highest. Entries for absent indices keep old values, but
        // present masks them out.
        for (int x = kScreenWidth - 1; x >= 0; --x) r.left[row[x] & 15] = static_cast<int16_t>(x);
        for (int x = 0; x < kScreenWidth; ++x) r.right[row[x] & 15] = static_cast<int16_t>(x);
        for (int x = 0; x < kScreenWidth; ++x) r.present |= 1u << (row[x] & 15);
    }
}

ScreenRect ScreenView::pixelsOf(uint32_t indices) const {
    int top = kScreenHeight, bottom = -1, left = kScreenWidth, right = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        const RowIndices& r = rowIndices_[static_cast<size_t>(y)];
        // Rows without any of the asked indices add nothing to the box.
        uint32_t here = r.present & indices;
        if (here == 0) continue;
        top = std::min(top, y);
        bottom = y;
        for (; here != 0; here &= here - 1) {
            const auto i = static_cast<size_t>(std::countr_zero(here));
            left = std::min<int>(left, r.left[i]);
            right = std::max<int>(right, r.right[i]);
        }
    }
    if (bottom < 0) return {};
    // Index 2 found in rows 10..12 between columns 4 and 20 gives {4, 10, 17, 3}.
    return ScreenRect{left, top, right - left + 1, bottom - top + 1};
}

void ScreenView::show(const std::vector<uint8_t>& frame, const PaletteScaler::Colours& colours,
                      const ScreenRect* changedHint) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return; // minimised or between sizes: the next show tries again
    ScreenRect area = letterbox(s->w, s->h);
    if (area.empty()) return;

    const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
    ScreenRect dst;
    const bool whole = stale_ || area != area_;
    // The borders are cleared, the scaler is resized, and the whole frame and palette are taken
    // afresh.
    if (whole) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        scaler_.setSizes(kScreenWidth, kScreenHeight, area.w, area.h);
        shown_ = frame;
        noteRows(0, kScreenHeight - 1);
        scaler_.setColours(colours);
        shownColours_ = colours;
        dst = scaler_.setIndices(shown_.data(), screen);
    } else {
        // A given hint is used in place of comparing, and only those rows are copied into shown_.
        const ScreenRect changed = changedHint ? *changedHint : changedArea(frame, shown_);
        for (int y = changed.y; y < changed.y + changed.h; ++y) {
            const size_t at = static_cast<size_t>(y) * kScreenWidth + changed.x;
            std::copy_n(frame.begin() + static_cast<ptrdiff_t>(at), changed.w,
                        shown_.begin() + static_cast<ptrdiff_t>(at));
        }
        if (!changed.empty()) noteRows(changed.y, changed.y + changed.h - 1);
        // A new colour shows wherever its index is, changed or not.
        uint32_t recoloured = 0;
        for (uint32_t i = 0; i < colours.size(); ++i)
            if (colours[i] != shownColours_[i]) recoloured |= 1u << i;
        // src is in source coordinates and covers both new indices and every pixel of a recoloured
        // index.
        const ScreenRect src = recoloured ? unite(changed, pixelsOf(recoloured)) : changed;
        scaler_.setColours(colours);
        if (!changed.empty()) scaler_.setIndices(shown_.data(), changed);
        shownColours_ = colours;
        // Neither indices nor colours changed, so the surface is left untouched.
        if (src.empty()) return;
        dst = scaler_.affected(src);
    }
    area_ = area;

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
        // The scaler has already taken this frame but the surface has not, so the next show must
        // redraw everything.
        stale_ = true;
        return;
    }
    // XRGB8888 rows take the scaler's 0xRRGGBB values directly; any other format goes through
    // rowBuffer_ and put.
    const bool direct = s->format->format == SDL_PIXELFORMAT_XRGB8888;
    rowBuffer_.resize(static_cast<size_t>(dst.w));
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        auto* line =
            reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(area.y + y) * s->pitch;
        if (direct) {
            scaler_.row(dst.x, y, dst.w, reinterpret_cast<uint32_t*>(line) + area.x + dst.x);
        } else {
            scaler_.row(dst.x, y, dst.w, rowBuffer_.data());
            put(s, area.x + dst.x, area.y + y, rowBuffer_.data(), dst.w);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);

    if (whole) {
        // The whole surface is pushed, black borders included.
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect r{area.x + dst.x, area.y + dst.y, dst.w, dst.h};
        // Small changes (a blink, a digit) go without waiting for the server;
        // large ones through shared memory, quicker for the server to take.
        const bool small = int64_t{r.w} * r.h <= kDirectPixels;
        // The rectangle is pushed through SDL when it is large or when the XPresenter does not
        // take it.
        if (!small || !x_->put(s, r)) SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
    // Cleared only once a frame has been fully drawn and pushed.
    stale_ = false;
}

} // namespace rw
