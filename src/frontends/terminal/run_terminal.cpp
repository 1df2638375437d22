// The terminal front end: the game in the terminal it was started from, the
// speaker on the local sound device when there is one.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sstream>
#include <unistd.h>

#include "frontends/front_ends.h"
#include "frontends/terminal/sixel.h"
#include "frontends/terminal/terminal_host.h"
#include "frontends/terminal/terminal_session.h"
#include "platform/files.h"
#include "shell/run_game.h"

#if ROTAWORD_TERMINAL_SDL_AUDIO
#include <SDL.h>

#include "frontends/window/speaker_audio.h"
#endif

namespace rw {

namespace {

#if ROTAWORD_TERMINAL_SDL_AUDIO
// SDL's audio alone, no video; silent when no device opens. The sound
// libraries SDL tries in turn complain on standard error: not on our screen.
class SoundDevice {
  public:
    SoundDevice() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        std::fflush(stderr);
        const int saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            started_ = true;
            audio_ = std::make_unique<SpeakerAudio>();
            if (!audio_->open()) audio_.reset();
        }
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
    ~SoundDevice() {
        audio_.reset();
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
    }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    AudioSink* sink() { return audio_.get(); }

  private:
    bool started_ = false;
    std::unique_ptr<SpeakerAudio> audio_;
};
#else
struct SoundDevice {
    AudioSink* sink() { return nullptr; }
};
#endif

// The first draws of the random generator, for tests that play the same game
// here and in the headless runner (its `random` command).
void dictateDraws(Machine& m, const char* values) {
    if (!values) return;
    std::istringstream in(values);
    double v = 0;
    while (in >> v)
        if (v >= 0 && v < 1) m.random.dictate(v);
}

// Asks the terminal for its Primary Device Attributes and tells whether it
// lists sixel graphics; a terminal that does not answer in time has none.
bool terminalDrawsSixel(TerminalSession& session) {
    constexpr int kAnswerWait_ms = 500;
    if (!session.write("\x1b[c")) return false;
    std::string reply;
    for (int waited = 0; waited < kAnswerWait_ms; waited += 20) {
        pollfd in{session.input(), POLLIN, 0};
        if (::poll(&in, 1, 20) > 0) {
            char buf[128];
            const ssize_t n = ::read(session.input(), buf, sizeof buf);
            if (n > 0) reply.append(buf, static_cast<size_t>(n));
        }
        const size_t at = reply.find("\x1b[?");
        if (at != std::string::npos && reply.find('c', at) != std::string::npos) break;
    }
    return attributesListSixel(reply);
}

} // namespace

int runTerminal(const FrontEndOptions& opt) {
    if (!::isatty(0) || !::isatty(1)) {
        std::fprintf(stderr,
                     "rotaword: --terminal needs a terminal on standard input and output\n");
        return 1;
    }
    int status = 0;
    int signal = 0;
    bool sixel = false;
    {
        TerminalSession session(0, 1);
        const ColourDepth depth = colourDepthFor(std::getenv("COLORTERM"), std::getenv("TERM"));
        TerminalHost host(session, depth);
        if (opt.sixel) {
            sixel = terminalDrawsSixel(session);
            host.showSixel(sixel);
        }
        std::unique_ptr<SoundDevice> sound;
        if (!opt.noSound) sound = std::make_unique<SoundDevice>();
        host.setDevice(sound ? sound->sink() : nullptr);
        FolderFiles files(opt.dataDir);
        Machine m(host, files);
        m.speaker.setSink(&host);
        dictateDraws(m, std::getenv("ROTAWORD_RANDOM"));
        status = runGame(m);
        m.speaker.setSink(nullptr);
        signal = host.endSignal();
        sound.reset();
        session.restore();
    }
    if (opt.sixel && !sixel)
        std::fprintf(stderr, "rotaword: the terminal did not offer sixel graphics; the screen was "
                             "shown in cells\n");
    if (signal != 0) TerminalSession::endBySignal(signal);
    return status;
}

} // namespace rw
