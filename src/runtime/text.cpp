/*
 * The trims return views into the caller's text, so they live only as long as that text; an empty
 * or all-blank text trims to an empty view.
 */
#include "runtime/text.h"

namespace rw {

std::string_view trimLeft(std::string_view s, std::string_view blanks) {
    const size_t first = s.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimRight(std::string_view s, std::string_view blanks) {
    const size_t last = s.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view trim(std::string_view s, std::string_view blanks) {
    return trimRight(trimLeft(s, blanks), blanks);
}

std::string fitToWidth(std::string_view text, size_t width) {
    // substr clamps to the text, so "AB" at width 4 becomes "AB  ".
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

} // namespace rw
