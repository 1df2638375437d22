// The window front end: the game in an SDL window with the PC speaker on the
// host's sound device.
#include <SDL.h>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/front_ends.h"
#include "platform/record_file.h"
#include "platform/window/screen_view.h"
#include "platform/window/speaker_audio.h"
#include "platform/window/window_host.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace rw {

namespace {

// SDL is set up for the length of one run.
struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

std::unique_ptr<SpeakerAudio> openSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "rotaword: no sound device (%s); playing without sound\n",
                     SDL_GetError());
        return nullptr;
    }
    auto audio = std::make_unique<SpeakerAudio>();
    if (!audio->open()) {
        std::fprintf(stderr, "rotaword: no sound device (%s); playing without sound\n",
                     audio->error().c_str());
        return nullptr;
    }
    return audio;
}

// A program that ends with an error leaves its message on the text screen;
// the window closes with it, so the message goes to standard error too.
void echoTextScreen(const Display& d) {
    if (d.mode() != VideoMode::Text) return;
    for (int row = 1; row <= kTextRows; ++row) {
        std::string line = d.visibleRowUtf8(row);
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace

int runWindow(const FrontEndOptions& opt) {
    // A game that waits for a key should let the screen saver come on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "ROTAWORD");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "rotaword: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SdlSession session;
    std::unique_ptr<ScreenView> view;
    try {
        view = std::make_unique<ScreenView>(opt);
    } catch (const WindowError& e) {
        std::fprintf(stderr, "rotaword: %s\n", e.what());
        return 1;
    }
    SDL_StartTextInput();
    std::unique_ptr<SpeakerAudio> audio = openSound();

    WindowHost host(*view, audio.get());
    Machine m(host);
    if (audio) m.speaker.setSink(audio.get());
    int status = 0;
    {
        Game g(m);
        try {
            status = runProgram(g, go(programEntry));
        } catch (const WindowClosed&) {
            status = 0;
        } catch (const FatalError& e) {
            std::fprintf(stderr, "rotaword: %s\n", e.what());
            status = 1;
        }
    }
    if (status != 0) echoTextScreen(m.display);
    m.speaker.setSink(nullptr);
    return status;
}

} // namespace rw
