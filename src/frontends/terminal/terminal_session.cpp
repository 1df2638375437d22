#include "frontends/terminal/terminal_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace rw {

namespace {

// Into the alternate screen, cursor hidden, cleared.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
// Colours and cursor back, the screen cleared (for terminals without an
// alternate screen), out of the alternate screen.
constexpr std::string_view kLeave = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?1049l";

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// Copies what standard error held to the real one (async-signal-safe).
void replayHeld(int held, int original) {
    if (held < 0 || original < 0) return;
    char buf[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(held, buf, sizeof buf, at);
        if (n <= 0) break;
        writeAll(original, buf, static_cast<size_t>(n));
        at += n;
    }
}

// A crash handler can reach nothing but process-wide state: this is the one
// record of how to put the terminal back, armed while a session is open.
struct CrashRestore {
    int out = -1;
    termios saved{};
    int errHeld = -1;
    int errOriginal = -1;
    volatile sig_atomic_t armed = 0;
};

CrashRestore& crashRestore() {
    static CrashRestore record;
    return record;
}

void onCrash(int sig) {
    CrashRestore& r = crashRestore();
    if (r.armed) {
        r.armed = 0;
        ::tcsetattr(r.out, TCSAFLUSH, &r.saved);
        writeAll(r.out, kLeave.data(), kLeave.size());
        if (r.errOriginal >= 0) ::dup2(r.errOriginal, 2);
        replayHeld(r.errHeld, r.errOriginal);
    }
    // SA_RESETHAND has put the default action back: the process ends as it
    // would have without us.
    ::raise(sig);
}

} // namespace

TerminalSession::TerminalSession(int in, int out) : in_(in), out_(out) {
    if (!::isatty(in) || !::isatty(out) || ::tcgetattr(out, &saved_) != 0)
        throw TerminalError("standard input and output are not a terminal");

    // Ending signals and size changes are read from a descriptor, beside the
    // keys: the game then unwinds as for any other end.
    sigset_t mask;
    sigemptyset(&mask);
    for (int s : kEndingSignals) sigaddset(&mask, s);
    sigaddset(&mask, SIGWINCH);
    ::sigprocmask(SIG_BLOCK, &mask, &oldMask_);
    signalFd_ = ::signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd_ < 0) {
        ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
        throw TerminalError(std::string("cannot watch signals: ") + std::strerror(errno));
    }
    // A terminal that has gone must not kill us while we put it back.
    ::signal(SIGPIPE, SIG_IGN);

    termios raw = saved_;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_lflag |= ISIG; // Ctrl+C and Ctrl+\ still end the program
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0; // reads never block: the host polls first
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE; // Ctrl+Z is a key, as on the PC
    ::tcsetattr(out, TCSAFLUSH, &raw);
    active_ = true;

    if (::isatty(2)) {
        std::fflush(stderr);
        errHeld_ = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (errHeld_ >= 0) {
            errOriginal_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
            ::dup2(errHeld_, 2);
        }
    }

    CrashRestore& r = crashRestore();
    r.out = out;
    r.saved = saved_;
    r.errHeld = errHeld_;
    r.errOriginal = errOriginal_;
    r.armed = 1;
    struct sigaction sa {};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int s : kCrashSignals) ::sigaction(s, &sa, nullptr);

    write(kEnter);
}

TerminalSession::~TerminalSession() {
    restore();
    if (signalFd_ >= 0) ::close(signalFd_);
}

int TerminalSession::takeSignals(bool& resized) {
    int ending = 0;
    signalfd_siginfo info{};
    while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int s = static_cast<int>(info.ssi_signo);
        if (s == SIGWINCH)
            resized = true;
        else if (ending == 0)
            ending = s;
    }
    return ending;
}

void TerminalSession::size(int& rows, int& cols) const {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) == 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        rows = cols = 0;
    }
}

bool TerminalSession::write(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = ::write(out_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    CrashRestore& r = crashRestore();
    r.armed = 0;
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : kCrashSignals) ::sigaction(s, &sa, nullptr);

    write(kLeave);
    ::tcsetattr(out_, TCSAFLUSH, &saved_);
    if (errHeld_ >= 0) {
        std::fflush(stderr);
        ::dup2(errOriginal_, 2);
        replayHeld(errHeld_, 2);
        ::close(errHeld_);
        ::close(errOriginal_);
        errHeld_ = errOriginal_ = -1;
    }
    ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
}

void TerminalSession::endBySignal(int sig) {
    ::signal(sig, SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, sig);
    ::sigprocmask(SIG_UNBLOCK, &mask, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

} // namespace rw
