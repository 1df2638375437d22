/*
 * Runs one move after another until one returns an empty Next; a thrown ContinueAt replaces the
 * current move.
 */
#include "runtime/flow.h"

namespace rw {

void runFlow(Game& g, Next start) {
    Next cur = start;
    while (cur.fn) {
        try {
            cur = cur.fn(g);
        } catch (const ContinueAt& c) {
            cur = c.next;
        }
    }
}

} // namespace rw
