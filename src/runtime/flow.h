#pragma once
// The program is a set of entry points, each returning the next one to run.
// A key-trap handler that continues elsewhere throws ContinueAt, which unwinds
// whatever was running back to the dispatcher: the stack never grows from move
// to move.

namespace rw {

class Game;

struct Next {
    using Fn = Next (*)(Game&);
    Fn fn = nullptr;
};

inline Next go(Next::Fn fn) {
    return Next{fn};
}

// Thrown by a handler that abandons the interrupted flow for good.
struct ContinueAt {
    Next next;
};

// Runs entry points until one returns none.
void runFlow(Game& g, Next start);

} // namespace rw
