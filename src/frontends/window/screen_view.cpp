#include "frontends/window/screen_view.h"

#include <algorithm>
#include <string>

#include "frontends/front_ends.h"
#include "platform/page.h"

namespace rw {

namespace {

// The smallest rectangle holding every pixel where `a` and `b` differ.
ScreenRect changedArea(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const int w = kScreenWidth, h = kScreenHeight;
    auto rowDiffers = [&](int y) {
        return !std::equal(a.begin() + y * w, a.begin() + (y + 1) * w, b.begin() + y * w);
    };
    int top = 0;
    while (top < h && !rowDiffers(top)) ++top;
    if (top == h) return {};
    int bottom = h - 1;
    while (!rowDiffers(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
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

} // namespace

ScreenView::ScreenView(const FrontEndOptions& opt) {
    SDL_Rect desk{0, 0, 1024, 768};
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
    shown_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
}

ScreenView::~ScreenView() {
    if (window_) SDL_DestroyWindow(window_);
}

void ScreenView::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale_ = true;
}

double ScreenView::refreshInterval() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

void ScreenView::put(SDL_Surface* s, int x, int y, const uint32_t* px, int n) {
    auto* line = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    switch (s->format->format) {
    case SDL_PIXELFORMAT_XRGB8888:
        std::copy(px, px + n, reinterpret_cast<uint32_t*>(line) + x);
        return;
    case SDL_PIXELFORMAT_ARGB8888: {
        auto* out = reinterpret_cast<uint32_t*>(line) + x;
        for (int i = 0; i < n; ++i) out[i] = 0xFF000000u | px[i];
        return;
    }
    default: {
        const int bpp = s->format->BytesPerPixel;
        for (int i = 0; i < n; ++i) {
            Uint32 v =
                SDL_MapRGB(s->format, (px[i] >> 16) & 0xFF, (px[i] >> 8) & 0xFF, px[i] & 0xFF);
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
    }
}

void ScreenView::show(const std::vector<uint32_t>& frame, const ScreenRect* changedHint) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return; // minimised or between sizes: the next show tries again
    ScreenRect area = letterbox(s->w, s->h);
    if (area.empty()) return;

    ScreenRect changed;
    const bool whole =
        stale_ || area.x != area_.x || area.y != area_.y || area.w != area_.w || area.h != area_.h;
    if (whole) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        scaler_.setSizes(kScreenWidth, kScreenHeight, area.w, area.h);
        changed = ScreenRect{0, 0, kScreenWidth, kScreenHeight};
    } else {
        changed = changedHint ? *changedHint : changedArea(frame, shown_);
        if (changed.empty()) return;
    }
    ScreenRect dst = scaler_.affected(changed);

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    scaler_.scale(frame.data(), dst, [&](int x, int y, const uint32_t* px, int n) {
        put(s, area.x + x, area.y + y, px, n);
    });
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);

    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect r{area.x + dst.x, area.y + dst.y, dst.w, dst.h};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
    if (changedHint && !whole) {
        for (int y = changed.y; y < changed.y + changed.h; ++y) {
            const size_t at = static_cast<size_t>(y) * kScreenWidth + changed.x;
            std::copy_n(frame.begin() + static_cast<ptrdiff_t>(at), changed.w,
                        shown_.begin() + static_cast<ptrdiff_t>(at));
        }
    } else {
        shown_ = frame;
    }
    area_ = area;
    stale_ = false;
}

} // namespace rw
