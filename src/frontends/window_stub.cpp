#include <cstdio>

#include "frontends/front_ends.h"

namespace rw {

int runWindow(const FrontEndOptions&) {
    // Configured with -DROTAWORD_WINDOW=OFF: only the headless runner is here.
    std::fprintf(stderr, "rotaword: this build has no window; "
                         "run rotaword --headless --script FILE\n");
    return 69;
}

bool windowCanOpen() {
    return false;
}

} // namespace rw
