#pragma once
// What the window tests need around the real program: a private X server,
// an X client that finds, captures and closes windows, and child processes.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rw::wtest {

// True when `name` is an executable on PATH.
bool haveProgram(const std::string& name);

// A private Xvfb server, stopped when this goes away.
class XServer {
  public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool ok() const { return pid_ > 0; }
    const std::string& name() const { return name_; } // ":N"

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// One connection to an X server (no X types leak out of here).
class XClient {
  public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool ok() const { return dpy_ != nullptr; }

    // A mapped window with this title, or 0.
    unsigned long findWindow(const std::string& title);
    bool size(unsigned long window, int& width, int& height);
    // The window's pixels as 0xRRGGBB.
    std::vector<uint32_t> capture(unsigned long window, int& width, int& height);
    void focus(unsigned long window);
    void resize(unsigned long window, int width, int height);
    // Asks the window to close, as a window manager's close button does.
    void close(unsigned long window);

  private:
    void* dpy_ = nullptr;
};

// A program running beside the test; killed if still running at the end.
class Child {
  public:
    // `env` entries NAME=VALUE are added to (or replace) the test's environment;
    // an entry NAME= alone removes NAME.
    Child(const std::vector<std::string>& argv, const std::string& dir,
          const std::vector<std::string>& env, const std::string& stdoutFile = "/dev/null",
          const std::string& stderrFile = "/dev/null");
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    // The exit status (128 + signal when killed); -1 when still running after the timeout.
    int wait(double timeoutSeconds);

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs a program to its end; gives its exit status.
int run(const std::vector<std::string>& argv, const std::string& dir,
        const std::vector<std::string>& env, double timeoutSeconds = 60);

// Reads a whole file ("" when missing).
std::string slurp(const std::string& path);

} // namespace rw::wtest
