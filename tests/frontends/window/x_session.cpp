/*
 * Process and display helpers for the window tests. XServer starts Xvfb on a display number with
 * no lock file and keeps it only once a client can connect; its name is what XClient and child
 * environments then use. XClient holds one Xlib connection for finding a top-level window by title
 * and reading, focusing, resizing or closing it. Child forks and execs a program with its own
 * directory, environment changes and output files, reaps it in wait and kills it if still unreaped
 * at destruction; run pairs the two and slurp reads a file whole.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace rw::wtest {

namespace {

using Clock = std::chrono::steady_clock;

::Display* xd(void* p) {
    // The header keeps the connection as void* so no Xlib type appears there; this casts it back.
    return static_cast<::Display*>(p);
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Quiet: a window that has gone away must not end the test.
int ignoreXErrors(::Display*, XErrorEvent*) {
    // Returning 0 replaces Xlib's default handler, which ends the process on errors such as
    // BadWindow from a window already gone.
    return 0;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& dir,
            const std::vector<std::string>& env, const std::string& out, const std::string& err) {
    pid_t pid = fork();
    // The parent gets the child's pid, or -1 when fork fails; only the child goes on.
    if (pid != 0) return pid;
    // Setup failures end the child with 126 and a failed exec with 127, which wait reports as
    // ordinary exit statuses.
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    for (const std::string& e : env) {
        auto eq = e.find('=');
        std::string name = e.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : e.substr(eq + 1);
        // An entry with nothing after '=' removes the variable, so "WAYLAND_DISPLAY=" unsets it
        // rather than setting it empty.
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // Standard input comes from /dev/null so the program never waits on the test's terminal.
    int in = open("/dev/null", O_RDONLY);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int r = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit, not exit, so the child does not run the test's exit handlers or flush stdio buffers
    // copied from it.
    if (in < 0 || o < 0 || r < 0) _exit(126);
    dup2(in, 0);
    dup2(o, 1);
    dup2(r, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execvp searches PATH for args[0].
    execvp(args[0], args.data());
    _exit(127);
}

int decode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A signal death is reported as 128 plus the signal, e.g. SIGKILL (9) gives 137; anything else
    // gives -1.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && access((d + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

XServer::XServer(int width, int height) {
    // A display number of our own: the lock file tells which are taken.
    for (int tries = 0; tries < 20 && pid_ < 0; ++tries) {
        // Numbers fall in 200..899; e.g. pid 1000 gives 200 on the first try and 213 on the
        // second.
        int n = 200 + static_cast<int>((getpid() * 7 + tries * 13) % 700);
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        // A lock file means a server already holds the number, so the next one is tried.
        if (access(lock.c_str(), F_OK) == 0) continue;
        std::string name = ":" + std::to_string(n);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -nolisten tcp keeps the server local; -noreset stops it resetting when its last client
        // disconnects.
        pid_t pid = spawn({"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                          "", {}, "/dev/null", "/dev/null");
        // Ready when a client can connect; gone when the number was taken after all.
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            int status = 0;
            // Xvfb has exited, typically because the number was taken after all; pid -1 sends the
            // loop on to another number.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            if (::Display* d = XOpenDisplay(name.c_str())) {
                XCloseDisplay(d);
                pid_ = pid;
                name_ = name;
                break;
            }
            pause(0.05);
        }
        // Still running but never accepting a connection within ten seconds: it is stopped and
        // reaped before the next try.
        if (pid > 0 && pid_ < 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

XClient::XClient(const std::string& display) {
    // The handler is process-wide and set before connecting, so it covers every call on this
    // connection.
    XSetErrorHandler(ignoreXErrors);
    dpy_ = XOpenDisplay(display.c_str());
}

XClient::~XClient() {
    if (dpy_) XCloseDisplay(xd(dpy_));
}

unsigned long XClient::findWindow(const std::string& title) {
    ::Display* d = xd(dpy_);
    ::Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    // Only direct children of the root are examined, the first viewable one whose name equals
    // `title` wins.
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

bool XClient::size(unsigned long window, int& width, int& height) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(xd(dpy_), window, &a)) return false;
    width = a.width;
    height = a.height;
    return true;
}

std::vector<uint32_t> XClient::capture(unsigned long window, int& width, int& height) {
    std::vector<uint32_t> out;
    if (!size(window, width, height)) return out;
    XImage* img = XGetImage(xd(dpy_), window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // With 32-bit pixels whose masks already match 0xRRGGBB and least-significant-byte-first
    // order, rows are copied whole; otherwise each pixel goes through XGetPixel.
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 &&
                        img->green_mask == 0xFF00 && img->blue_mask == 0xFF &&
                        img->byte_order == LSBFirst;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &out[static_cast<size_t>(y) * width];
        if (direct) {
            // Rows are addressed by bytes_per_line, since the server may pad each row.
            std::memcpy(row, img->data + static_cast<ptrdiff_t>(y) * img->bytes_per_line,
                        static_cast<size_t>(width) * 4);
            // The top byte is masked off so captures compare equal to 0xRRGGBB images.
            for (int x = 0; x < width; ++x) row[x] &= 0xFFFFFF;
        } else {
            for (int x = 0; x < width; ++x)
                row[x] = static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(img);
    return out;
}

void XClient::focus(unsigned long window) {
    XSetInputFocus(xd(dpy_), window, RevertToParent, CurrentTime);
    // XSync waits until the server has handled the request, so keys sent next reach the focused
    // window.
    XSync(xd(dpy_), False);
}

void XClient::resize(unsigned long window, int width, int height) {
    XResizeWindow(xd(dpy_), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(xd(dpy_), False);
}

void XClient::close(unsigned long window) {
    ::Display* d = xd(dpy_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // WM_DELETE_WINDOW in a WM_PROTOCOLS message is the request a window manager sends; the
    // program decides for itself how to answer it.
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
}

Child::Child(const std::vector<std::string>& argv, const std::string& dir,
             const std::vector<std::string>& env, const std::string& stdoutFile,
             const std::string& stderrFile)
    : pid_(spawn(argv, dir, env, stdoutFile, stderrFile)) {}

Child::~Child() {
    // Only a child not yet reaped is killed; after a successful wait status_ holds its status.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int Child::wait(double timeoutSeconds) {
    // A reaped child gives its stored status again; when fork failed (pid_ -1) this is -1.
    if (status_ >= 0 || pid_ <= 0) return status_;
    auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int status = 0;
        // The status is stored so later calls and the destructor know the child is reaped.
        if (waitpid(pid_, &status, WNOHANG) == pid_) return status_ = decode(status);
        if (Clock::now() >= deadline) return -1;
        pause(0.02);
    }
}

int run(const std::vector<std::string>& argv, const std::string& dir,
        const std::vector<std::string>& env, double timeoutSeconds) {
    Child c(argv, dir, env);
    // On a timeout this gives -1 and the destructor of `c` kills the program; its output goes to
    // /dev/null.
    return c.wait(timeoutSeconds);
}

std::string slurp(const std::string& path) {
    // A missing file leaves the stream failed, so the result is empty.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace rw::wtest
