#pragma once
// Small text helpers shared by the game, its front ends and its tools.
#include <string>
#include <string_view>

namespace rw {

// Blanks off the start, the end or both ends of a text. `blanks` lists the
// characters that count as blank: the program's fields pad with spaces only.
std::string_view trimLeft(std::string_view s, std::string_view blanks = " ");
std::string_view trimRight(std::string_view s, std::string_view blanks = " ");
std::string_view trim(std::string_view s, std::string_view blanks = " ");

// `text` padded on the right with blanks, or cut, to exactly `width` bytes.
std::string fitToWidth(std::string_view text, size_t width);

} // namespace rw
