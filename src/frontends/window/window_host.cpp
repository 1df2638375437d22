/*
 * Connects the emulated machine to the SDL window: events become key presses, fullscreen toggles
 * or screenshots, and frames go to ScreenView only when the display's version, the cursor's blink
 * phase or a pending redraw differs from what was last shown. present() keeps one rendered frame
 * per cursor phase for the current display version, so a blink only switches between two cached
 * frames and hands ScreenView just the cursor cell. Window events set redraw_, which makes the
 * next present() invalidate the view and draw everything. Waits block in SDL until an event or a
 * deadline.
 */
#include "frontends/window/window_host.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frontends/png.h"
#include "frontends/window/screen_view.h"
#include "platform/run_end.h"

namespace rw {

namespace {
// Longer waits than this (a day) block until an event.
constexpr double kLongestWait_s = 86400;
} // namespace

// frameInterval_ is read again after size, expose, show, restore and maximise events.
WindowHost::WindowHost(ScreenView& view) : view_(view), frameInterval_(view.refreshInterval()) {}

bool WindowHost::cursorOn(const Machine& m, double now) const {
    const Display& d = m.display;
    if (d.mode() != VideoMode::Text || !d.cursorVisible()) return false;
    // The cursor is on in even phases: at now = 0.4 s, floor(0.4 / 0.2667) = 1 is odd, so it is
    // off.
    return static_cast<int64_t>(std::floor(now / kBlinkPhase_s)) % 2 == 0;
}

double WindowHost::nextDueIn(const Machine& m, double now) const {
    const Display& d = m.display;
    if (d.mode() != VideoMode::Text || !d.cursorVisible()) return kNoDeadline;
    // Time to the next phase boundary: at now = 0.4 s, 2 × 0.2667 − 0.4 ≈ 0.133 s.
    return (std::floor(now / kBlinkPhase_s) + 1) * kBlinkPhase_s - now;
}

void WindowHost::present(Machine& m, double now) {
    const Display& d = m.display;
    const bool cursor = cursorOn(m, now);
    const uint64_t version = d.version();
    if (!redraw_ && version == shownVersion_ && cursor == shownCursor_) return;
    // A new display version makes both cached frames out of date.
    if (version != framedVersion_) {
        framed_[0] = framed_[1] = false;
        framedVersion_ = version;
    }
    auto& frame = frames_[cursor ? 1 : 0];
    // Only the phase being shown is rendered; the other waits until a blink needs it.
    if (!framed_[cursor ? 1 : 0]) {
        frame = d.renderShownIndices(cursor);
        framed_[cursor ? 1 : 0] = true;
    }
    // Only the cursor blinked: only its cell can differ.
    const bool blinkOnly = !redraw_ && version == shownVersion_;
    const int row = d.cursorRow(), col = d.cursorCol();
    const ScreenRect cell{(col - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight};
    // The hint is given only when the 1-based cursor position lies in the text grid; otherwise
    // ScreenView compares the whole frame.
    const bool cellKnown = row >= 1 && row <= kTextRows && col >= 1 && col <= kTextCols;
    // Invalidating before show() makes this show draw the whole window.
    if (redraw_) view_.invalidate();
    view_.show(frame, d.shownColours(), blinkOnly && cellKnown ? &cell : nullptr);
    shownVersion_ = version;
    shownCursor_ = cursor;
    redraw_ = false;
    // presentWhileComputing() paces frames from this time.
    lastDraw_ = now;
}

void WindowHost::saveScreenshot(Machine& m) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The first name not yet taken is used: rotaword-001.png, then 002, and so on; past 999 the
    // number just grows to more digits.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "rotaword-%03d.png", n);
        if (fs::exists(name, ec)) continue;
        try {
            // The screen as shown, without the blinking cursor.
            writePng(name, kScreenWidth, kScreenHeight, m.display.renderShown(false));
        } catch (const FatalError& e) {
            std::fprintf(stderr, "rotaword: %s\n", e.what());
        }
        // One attempt only: a failed write is reported and no further name is tried.
        return;
    }
}

bool WindowHost::handle(Machine& m, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        throw ProgramEnded{0};
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            redraw_ = true;
            frameInterval_ = view_.refreshInterval();
            break;
        default:
            break;
        }
        // Window events never count as key presses.
        return false;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
        break;
    default:
        return false;
    }
    actions_.clear();
    keys_.handle(e, actions_);
    bool pressed = false;
    for (const HostKeyAction& a : actions_) {
        switch (a.kind) {
        case HostKeyAction::Press:
            m.keyboard.press(a.press);
            pressed = true;
            break;
        case HostKeyAction::ToggleFullscreen:
            view_.toggleFullscreen();
            redraw_ = true;
            break;
        case HostKeyAction::SaveScreenshot:
            saveScreenshot(m);
            break;
        }
    }
    // True only if some action reached the emulated keyboard; fullscreen and screenshot keys do
    // not count.
    return pressed;
}

bool WindowHost::takeInput(Machine& m, double) {
    bool pressed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) pressed |= handle(m, e);
    return pressed;
}

bool WindowHost::waitForInput(Machine& m, double seconds) {
    SDL_Event e;
    if (seconds >= kLongestWait_s) {
        if (!SDL_WaitEvent(&e)) return false;
    } else {
        // Rounded up to whole milliseconds with at least 1: 0.0001 s waits 1 ms, 0.0125 s waits 13
        // ms.
        const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
        if (!SDL_WaitEventTimeout(&e, ms)) return false;
    }
    bool pressed = handle(m, e);
    // pump() is called before the ||, so it runs even when this event was already a key press.
    return pump(m) || pressed;
}

void WindowHost::presentWhileComputing(Machine& m, double now) {
    if (now - lastDraw_ >= frameInterval_) present(m, now);
}

} // namespace rw
