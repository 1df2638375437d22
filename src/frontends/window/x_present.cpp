#include "frontends/window/x_present.h"

#if ROTAWORD_XLIB
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace rw {

#if ROTAWORD_XLIB

XPresenter::XPresenter(SDL_Window* window) {
    // Only then is the window surface SDL's own X image, not a texture drawn by OpenGL.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* dpy = info.info.x11.display;
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(dpy, info.info.x11.window, &attrs)) return;
    // Pixels are 0xRRGGBB words, as SDL's surface for such a visual holds them.
    const Visual* v = attrs.visual;
    if (attrs.depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return;
    GC gc = XCreateGC(dpy, info.info.x11.window, 0, nullptr);
    if (!gc) return;
    display_ = dpy;
    window_ = info.info.x11.window;
    visual_ = attrs.visual;
    depth_ = attrs.depth;
    gc_ = gc;
}

XPresenter::~XPresenter() {
    if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

bool XPresenter::put(SDL_Surface* s, const SDL_Rect& r) {
    if (!gc_ || s->format->format != SDL_PIXELFORMAT_XRGB8888) return false;
    auto* dpy = static_cast<Display*>(display_);
    // An image over the surface's own pixels: Xlib copies them into the
    // request, so the surface may change as soon as this returns.
    XImage* img =
        XCreateImage(dpy, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                     static_cast<char*>(s->pixels), static_cast<unsigned>(s->w),
                     static_cast<unsigned>(s->h), 32, s->pitch);
    if (!img) return false;
    XPutImage(dpy, window_, static_cast<GC>(gc_), img, r.x, r.y, r.x, r.y,
              static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    img->data = nullptr; // the pixels are SDL's
    XDestroyImage(img);
    XFlush(dpy);
    return true;
}

#else

XPresenter::XPresenter(SDL_Window*) {}
XPresenter::~XPresenter() = default;
bool XPresenter::put(SDL_Surface*, const SDL_Rect&) {
    return false;
}

#endif

} // namespace rw
