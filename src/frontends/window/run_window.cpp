// The window front end: the game in an SDL window with the PC speaker on the
// host's sound device.
#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "frontends/front_ends.h"
#include "frontends/window/screen_view.h"
#include "frontends/window/speaker_audio.h"
#include "frontends/window/window_host.h"
#include "platform/files.h"
#include "shell/run_game.h"
#include "shell/shell_places.h"

namespace rw {

namespace {

// SDL is set up for the length of one run.
struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

// Standard error goes nowhere while this lives: the sound libraries that SDL
// tries in turn write their own complaints there.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

std::unique_ptr<SpeakerAudio> openSound() {
    std::string error;
    std::unique_ptr<SpeakerAudio> audio;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else {
            audio = std::make_unique<SpeakerAudio>();
            if (!audio->open()) {
                error = audio->error();
                audio.reset();
            }
        }
    }
    if (!audio)
        std::fprintf(stderr, "rotaword: no sound device (%s); playing without sound\n",
                     error.c_str());
    return audio;
}

// The video drivers that show something to a person, in SDL's order. Left
// to itself SDL would fall back to drivers that draw nowhere when there is
// no display (those still work when named in SDL_VIDEODRIVER).
std::string displayDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        // Without a runtime folder there is no compositor to reach.
        if (name == "wayland" && !SDL_getenv("XDG_RUNTIME_DIR")) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

// A run that failed leaves its reason on the screen; the window stays until
// the player has read it and pressed a key, or closes the window.
void holdFailure(WindowHost& host, Machine& m) {
    Display& d = m.display;
    if (d.mode() == VideoMode::Text) {
        d.setColour(7, 0);
        d.locate(kCloseNoticeRow, kCloseNoticeCol);
        for (char ch : std::string("Press any key to close the window."))
            d.putChar(static_cast<uint8_t>(ch));
    }
    m.keyboard.clearBuffer();
    const uint64_t presses = m.keyboard.pressCount();
    try {
        while (m.keyboard.pressCount() == presses) host.idle(m, kNoDeadline);
    } catch (const ProgramEnded&) {
        // the window was closed
    }
}

} // namespace

bool windowCanOpen() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    const bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    SDL_Quit();
    return ok;
}

int runWindow(const FrontEndOptions& opt) {
    // A game that waits for a key should let the screen saver come on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "ROTAWORD");
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "rotaword: cannot open a window: no display found (%s); run it on a desktop, "
                     "or use --headless --script FILE\n",
                     SDL_GetError());
        return 1;
    }
    SdlSession session;
    // Frames are made on the CPU and mostly change in small parts: on X11
    // they go straight to the server, without a 3D context that would redraw
    // the whole window for each blink of the cursor.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<ScreenView> view;
    try {
        view = std::make_unique<ScreenView>(opt);
    } catch (const WindowError& e) {
        std::fprintf(stderr, "rotaword: %s\n", e.what());
        return 1;
    }
    SDL_StartTextInput();
    std::unique_ptr<SpeakerAudio> audio = openSound();

    WindowHost host(*view);
    FolderFiles files(opt.dataDir);
    Machine m(host, files);
    if (audio) m.speaker.setSink(audio.get());
    int status = runGame(m);
    if (status != 0) holdFailure(host, m);
    m.speaker.setSink(nullptr);
    return status;
}

} // namespace rw
