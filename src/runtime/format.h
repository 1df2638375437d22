#pragma once
// Text forms of numbers: plain printing, number-to-text, and the money and hub fields.
#include <string>

namespace rw {

// A number as printed plainly: a blank (or "-") before it and a blank after it.
// The value is taken at single precision; whole numbers have no decimal point.
std::string printedNumber(double v);

// The same without the trailing blank: " 12", "-3".
std::string numberToText(double v);

// The eight-character money field: rounded to whole dollars, right-aligned, with "$"
// directly before the first digit ("      $0", "   $1250", "  -$1250"). A value whose
// text does not fit is returned whole with a leading "%".
std::string moneyField(double v);

// The ten characters of the hub window for a wedge value: dollars as " $$#####  ",
// or the words of the codes 1 (FREE SPIN), 0 (LOSE TURN) and below 0 (BANKRUPT).
std::string hubText(int v);

} // namespace rw
