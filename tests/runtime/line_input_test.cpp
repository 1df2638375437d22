/*
 * Table-driven checks of the two parsers behind typed answers: parseLineItem, which yields the one
 * item on a line or nullopt when the line holds more, and parseNumberAnswer, which sorts a line
 * into Ok, Overflow or Redo.
 */
#include "runtime/line_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rw {
namespace {

// Outer blanks are trimmed unless they sit inside quotes. A comma outside quotes makes a second
// item and so gives nullopt, as does any text after a closing quote. An unclosed quote runs to the
// end of the line as one item.
TEST(LineInputTest, LineItem) {
    const struct {
        const char* line;
        std::optional<std::string> item;
    } cases[] = {
        {"HELLO", "HELLO"},
        {"   HELLO WORLD   ", "HELLO WORLD"},
        {"", ""},
        {"    ", ""},
        {"HELLO, WORLD", std::nullopt},
        {"HELLO,", std::nullopt},
        {",", std::nullopt},
        {"\"HELLO, WORLD\"", "HELLO, WORLD"},
        {"  \" PADDED \"   ", " PADDED "},
        {"\"UNCLOSED, STILL ONE ITEM", "UNCLOSED, STILL ONE ITEM"},
        {"\"\"", ""},
        {"\"QUOTED\" EXTRA", std::nullopt},
        {"\"QUOTED\",MORE", std::nullopt},
        {"IT'S \"FINE\"", "IT'S \"FINE\""}, // a quote inside an unquoted item is text
    };
    for (const auto& c : cases) EXPECT_EQ(parseLineItem(c.line), c.item) << c.line;
}

// The accepted range is that of a 16-bit signed integer: 32767 and -32768 pass, and one beyond
// either is Overflow. A blank line reads as 0. A decimal point, an inner blank or comma, or any
// other non-digit gives Redo, and "999999x" shows that bad text wins over size.
TEST(LineInputTest, NumberAnswer) {
    using K = NumberAnswer::Kind;
    const struct {
        const char* line;
        K kind;
        int value;
    } cases[] = {
        {"", K::Ok, 0},
        {"   ", K::Ok, 0},
        {"  7  ", K::Ok, 7},
        {"+12", K::Ok, 12},
        {"-5", K::Ok, -5},
        {"007", K::Ok, 7},
        {"32767", K::Ok, 32767},
        {"-32768", K::Ok, -32768},
        {"32768", K::Overflow, 0},
        {"-32769", K::Overflow, 0},
        {"99999999999999999999", K::Overflow, 0},
        {"12abc", K::Redo, 0},
        {"abc", K::Redo, 0},
        {"-", K::Redo, 0},
        {"1 2", K::Redo, 0},
        {"3,4", K::Redo, 0},
        {"2.5", K::Redo, 0},
        {"999999x", K::Redo, 0}, // not a number at all, whatever its size
    };
    for (const auto& c : cases) {
        const NumberAnswer a = parseNumberAnswer(c.line);
        EXPECT_EQ(a.kind, c.kind) << '"' << c.line << '"';
        // The value is compared only for Ok, since the tables put 0 in the other rows without
        // meaning it.
        if (c.kind == K::Ok) {
            EXPECT_EQ(a.value, c.value) << '"' << c.line << '"';
        }
    }
}

} // namespace
} // namespace rw
