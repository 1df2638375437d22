/*
 * Checks three text formatters against tables of values and their expected text: printed numbers
 * with a sign place and a trailing blank, eight-column money fields, and ten-character hub labels.
 * Each row runs in a loop that streams the value on failure, so a failing case names itself.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

struct NumberCase {
    double value;
    std::string printed;
};

TEST(FormatTest, PrintedNumberHasSignPlaceAndTrailingBlank) {
    const NumberCase cases[] = {
        {12, " 12 "},
        {-3, "-3 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {999999, " 999999 "},
        {9999999, " 9999999 "},
        {1e7, " 1E+07 "},
        {12345678, " 1.234568E+07 "}, // single precision keeps seven digits
        {0.5, " .5 "},
        {-2.25, "-2.25 "},
        {1.0 / 3.0, " .3333333 "},
        {0.05, " .05 "},
        {0.001, " 1E-03 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printedNumber(c.value), c.printed) << c.value;
        // numberToText must equal printedNumber with its trailing blank dropped, so 12 gives " 12"
        // where printedNumber gives " 12 ".
        EXPECT_EQ(numberToText(c.value), c.printed.substr(0, c.printed.size() - 1)) << c.value;
    }
}

TEST(FormatTest, MoneyFieldRightAlignsDollarsInEightCharacters) {
    // Money rounds to whole dollars (1249.6 gives $1250, 2.5 gives $3, -0.4 gives $0 with no
    // minus), and a value too wide for eight columns gets a leading '%' and is not cut, as
    // 10000000 gives "%$10000000".
    const NumberCase cases[] = {
        {0, "      $0"},          {1250, "   $1250"},    {1, "      $1"},
        {1249.6, "   $1250"},     {2.5, "      $3"},     {-0.4, "      $0"},
        {-1250, "  -$1250"},      {9999999, "$9999999"}, {10000000, "%$10000000"},
        {-9999999, "%-$9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyField(c.value), c.printed) << c.value;
}

TEST(FormatTest, HubTextIsTenCharacters) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {750, "    $750  "}, {2500, "   $2500  "},  {5000, "   $5000  "},
        {2, "      $2  "},   {32767, "  $32767  "}, {1, " FREE SPIN"},
        {0, " LOSE TURN"},   {-1, " BANKRUPT "},    {-32768, " BANKRUPT "},
    };
    // Amounts sit right-aligned with two trailing blanks, 1 and 0 become FREE SPIN and LOSE TURN,
    // and every negative tried becomes BANKRUPT; the size check holds each label to ten
    // characters.
    for (const auto& c : cases) {
        EXPECT_EQ(hubText(c.value), c.text) << c.value;
        EXPECT_EQ(hubText(c.value).size(), 10u) << c.value;
    }
}

} // namespace
} // namespace rw
