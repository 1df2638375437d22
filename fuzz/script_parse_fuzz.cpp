// The headless script language: any text parses into lines or is refused with
// a line number, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontends/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const rw::ScriptLine& line : rw::parseScript(text)) {
            // What the parser lets through is safe to use as the runner does.
            for (double v : line.numbers)
                if (!(v >= 0 && v <= 1e9)) std::abort();
            if (line.kind == rw::ScriptLine::Until && !(line.within >= 0 && line.within <= 86400))
                std::abort();
        }
    } catch (const rw::ScriptError& e) {
        if (e.lineNumber < 1) std::abort();
    }
    return 0;
}
