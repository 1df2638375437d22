#include "runtime/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rw {

namespace {

// Seven significant digits is all a single-precision value carries.
constexpr int kDigits = 7;

// Digits of |v| without sign, as the plain number printer writes them.
std::string magnitudeText(float v) {
    float a = std::fabs(v);
    if (a == 0.0f) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, static_cast<double>(a));
    const double rounded = std::strtod(buf, nullptr);
    if (rounded < 1e7 && rounded == std::floor(rounded)) {
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        return buf;
    }
    if (rounded >= 0.01 && rounded < 1e7) {
        // Fixed notation, seven significant digits, no trailing zeros, no leading zero.
        int intDigits = rounded >= 1 ? static_cast<int>(std::floor(std::log10(rounded))) + 1 : 0;
        int decimals = kDigits - intDigits;
        if (rounded < 0.1) decimals += 1; // the zero right after the point is not significant
        std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
        std::string s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
        return s;
    }
    // Exponent notation: mantissa without trailing zeros, then E+nn / E-nn.
    int exponent = static_cast<int>(std::floor(std::log10(rounded)));
    double mantissa = rounded / std::pow(10.0, exponent);
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    }
    std::snprintf(buf, sizeof buf, "%.*f", kDigits - 1, mantissa);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + buf;
}

// "$" and the whole-dollar digits, with "-" in front when negative.
std::string dollarText(double v) {
    double whole = std::round(static_cast<double>(static_cast<float>(v)));
    if (whole == 0.0) whole = 0.0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(whole));
    return std::string(whole < 0 ? "-$" : "$") + buf;
}

// Right-aligned in a field of the given width; too long a text comes whole after "%".
std::string rightAligned(const std::string& text, std::size_t width) {
    if (text.size() > width) return "%" + text;
    return std::string(width - text.size(), ' ') + text;
}

} // namespace

std::string numberToText(double v) {
    float f = static_cast<float>(v);
    std::string digits = magnitudeText(f);
    return (f < 0.0f ? "-" : " ") + digits;
}

std::string printedNumber(double v) {
    return numberToText(v) + " ";
}

std::string moneyField(double v) {
    return rightAligned(dollarText(v), 8);
}

std::string hubText(int v) {
    if (v == 1) return " FREE SPIN";
    if (v == 0) return " LOSE TURN";
    if (v < 0) return " BANKRUPT ";
    return " " + rightAligned(dollarText(v), 7) + "  ";
}

} // namespace rw
