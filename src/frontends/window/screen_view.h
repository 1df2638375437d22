#pragma once
// The window that shows the emulated screen, letterboxed at 4:3.
#include <SDL.h>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "frontends/window/palette_scaler.h"
#include "frontends/window/x_present.h"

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

    // Shows a 640x350 frame of colour indices (0..15) in these colours;
    // redraws only what looks different from the frame shown before, unless
    // the whole window is stale. When the caller knows where the indices can
    // differ, `changedHint` spares the comparison.
    void show(const std::vector<uint8_t>& frame, const PaletteScaler::Colours& colours,
              const ScreenRect* changedHint = nullptr);

    // Seconds between two refreshes of the display the window is on.
    double refreshInterval() const;

  private:
    void put(SDL_Surface* s, int x, int y, const uint32_t* px, int n);
    // The rows top..bottom of the shown frame changed: notes their indices.
    void noteRows(int top, int bottom);
    // The smallest rectangle of the shown frame holding every pixel of these indices.
    ScreenRect pixelsOf(uint32_t indices) const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<XPresenter> x_;
    PaletteScaler scaler_;
    std::vector<uint8_t> shown_;
    PaletteScaler::Colours shownColours_{};
    // Where each index lies on a row of shown_, for finding what a new colour reaches.
    struct RowIndices {
        uint32_t present = 0; // a bit for each index
        int16_t left[PaletteScaler::kColours] = {};
        int16_t right[PaletteScaler::kColours] = {};
    };
    std::vector<RowIndices> rowIndices_;
    std::vector<uint32_t> rowBuffer_;
    ScreenRect area_; // where the screen sits in the window
    bool stale_ = true;
};

} // namespace rw
