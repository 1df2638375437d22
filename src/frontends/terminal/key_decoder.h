#pragma once
// Bytes typed into a terminal become PC key presses. The sequences of the
// usual terminals (xterm, VT220, rxvt, the Linux console; cursor and keypad
// keys in normal and application mode) name their keys; a lone Esc is told
// from the start of a sequence by what comes next or, when nothing does, by
// the caller's timeout (`expire`). Letters go by their key and Shift, so the
// program's own Caps Lock decides their case, as in the window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_press.h"

namespace rw {

class KeyDecoder {
  public:
    // How long an Esc waits for the rest of a sequence. Terminals send a
    // sequence in one piece; over a slow link it may come in two.
    static constexpr double kEscWait_s = 0.08;

    // Decodes `bytes` behind what was held back; appends every whole key to
    // `out` and holds back the start of a sequence that is not complete.
    void feed(std::string_view bytes, std::vector<KeyPress>& out);
    // Something is held back: call `expire` when no byte follows in time.
    bool pending() const { return !held_.empty(); }
    // Takes what is held back as it stands: a lone Esc is the Esc key.
    void expire(std::vector<KeyPress>& out);

  private:
    // Decodes one key at the start of `s`; gives the bytes used, or 0 when
    // more bytes are needed and `final` is false.
    size_t decodeOne(std::string_view s, bool final, std::vector<KeyPress>& out) const;
    // The same for `s` that starts with Esc, and for a CSI or SS3 sequence.
    size_t decodeEscape(std::string_view s, bool final, std::vector<KeyPress>& out) const;
    static size_t decodeSequence(std::string_view s, bool final, std::vector<KeyPress>& out);
    void drain(bool final, std::vector<KeyPress>& out);

    std::string held_;
};

// The press that types one character of code page 437 (32 and above).
KeyPress characterPress(uint8_t ch);

} // namespace rw
