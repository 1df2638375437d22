#pragma once
// The terminal front end's side of the emulated PC: keys decoded from
// standard input while the program idles or waits, and the screen sent as
// cells at most 30 times a second, only what changed. Every wait blocks in
// poll() on the keys and the signals, until the next thing that is due (a
// frame, the end of a pause, a lone Esc, the program's next look at the
// clock).
#include <string>
#include <vector>

#include "frontends/real_time_host.h"
#include "frontends/terminal/cell_screen.h"
#include "frontends/terminal/key_decoder.h"

namespace rw {

class TerminalSession;

class TerminalHost : public RealTimeHost, public AudioSink {
  public:
    static constexpr double kFrameInterval_s = 1.0 / 30;
    static constexpr int kMinRows = kTextRows;
    static constexpr int kMinCols = kTextCols;

    TerminalHost(TerminalSession& session, ColourDepth depth);

    // The graphics screen goes out as a sixel picture instead of cells.
    void showSixel(bool on) { sixel_ = on; }

    // The speaker's own sink (a sound device), or none: the console beep
    // then rings the terminal's bell.
    void setDevice(AudioSink* device) { device_ = device; }

    void queued(int hz, double seconds) override;
    void stopped(double time, bool wasSounding) override;
    void clicked(double time) override;
    void beeped(double time) override;

    // The signal that ended the run (0 when none did).
    int endSignal() const { return endSignal_; }

  private:
    // Reads what has come (keys, signals).
    bool takeInput(Machine& m, double now) override;
    // Blocks in poll() on the keys and the signals.
    bool waitForInput(Machine& m, double seconds) override;
    // Sends a frame when one is due and the screen changed.
    void present(Machine& m, double now) override;
    // The next frame or lone Esc (an hour at the latest, which poll() can
    // count): the terminal blinks its cursor by itself.
    double nextDueIn(const Machine& m, double now) const override;
    void checkSize();
    void send(const std::string& bytes);
    [[noreturn]] void end(int sig);

    TerminalSession& session_;
    KeyDecoder decoder_;
    FrameEncoder encoder_;
    CellGrid cells_{};
    std::vector<KeyPress> keys_;
    AudioSink* device_ = nullptr;
    int rows_ = 0, cols_ = 0;
    bool redraw_ = true;
    bool sixel_ = false;
    bool inSixel_ = false; // the terminal shows a sixel picture now
    bool bell_ = false;
    uint64_t shownVersion_ = 0;
    double lastDraw_ = -1;
    double escDeadline_ = 0;
    size_t lastRead_ = 0; // bytes the last pump read
    int endSignal_ = 0;
};

} // namespace rw
