#pragma once
// The PC keyboard: scan codes become key texts in a type-ahead buffer, after
// the key traps have had their chance to take the press.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/key_press.h"
#include "platform/pc_keys.h"

namespace rw {

class Keyboard {
  public:
    // The trap check of the keyboard interrupt: returns true when a trap takes the key.
    using TrapFilter = std::function<bool(const KeyPress&, uint8_t keyboardStatus)>;

    void setTrapFilter(TrapFilter f) { trapFilter_ = std::move(f); }

    // A key goes down (the keyboard interrupt).
    void press(const KeyPress& k);

    // One poll without waiting: "" when the buffer is empty, else one key text
    // of one character, or two (NUL and the scan code) for an extended key.
    std::string read();
    bool hasKey() const { return !buffer_.empty(); }
    void clearBuffer() { buffer_.clear(); }

    // The keyboard-status byte: lock states and held shift keys.
    uint8_t status() const { return status_; }
    void setStatus(uint8_t s) { status_ = s; }

    // Counts every press, trapped or not; a timed pause ends when it changes.
    uint64_t pressCount() const { return pressCount_; }

    // The character printed on a main key (scan codes below 58) of the US
    // layout, without or with Shift; NUL for keys that give none.
    static char keyCapChar(uint8_t scan, bool shift);

    // The unmodified or shifted main key that gives exactly this character in
    // the given lock state; none when no key gives it.
    static std::optional<KeyPress> keyFor(uint8_t ch, uint8_t status);

    // The key text a press gives in the given lock state ("" for none).
    static std::string translate(const KeyPress& k, uint8_t status);

  private:
    static constexpr size_t kBufferSize = 15;
    std::deque<std::string> buffer_;
    uint8_t status_ = 0;
    uint64_t pressCount_ = 0;
    TrapFilter trapFilter_;
};

} // namespace rw
