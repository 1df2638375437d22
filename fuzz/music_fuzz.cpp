// Music strings: any text gives tones a speaker can play, whatever the
// settings left by the string before.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/music.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rw::MusicState state;
    // Two strings in turn, as the game plays them: the first leaves its settings.
    size_t cut = text.find('|');
    for (std::string_view part :
         {text.substr(0, cut),
          cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1)}) {
        for (const rw::Tone& t : rw::parseMusic(state, part)) {
            if (t.hz < 0 || t.hz > 32767 || !std::isfinite(t.seconds) || t.seconds < 0 ||
                t.seconds > rw::kLongestNote_s)
                std::abort();
        }
        if (state.octave < 0 || state.octave > 6 || state.length < 1 || state.tempo < 1)
            std::abort();
    }
    return 0;
}
