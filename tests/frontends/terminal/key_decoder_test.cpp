// Terminal bytes to PC key presses: the sequences of the usual terminals,
// sequences split across reads, and a lone Esc told from a sequence's start.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontends/terminal/key_decoder.h"
#include "platform/keyboard.h"

namespace rw {
namespace {

// The key texts the program reads for these presses, Caps Lock on as the
// game keeps it, joined with '|' (extended keys as "0:scan").
std::string texts(const std::vector<KeyPress>& keys, uint8_t status = kStatusCapsLock) {
    std::string out;
    for (const KeyPress& k : keys) {
        if (!out.empty()) out += '|';
        std::string t = Keyboard::translate(k, status);
        if (k.hostChar >= 0 && k.scan == 0) t = std::string(1, static_cast<char>(k.hostChar));
        if (t.size() == 2 && t[0] == '\0')
            out += "0:" + std::to_string(static_cast<uint8_t>(t[1]));
        else
            for (unsigned char c : t)
                out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c))
                                          : "^" + std::to_string(c);
    }
    return out;
}

std::string decodeAll(const std::string& bytes) {
    KeyDecoder d;
    std::vector<KeyPress> keys;
    d.feed(bytes, keys);
    d.expire(keys);
    return texts(keys);
}

TEST(KeyDecoder, SequencesOfTheUsualTerminals) {
    struct Case {
        const char* bytes;
        const char* keys;
    };
    const Case cases[] = {
        // Letters follow the program's Caps Lock: plain gives capitals, Shift small ones.
        {"ny", "N|Y"},
        {"Ny", "n|Y"},
        {"1!$ ,", "1|!|$| |,"},
        {"\r", "^13"},
        {"\n", "^13"},
        {"\x7f", "^8"},
        {"\x08", "^8"},
        {"\t", "^9"},
        {"\x01", "^1"}, // Ctrl+A
        // xterm: SS3 F1-F4, CSI F5-F12, cursor keys in both modes.
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", "0:59|0:60|0:61|0:62"},
        {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "0:63|0:64|0:65|0:66|0:67|0:68"},
        {"\x1b[23~\x1b[24~", "0:133|0:134"},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "0:72|0:80|0:77|0:75"},
        {"\x1bOA\x1bOD", "0:72|0:75"},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", "0:71|0:79|0:71|0:79"},
        // VT220 and the Linux console: editing keys, F1-F5.
        {"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~", "0:71|0:82|0:83|0:79|0:73|0:81"},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "0:59|0:60|0:61|0:62"},
        {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "0:59|0:60|0:61|0:62|0:63"},
        // rxvt's Home and End.
        {"\x1b[7~\x1b[8~", "0:71|0:79"},
        // Modifiers: Shift+F1, Ctrl+F2, Alt+F3 as the PC's own codes.
        {"\x1b[1;2P\x1b[1;5Q\x1b[1;3R", "0:84|0:95|0:106"},
        {"\x1b[Z", "0:15"}, // Shift+Tab
        // The keypad in application mode (the program's Num Lock is off).
        {"\x1bOp\x1bOx\x1bOk\x1bOm\x1bOM", "0:82|0:72|+|-|^13"},
        // Alt+1..6 stand for F1-F6; Alt+letter is the PC's Alt code.
        {"\x1b"
         "1\x1b"
         "6",
         "0:59|0:64"},
        {"\x1bq", "0:16"},
        // UTF-8 that the code page has, and one it lacks (dropped).
        {"\xc3\xa9", "^130"},
        {"\xe2\x82\xac", ""},
        // Unknown sequences and mouse or focus reports give nothing.
        {"\x1b[99~\x1b[?1;2c\x1b[I", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << "bytes: " << c.bytes + 1;
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    const std::string seqs[] = {"\x1b[15~", "\x1bOP", "\x1b[[A", "\x1b[1;2P", "\xc3\xa9"};
    for (const std::string& seq : seqs) {
        for (size_t cut = 1; cut < seq.size(); ++cut) {
            KeyDecoder d;
            std::vector<KeyPress> keys;
            d.feed(seq.substr(0, cut), keys);
            EXPECT_TRUE(keys.empty()) << seq.substr(1) << " cut at " << cut;
            EXPECT_TRUE(d.pending());
            d.feed(seq.substr(cut), keys);
            EXPECT_FALSE(d.pending());
            EXPECT_EQ(texts(keys), decodeAll(seq)) << seq.substr(1) << " cut at " << cut;
            EXPECT_EQ(keys.size(), 1u);
        }
    }
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeout) {
    KeyDecoder d;
    std::vector<KeyPress> keys;
    d.feed("\x1b", keys);
    EXPECT_TRUE(keys.empty());
    ASSERT_TRUE(d.pending());
    d.expire(keys);
    EXPECT_EQ(texts(keys), "^27");
    EXPECT_FALSE(d.pending());

    // Esc, then later a letter: two keys, not Alt+letter.
    keys.clear();
    d.feed("\x1b", keys);
    d.expire(keys);
    d.feed("n", keys);
    EXPECT_EQ(texts(keys), "^27|N");

    // Esc Esc: the first is a key at once.
    keys.clear();
    d.feed("\x1b\x1b", keys);
    EXPECT_EQ(texts(keys), "^27");
    d.expire(keys);
    EXPECT_EQ(texts(keys), "^27|^27");

    // A sequence's start left alone: Esc, then the rest as typed.
    keys.clear();
    d.feed("\x1b[", keys);
    d.expire(keys);
    EXPECT_EQ(texts(keys), "^27|[");
}

} // namespace
} // namespace rw
