#pragma once
// One puzzle as a line of text, both ways: UTF-8, one "CATEGORY<TAB>PHRASE" a
// line, with \\ and \xHH for any byte of code page 437.
#include <optional>
#include <string>
#include <string_view>

namespace rw {

// One text line read as a puzzle: either both fields in code page 437 with
// outer blanks removed and escapes (\\ and \xHH) resolved, or the reason the
// line is refused.
struct PuzzleLine {
    std::string category;
    std::string phrase;
    std::optional<std::string> refusal;
};

// Applies the adding rules that need no file: a TAB separator, text that code
// page 437 can hold, non-empty fields of at most 20 and 40 characters.
PuzzleLine parsePuzzleLine(std::string_view line);

// One field as the import reads it back to the same bytes once fitted:
// trailing blanks are padding; a leading blank, an all-blank field, a
// backslash, control bytes and (for the category, first on the line) a
// leading '#' are escaped.
std::string exportedField(std::string_view field, bool lineStart);

} // namespace rw
