#include <cstdio>

#include "frontends/front_ends.h"

namespace rw {

int runWindow(const FrontEndOptions&) {
    std::fprintf(stderr, "rotaword: the window front end is not built yet; "
                         "run rotaword --headless --script FILE\n");
    return 69;
}

} // namespace rw
