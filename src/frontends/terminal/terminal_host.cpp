/*
 * Drives the terminal side of the emulated PC. takeInput drains signals and standard input into
 * keys for the machine, and waitForInput blocks in poll() before pumping. present sends at most
 * one frame per kFrameInterval_s, either as cells or as a sixel picture. redraw_ is set at first
 * and on every size change, and forces a clear and a full repaint. shownVersion_, lastDraw_ and
 * escDeadline_ decide what is due, and nextDueIn turns them into the poll timeout. A lost terminal
 * or an ending signal goes through end, which throws ProgramEnded.
 */
#include "frontends/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "frontends/terminal/sixel.h"
#include "frontends/terminal/terminal_session.h"

namespace rw {

namespace {
// The notice shown while the terminal is too small, centred.
std::string tooSmallNotice(int rows, int cols) {
    const std::string lines[] = {
        "ROTAWORD needs a terminal of at least 80 x 25.",
        "This one is " + std::to_string(cols) + " x " + std::to_string(rows) + ".",
        "Make it larger to play on.",
    };
    std::string out = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    // For a 20-row terminal the top line is (20-3)/2+1 = 9. With rows 2, the third line is dropped
    // by the check below.
    const int top = std::max(1, (rows - 3) / 2 + 1);
    for (int i = 0; i < 3; ++i) {
        if (top + i > rows) break;
        // Each line is cut to the width, so with 40 columns a 46-character line shows 40
        // characters from column 1.
        std::string text = lines[i].substr(0, static_cast<size_t>(std::max(cols, 0)));
        const int left = std::max(1, (cols - static_cast<int>(text.size())) / 2 + 1);
        out += "\x1b[" + std::to_string(top + i) + ';' + std::to_string(left) + 'H' + text;
    }
    return out;
}
} // namespace

TerminalHost::TerminalHost(TerminalSession& session, ColourDepth depth)
    : session_(session), encoder_(depth) {
    session_.size(rows_, cols_);
}

void TerminalHost::end(int sig) {
    endSignal_ = sig;
    // The exit status is 128 plus the signal number, e.g. 129 for SIGHUP, and endSignal_ keeps
    // which signal it was.
    throw ProgramEnded{128 + sig};
}

void TerminalHost::send(const std::string& bytes) {
    if (bytes.empty()) return;
    if (!session_.write(bytes)) end(SIGHUP); // the terminal has gone
}

void TerminalHost::checkSize() {
    int rows = 0, cols = 0;
    session_.size(rows, cols);
    // Only a real change asks for a repaint, so repeated size changes that end at the same size
    // cost nothing.
    if (rows == rows_ && cols == cols_) return;
    rows_ = rows;
    cols_ = cols;
    redraw_ = true;
}

bool TerminalHost::takeInput(Machine& m, double now) {
    bool resized = false;
    if (int sig = session_.takeSignals(resized)) end(sig);
    if (resized) checkSize();

    keys_.clear();
    lastRead_ = 0;
    char buf[256];
    // A full 256-byte read means more may be waiting, so reading stops only at a short read. Each
    // read pushes escDeadline_ on, so a lone Esc is expired only after kEscWait_s with nothing
    // following it.
    for (;;) {
        const ssize_t n = ::read(session_.input(), buf, sizeof buf);
        if (n > 0) {
            lastRead_ += static_cast<size_t>(n);
            decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), keys_);
            escDeadline_ = now + KeyDecoder::kEscWait_s;
            if (n < static_cast<ssize_t>(sizeof buf)) break;
            continue;
        }
        // Interrupted reads retry. EAGAIN or a zero count just means nothing more has come.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) end(SIGHUP); // the terminal has gone
        break;
    }
    if (decoder_.pending() && now >= escDeadline_) decoder_.expire(keys_);
    for (const KeyPress& k : keys_) m.keyboard.press(k);
    return !keys_.empty();
}

bool TerminalHost::waitForInput(Machine& m, double seconds) {
    pollfd fds[2] = {{session_.input(), POLLIN, 0}, {session_.signalFd(), POLLIN, 0}};
    // Rounds up so poll() does not wake before the due time: 0.0101 s gives 11 ms. A negative wait
    // becomes 0.
    const int ms = std::max(0, static_cast<int>(std::ceil(seconds * 1000.0)));
    const int r = ::poll(fds, 2, ms);
    // A hangup or error with no data to read means the terminal is gone.
    if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN))
        end(SIGHUP);
    const bool pressed = pump(m);
    // Readable with nothing to read: the end of the input (the terminal has gone).
    if (r > 0 && (fds[0].revents & POLLIN) && lastRead_ == 0) end(SIGHUP);
    return pressed;
}

double TerminalHost::nextDueIn(const Machine& m, double now) const {
    // With no frame or lone Esc due, the wait is an hour.
    double wait = 3600;
    if (redraw_ || m.display.version() != shownVersion_)
        wait = std::max(0.0, lastDraw_ + kFrameInterval_s - now);
    if (decoder_.pending()) wait = std::min(wait, std::max(0.0, escDeadline_ - now));
    return wait;
}

void TerminalHost::present(Machine& m, double now) {
    const Display& d = m.display;
    const uint64_t version = d.version();
    if (!redraw_ && version == shownVersion_ && !bell_) return;
    // A pending bell bypasses both the no-change and the frame-rate checks, so it rings at once.
    if (lastDraw_ >= 0 && now - lastDraw_ < kFrameInterval_s && !bell_) return;
    std::string out;
    const bool small = rows_ < kMinRows || cols_ < kMinCols;
    if (redraw_) {
        // While too small, only the notice is drawn and only on a redraw. Later frames produce no
        // bytes, and send skips them until the size changes.
        if (small) {
            out = tooSmallNotice(rows_, cols_);
        } else {
            out = "\x1b[0m\x1b[H\x1b[2J";
            encoder_.invalidate();
        }
    }
    const bool picture = sixel_ && d.mode() == VideoMode::Graphics && !small;
    if (picture != inSixel_ && !small) {
        // Cells and picture do not cover each other exactly: start afresh.
        if (!redraw_) out += "\x1b[0m\x1b[H\x1b[2J";
        encoder_.invalidate();
        inSixel_ = picture;
    }
    // Centres the text area: 25 rows in a 30-row terminal start on row 3.
    const int top = (rows_ - kTextRows) / 2 + 1, left = (cols_ - kTextCols) / 2 + 1;
    if (picture) {
        // Hides the cursor and moves it to the text area's top-left, where the picture starts.
        out += "\x1b[?25l\x1b[" + std::to_string(top) + ';' + std::to_string(left) + 'H';
        encodeSixel(d, out);
    } else if (!small) {
        renderCells(d, cells_);
        encoder_.encode(cells_, cursorSpot(d), top, left, out);
    }
    if (bell_) out += '\a';
    bell_ = false;
    redraw_ = false;
    shownVersion_ = version;
    lastDraw_ = now;
    send(out);
}

void TerminalHost::queued(int hz, double seconds) {
    // Sound goes to the device only when one is set; otherwise these events are dropped.
    if (device_) device_->queued(hz, seconds);
}

void TerminalHost::stopped(double time, bool wasSounding) {
    if (device_) device_->stopped(time, wasSounding);
}

void TerminalHost::clicked(double time) {
    if (device_) device_->clicked(time);
}

void TerminalHost::beeped(double) {
    if (!device_) bell_ = true; // rung with the next frame, at once
}

} // namespace rw
