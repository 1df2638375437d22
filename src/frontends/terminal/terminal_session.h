#pragma once
// The terminal for the length of one run: raw mode (the keys come as they
// are typed, Ctrl+C still interrupts), the alternate screen, and everything
// put back on every way out: the session's end, an ending signal (read by the
// host from `signalFd`, so the game unwinds as usual), and a crash signal
// (restored from the handler itself). Standard error, when it is the
// terminal, is held in a file while the screen is ours and shown after the
// restore, so a fatal error's message is readable.
#include <csignal>
#include <stdexcept>
#include <string_view>
#include <termios.h>

namespace rw {

struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalSession {
  public:
    // Takes over the terminal on `in` and `out`; throws TerminalError when
    // they are not a terminal.
    TerminalSession(int in, int out);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int input() const { return in_; }
    // Readable when an ending signal or a window size change is pending.
    int signalFd() const { return signalFd_; }
    // Reads the pending signals: the first ending one (SIGINT, SIGTERM,
    // SIGHUP, SIGQUIT), or 0; `resized` is set on SIGWINCH.
    int takeSignals(bool& resized);

    // Rows and columns of the terminal (0 when unknown).
    void size(int& rows, int& cols) const;

    // Writes all of `bytes`; false when the terminal has gone.
    bool write(std::string_view bytes);

    // Puts the terminal back as it was and shows what was held of standard
    // error. Safe to call more than once.
    void restore();

    // Ends the process by the signal that asked for it, as it would have
    // ended without us (call after `restore`).
    [[noreturn]] static void endBySignal(int sig);

  private:
    int in_;
    int out_;
    termios saved_{};
    sigset_t oldMask_{};
    int signalFd_ = -1;
    int errHeld_ = -1;     // the file standard error goes to meanwhile
    int errOriginal_ = -1; // standard error as it was
    bool active_ = false;
};

} // namespace rw
