#pragma once
// The window that shows the emulated screen, letterboxed at 4:3.
#include <SDL.h>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "frontends/window/frame_scaler.h"

namespace rw {

struct FrontEndOptions;

// The window could not be made (no display, for one).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScreenView {
  public:
    // Opens the window (SDL video must be initialised); throws WindowError.
    explicit ScreenView(const FrontEndOptions& opt);
    ~ScreenView();
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    void toggleFullscreen();
    // The window was resized or uncovered: the next show draws everything.
    void invalidate() { stale_ = true; }

    // Shows a 640x350 frame (0xRRGGBB); redraws only what differs from the
    // frame shown before, unless the whole window is stale. When the caller
    // knows where the frame can differ, `changedHint` spares the comparison.
    void show(const std::vector<uint32_t>& frame, const ScreenRect* changedHint = nullptr);

    // Seconds between two refreshes of the display the window is on.
    double refreshInterval() const;

  private:
    void put(SDL_Surface* s, int x, int y, const uint32_t* px, int n);

    SDL_Window* window_ = nullptr;
    FrameScaler scaler_;
    std::vector<uint32_t> shown_;
    ScreenRect area_; // where the screen sits in the window
    bool stale_ = true;
};

} // namespace rw
