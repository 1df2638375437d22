/*
 * Runs entry points, resuming at any ContinueAt target, until one returns none.
 */
#include "shell/flow.h"

#include "shell/game.h"

namespace rw {

int runProgram(Game& g, Next start) {
    Next cur = start;
    while (cur.fn) {
        try {
            cur = cur.fn(g);
        } catch (const ContinueAt& c) {
            cur = c.next;
        }
    }
    return g.exitStatus;
}

} // namespace rw
