/*
 * Connects the emulated machine to the page: the page's JavaScript functions declared here give
 * the wall clock, take finished frames, suspend the program in an awaited wait, and hand over
 * dictated random values. Keydowns come in through the window callback registered in the
 * constructor, are translated by translateBrowserKey and queued in pending_, and deliver moves
 * them into the machine's keyboard whenever the program idles, sleeps or is stepped into a wait.
 * drawIfDue renders only when the display version or cursor phase has changed and a frame interval
 * has passed, and nextDrawIn bounds each wait so such a draw is not missed. wait resets
 * lastYield_, which idle and stepped compare with kLongestRun_s to force a yield.
 */
#include "frontends/browser/browser_host.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <string>

namespace rw {

// The page side (rotaword_page.js) holds the canvas, the key queue's wake-up
// and the test hooks.
EM_JS(double, rw_page_clock, (), {
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
// The page gets a view into the module's heap of width*height*4 bytes, so the buffer must stay
// valid until the call returns.
EM_JS(void, rw_page_present, (const uint8_t* rgba, int width, int height),
      { RW.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
// The calling C++ stack is suspended until RW.wait's promise settles, so the browser runs its
// events meanwhile.
EM_ASYNC_JS(void, rw_page_wait, (double ms), { await RW.wait(ms); });
EM_JS(int, rw_page_wants_text, (), { return RW.wantText ? 1 : 0; });
EM_JS(void, rw_page_text, (const char* utf8), { RW.text = UTF8ToString(utf8); });
EM_JS(void, rw_page_polling, (int polling), { RW.polling = !!polling; });
EM_JS(void, rw_page_wake, (), { RW.wake(); });
EM_JS(void, rw_page_toggle_fullscreen, (), { RW.toggleFullscreen(); });
// Gives -1 once the page's queue is empty, which ends deliver's loop.
EM_JS(double, rw_page_take_random, (), { return RW.dictated.length ? RW.dictated.shift() : -1; });

namespace {

// `self` is the BrowserHost registered in the constructor; returning EM_TRUE makes Emscripten stop
// the browser's default action for the key.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* k, void* self) {
    BrowserKeyEvent e;
    e.code = k->code;
    e.key = k->key;
    e.shift = k->shiftKey;
    e.ctrl = k->ctrlKey;
    e.alt = k->altKey;
    e.meta = k->metaKey;
    e.repeat = k->repeat;
    return static_cast<BrowserHost*>(self)->keyDown(e) ? EM_TRUE : EM_FALSE;
}

} // namespace

BrowserHost::BrowserHost() {
    // The host's address is the callback's user data, so the object must stay where it is for its
    // whole life.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKeyDown);
}

BrowserHost::~BrowserHost() {
    // Unregistering keeps the callback from ever running with a pointer to a destroyed host.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

double BrowserHost::clock() {
    // Adding kDay_s before fmod keeps a result that is slightly negative inside [0, kDay_s), and a
    // value of exactly kDay_s wraps to 0.
    return std::fmod(rw_page_clock() + kDay_s, kDay_s);
}

double BrowserHost::monotonic() {
    // Milliseconds since an unspecified start, turned to seconds; only differences are used.
    return emscripten_get_now() / 1000.0;
}

bool BrowserHost::keyDown(const BrowserKeyEvent& e) {
    const BrowserKeyAction a = translateBrowserKey(e);
    switch (a.kind) {
    case BrowserKeyAction::Browser:
    case BrowserKeyAction::Nothing:
        break;
    case BrowserKeyAction::Press:
        pending_.push_back(a.press);
        // Ends a pending wait at once, so the key reaches the program without waiting for the
        // timer.
        rw_page_wake();
        break;
    case BrowserKeyAction::ToggleFullscreen:
        rw_page_toggle_fullscreen();
        break;
    }
    return a.ours();
}

bool BrowserHost::deliver(Machine& m) {
    // Dictated random values go in before any key, so a key that makes the program draw sees them.
    for (double r = rw_page_take_random(); r >= 0; r = rw_page_take_random()) m.random.dictate(r);
    const bool pressed = !pending_.empty();
    while (!pending_.empty()) {
        m.keyboard.press(pending_.front());
        pending_.pop_front();
    }
    return pressed;
}

bool BrowserHost::cursorOn(const Machine& m, double now) const {
    const Display& d = m.display;
    if (d.mode() != VideoMode::Text || !d.cursorVisible()) return false;
    // Even phase numbers show the cursor: with phases of 16/60 s, now = 0.5 gives floor(1.875) =
    // 1, off; now = 0.6 gives 2, on.
    return static_cast<int64_t>(std::floor(now / kBlinkPhase_s)) % 2 == 0;
}

double BrowserHost::nextDrawIn(const Machine& m, double now) const {
    double wait = kNoDeadline;
    if (!drawn_ || m.display.version() != shownVersion_)
        wait = std::max(0.0, lastDraw_ + kFrameInterval_s - now);
    const Display& d = m.display;
    if (d.mode() == VideoMode::Text && d.cursorVisible()) {
        // Start of the next blink phase: now = 0.5 gives 2 × 0.2667 = 0.5333, so the wait is at
        // most 0.0333 s.
        const double toggle = (std::floor(now / kBlinkPhase_s) + 1) * kBlinkPhase_s;
        wait = std::min(wait, toggle - now);
    }
    return wait;
}

void BrowserHost::drawIfDue(Machine& m, double now) {
    const bool cursor = cursorOn(m, now);
    const uint64_t version = m.display.version();
    if (drawn_ && version == shownVersion_ && cursor == shownCursor_) return;
    // lastDraw_ of -1 means no frame yet, so the first draw is never held back.
    if (lastDraw_ >= 0 && now - lastDraw_ < kFrameInterval_s) return;
    const std::vector<uint32_t> frame = m.display.renderShown(cursor);
    rgba_.resize(frame.size() * 4);
    for (size_t i = 0; i < frame.size(); ++i) {
        // Each pixel 0xRRGGBB becomes R, G, B and an opaque alpha: 0xFF8000 gives 255, 128, 0,
        // 255.
        rgba_[i * 4] = static_cast<uint8_t>(frame[i] >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(frame[i] >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(frame[i]);
        rgba_[i * 4 + 3] = 255;
    }
    rw_page_present(rgba_.data(), kScreenWidth, kScreenHeight);
    if (rw_page_wants_text()) {
        // For tests: the shown screen as text, read as the headless runner reads it.
        std::string text;
        for (int row = 1; row <= kTextRows; ++row) text += m.display.visibleRowUtf8(row) + '\n';
        rw_page_text(text.c_str());
    }
    // Recorded only after presenting, so a skipped draw leaves the screen still due.
    drawn_ = true;
    shownVersion_ = version;
    shownCursor_ = cursor;
    lastDraw_ = now;
}

void BrowserHost::wait(double seconds) {
    rw_page_wait(std::max(0.0, seconds) * 1000.0);
    // Every wait counts as a yield, whichever caller made it.
    lastYield_ = monotonic();
}

void BrowserHost::idle(Machine& m, double wakeIn) {
    const bool pressed = deliver(m);
    const double now = monotonic();
    drawIfDue(m, now);
    // A delivered key returns at once so the program reacts before any wait.
    if (pressed) return;
    // A deadline already reached needs no wait, unless the program has kept
    // the thread too long.
    if (wakeIn <= 0 && now - lastYield_ < kLongestRun_s) return;
    rw_page_polling(1);
    // Keys that arrived during the wait are handed over before the program resumes.
    wait(std::min(wakeIn, nextDrawIn(m, now)));
    deliver(m);
}

void BrowserHost::sleep(Machine& m, double seconds) {
    // The end is fixed once, so keys waking the loop never lengthen the sleep.
    const double end = monotonic() + seconds;
    rw_page_polling(0);
    for (;;) {
        deliver(m);
        const double now = monotonic();
        drawIfDue(m, now);
        if (now >= end) return;
        wait(std::min(end - now, nextDrawIn(m, now)));
    }
}

void BrowserHost::stepped(Machine& m) {
    // A long stretch of work without a wait still lets the page paint and
    // take keys now and then.
    if (++steps_ % 256 != 0) return;
    const double now = monotonic();
    if (now - lastYield_ < kLongestRun_s) return;
    drawIfDue(m, now);
    wait(0);
}

void BrowserHost::showFinal(Machine& m) {
    // Clearing both makes drawIfDue skip its unchanged and frame-interval checks.
    drawn_ = false;
    lastDraw_ = -1;
    drawIfDue(m, monotonic());
}

} // namespace rw
