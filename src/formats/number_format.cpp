#include "formats/number_format.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace vantaborne {
namespace {

constexpr int kSignificantDigits = 7;

// The value's significant digits (no trailing zeros) and the decimal exponent of the first
// one, rounded to 7 digits with a first dropped digit of 5 or more rounding up.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal roundedDecimal(double magnitude) {
    // A float's exact decimal expansion has at most a little over 100 significant digits;
    // print all of them and round by hand, since printf would round halves to even.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);
    std::string text(buffer);
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int exponent = std::stoi(text.substr(ePos + 1));

    const bool roundUp = digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits);
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return {digits, exponent};
}

std::string plain(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (count <= d.exponent + 1) {
        return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    }
    const auto split = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, split) + "." + d.digits.substr(split);
}

std::string scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int e = std::abs(d.exponent);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%s%02d", d.exponent < 0 ? "-" : "+", e);
    return text + "E" + exponent;
}

} // namespace

std::string formatNumber(float value) {
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (value == 0) {
        return sign + "0 ";
    }
    const Decimal d = roundedDecimal(std::fabs(static_cast<double>(value)));
    const int count = static_cast<int>(d.digits.size());
    const int integerDigits = d.exponent + 1;
    const int lastPlaceAfterPoint = count - 1 - d.exponent; // position of the last digit
    const bool fitsPlain = integerDigits <= kSignificantDigits && lastPlaceAfterPoint <= 7;
    return sign + (fitsPlain ? plain(d) : scientific(d)) + " ";
}

} // namespace vantaborne
