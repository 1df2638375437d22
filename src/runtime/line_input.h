#pragma once
// Reading the answer of a line prompt: one text item, or one whole number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

// The one text item of a typed line, or nullopt when something is left over after it
// (the prompt then answers "Redo from start"). Leading blanks are skipped; an item that
// starts with a double quote runs to the next double quote or the end of the line and
// may hold commas; otherwise it runs to the first comma, trailing blanks dropped.
std::optional<std::string> parseLineItem(std::string_view line);

struct NumberAnswer {
    enum Kind { Ok, Redo, Overflow } kind;
    int16_t value; // meaningful only when kind is Ok
};

// A typed whole number: optional sign and digits between blanks. An empty line is 0.
NumberAnswer parseNumberAnswer(std::string_view line);

} // namespace rw
