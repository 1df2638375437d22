/*
 * Tests how the keyboard turns presses into text under the lock states, how its buffer applies a
 * trap filter and the program's own Caps Lock toggle, how much type-ahead it keeps, and the
 * shift-state byte it reports. The helpers build presses and the two-byte extended codes that
 * non-character keys produce.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Only scan, grey and shift are set; every other field keeps its default, so a case that needs
// Ctrl sets it afterwards.
KeyPress key(uint8_t scanCode, bool grey = false, bool shift = false) {
    KeyPress k;
    k.scan = scanCode;
    k.grey = grey;
    k.shift = shift;
    return k;
}

// An extended key is a NUL byte followed by its code, so ext(59) is the two bytes 0 and 59, and
// its size is 2 rather than an empty C string.
std::string ext(uint8_t code) {
    return std::string{'\0', static_cast<char>(code)};
}

TEST(KeyboardTest, KeysGiveTheirTextsInTheLockState) {
    struct Case {
        KeyPress k;
        uint8_t status;
        std::string text;
    } cases[] = {
        {key(30), kStatusCapsLock, "A"},              // Caps Lock forced: capitals unshifted
        {key(30, false, true), kStatusCapsLock, "a"}, // Shift gives the small letter
        {key(30), 0, "a"},
        {key(2, false, true), kStatusCapsLock, "!"},
        {key(scan::kEnter), 0, "\r"},
        {key(scan::kBackspace), 0, "\b"},
        {key(scan::kEsc), 0, "\x1b"},
        {key(scan::kF1), kStatusCapsLock, ext(59)},
        {key(scan::kF1, false, true), 0, ext(84)},
        {key(scan::kUp, true), kStatusCapsLock, ext(72)},       // grey Up
        {key(scan::kUp), kStatusCapsLock, ext(72)},             // keypad 8, Num Lock off
        {key(scan::kUp), kStatusNumLock, "8"},                  // keypad 8, Num Lock on
        {key(scan::kUp, true), kStatusNumLock, ext(72)},        // grey keys ignore Num Lock
        {key(scan::kUp, false, true), kStatusNumLock, ext(72)}, // Shift reverses Num Lock
        {key(76), 0, ""},                                       // keypad 5 without Num Lock
    };
    // Streaming the scan code tells which row failed, since several rows share a scan code.
    for (const auto& c : cases)
        EXPECT_EQ(Keyboard::translate(c.k, c.status), c.text) << int(c.k.scan);
}

TEST(KeyboardTest, BufferTrapsAndLocks) {
    Keyboard kb;
    kb.setStatus(kStatusCapsLock);
    int trapped = 0;
    // Returning true swallows the press: F1 is counted here and never reaches the buffer, while
    // every other key goes on to be buffered.
    kb.setTrapFilter([&](const KeyPress& k, uint8_t) {
        if (k.scan != scan::kF1) return false;
        ++trapped;
        return true;
    });
    kb.press(key(scan::kF1));
    kb.press(key(30));
    kb.press(key(scan::kCapsLock)); // toggles the program's own lock state
    kb.press(key(30));
    EXPECT_EQ(trapped, 1);
    // Every press is counted, including the trapped F1 and the Caps Lock key, though only the two
    // letter presses leave text to read.
    EXPECT_EQ(kb.pressCount(), 4u);
    // The first A was pressed with the Caps Lock status on, the second after the Caps Lock press
    // turned it off.
    EXPECT_EQ(kb.read(), "A");
    EXPECT_EQ(kb.read(), "a");
    EXPECT_EQ(kb.read(), "");
    // The Caps Lock press cleared the flag set at the start, so the program's own lock state is
    // the one that changed.
    EXPECT_EQ(kb.status(), 0);
}

TEST(KeyboardTest, TypeAheadHoldsFifteenKeys) {
    Keyboard kb;
    for (int i = 0; i < 20; ++i) kb.press(key(30));
    int n = 0;
    while (!kb.read().empty()) ++n;
    // Of 20 presses only 15 are read back before the buffer is empty; the five beyond the limit
    // are dropped.
    EXPECT_EQ(n, 15);
}

TEST(KeyboardTest, ShiftStateByte) {
    KeyPress grey = key(scan::kUp, true);
    EXPECT_EQ(shiftStateByte(grey, kStatusCapsLock), 192);
    KeyPress pad = key(scan::kUp);
    pad.ctrl = true;
    // Ctrl on a non-grey key with three lock flags set gives a different value from the grey key
    // with Caps Lock alone.
    EXPECT_EQ(shiftStateByte(pad, kStatusCapsLock | kStatusNumLock | kStatusInsert), 64 + 32 + 4);
    EXPECT_EQ(shiftStateByte(key(30, false, true), 0), 3);
}

} // namespace
} // namespace rw
