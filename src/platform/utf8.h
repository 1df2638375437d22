#pragma once
// UTF-8, the host's text encoding, decoded and encoded in one place.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

// Decodes the sequence that starts at `pos` and moves `pos` past it. The
// policy is strict: a malformed sequence (a bad lead byte, a missing
// continuation, an overlong form, a surrogate or a value past U+10FFFF)
// yields nothing and is passed over as one unit, the lead byte and the
// continuation bytes that followed it. The caller decides what nothing means
// (a '?', a refused field, a key that types nothing).
std::optional<char32_t> decodeUtf8(std::string_view s, size_t& pos);

// The code point when `s` holds exactly one well-formed sequence.
std::optional<char32_t> singleCodePoint(std::string_view s);

void appendUtf8(std::string& out, char32_t cp);

} // namespace rw
