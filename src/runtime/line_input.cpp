/*
 * Reads the answer to a line prompt as either one text item or one 16-bit whole number, using the
 * blank trims of runtime/text.
 */
#include "runtime/line_input.h"

#include "runtime/text.h"

namespace rw {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::string> parseLineItem(std::string_view line) {
    line = trimLeft(line);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        const auto close = line.find('"');
        // An unclosed quote takes the rest of the line as the item, trailing blanks included.
        if (close == std::string_view::npos) return std::string(line);
        // Only blanks may follow the closing quote, so `"AB" C` gives nullopt.
        if (!trimRight(line.substr(close + 1)).empty()) return std::nullopt;
        return std::string(line.substr(0, close));
    }
    // Anything after a comma counts as a second item, even "A," with nothing after it.
    if (line.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(trimRight(line));
}

NumberAnswer parseNumberAnswer(std::string_view line) {
    line = trimRight(trimLeft(line));
    if (line.empty()) return {NumberAnswer::Ok, 0};
    bool negative = false;
    if (line.front() == '+' || line.front() == '-') {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    // A lone sign with no digits is not a number.
    if (line.empty()) return {NumberAnswer::Redo, 0};
    long magnitude = 0;
    for (char c : line) {
        if (!isDigit(c)) return {NumberAnswer::Redo, 0};
        // Stop growing once out of range; the rest only has to be digits.
        if (magnitude <= 32768) magnitude = magnitude * 10 + (c - '0');
    }
    const long value = negative ? -magnitude : magnitude;
    // Because magnitude keeps growing up to 32768, "-32768" is accepted while "32768" overflows.
    if (value < -32768 || value > 32767) return {NumberAnswer::Overflow, 0};
    return {NumberAnswer::Ok, static_cast<int16_t>(value)};
}

} // namespace rw
