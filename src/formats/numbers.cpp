/*
 * Turns a float into printed text and reads a float back from the start of a text. For printing,
 * formatNumber has roundedDecimal build the exact decimal value in a BigNumber and cut it to seven
 * digits, then picks plain or scientific to lay those digits out. For reading, leadingNumberLength
 * marks how far the number runs, and leadingNumber converts just that stretch. Neither direction
 * reports an error: text without a number reads as 0.
 */
#include "formats/numbers.hpp"

#include "formats/big_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vantaborne {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFloatBits = std::numeric_limits<float>::digits; // 24

// The value's significant digits (no trailing zeros) and the decimal exponent of the first
// one, rounded to 7 digits with a first dropped digit of 5 or more rounding up.
struct Decimal {
    std::string digits;
    // The power of ten of the first digit: 1200 is held as "12" with exponent 3.
    int exponent = 0;
};

// Expects a magnitude above zero, since formatNumber deals with sign and zero first. For 0.5 the
// mantissa is 8388608 and the shift -24; times 5^24 that is a 5 with 23 zeros, so the exponent is
// 23 - 24 = -1.
Decimal roundedDecimal(float magnitude) {
    // The float's exact decimal expansion, at most a little over 100 significant digits, made
    // in whole numbers (magnitude = mantissa x 2^shift = mantissa x 5^-shift x 10^shift), then
    // rounded by hand: no printf, whose halves go to even, and no long doubles.
    int binaryExponent = 0;
    const float fraction = std::frexp(magnitude, &binaryExponent);
    // The fraction lies from 0.5 up to 1 and has at most 24 bits, so scaling by 2^24 gives a whole
    // number and the cast loses nothing.
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, kFloatBits));
    const int shift = binaryExponent - kFloatBits;
    BigNumber whole(mantissa);
    int decimalShift = 0;
    if (shift >= 0) {
        whole.shiftLeft(shift);
    } else {
        for (int k = 0; k < -shift; ++k) {
            whole.multiplyAdd(5, 0);
        }
        // Multiplying by 5^24 in place of dividing by 2^24 leaves the number 10^24 times too
        // large; the decimal shift takes that back.
        decimalShift = shift;
    }
    std::string digits = whole.decimal();
    int exponent = static_cast<int>(digits.size()) - 1 + decimalShift;
    // The eighth digit decides the rounding, so it must exist: 8388608 has just seven digits and
    // gets a 0 added.
    digits.resize(std::max<std::size_t>(digits.size(), kSignificantDigits + 1), '0');
    const bool roundUp = digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits);
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // All seven digits were 9 and are now 0. The result is 1000000 with the exponent one
        // higher, still seven digits long.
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

// "5" with exponent -3 gives ".005", with no 0 before the point; "12" with exponent 3 gives
// "1200"; "125" with exponent 0 gives "1.25".
std::string plain(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (count <= d.exponent + 1) {
        const int zeros = d.exponent + 1 - count;
        return d.digits + std::string(static_cast<std::size_t>(zeros), '0');
    }
    const int wholeDigits = d.exponent + 1;
    const auto split = static_cast<std::size_t>(wholeDigits);
    return d.digits.substr(0, split) + "." + d.digits.substr(split);
}

// The exponent has a sign and at least two digits: "12" with exponent -7 gives "1.2E-07".
std::string scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int e = std::abs(d.exponent);
    return text + "E" + (d.exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

} // namespace

std::string formatNumber(float value) {
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    // Zero leaves here, negative zero too, and both print with a blank for the sign.
    if (value == 0) {
        return sign + "0 ";
    }
    const Decimal d = roundedDecimal(std::fabs(value));
    const int count = static_cast<int>(d.digits.size());
    const int integerDigits = d.exponent + 1;
    const int lastPlaceAfterPoint = count - 1 - d.exponent; // position of the last digit
    // Plain form needs at most seven digits before the point and none beyond the seventh place
    // after it. 0.0000001 has its last digit in place 7 and stays plain; 0.00000012 reaches place
    // 8 and becomes 1.2E-07. 10000000 has eight whole digits and becomes 1E+07.
    const bool fitsPlain = integerDigits <= kSignificantDigits && lastPlaceAfterPoint <= 7;
    return sign + (fitsPlain ? plain(d) : scientific(d)) + " ";
}

// Blanks at the start are not skipped. At least one digit is needed, before or after the point:
// "12AB" gives 2, "-.5" gives 3, and "-." gives 0.
std::size_t leadingNumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && isSign(text[i])) {
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        // Looks ahead with j, so that i moves past the E only when a digit follows: "1E+" counts
        // as 1 character.
        std::size_t j = i + 1;
        if (j < text.size() && isSign(text[j])) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            for (i = j; i < text.size() && isDigit(text[i]); ++i) {
            }
        }
    }
    return i;
}

float leadingNumber(std::string_view text) {
    const std::size_t length = leadingNumberLength(text);
    if (length == 0) {
        return 0;
    }
    const bool negative = text[0] == '-';
    // from_chars takes no plus sign, so either sign is stepped over here and a minus is applied at
    // the end.
    const std::size_t start = text[0] == '+' || negative ? 1 : 0;
    const std::size_t i = length;
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    float value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: the largest float, or 0. Which one the place of
        // the first digit that is not 0 tells (10^0 or more: too large), with the exponent.
        const std::string_view number(first, static_cast<std::size_t>(last - first));
        const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
        const std::string_view mantissa = number.substr(0, exponentAt);
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t firstDigit = mantissa.find_first_of("123456789");
        // For "1E40" the place is 0, and 40 with the exponent: too large. For "0.001E-50" it is
        // -3, then -53: too small.
        long place = firstDigit < point ? static_cast<long>(point - firstDigit) - 1
                                        : -static_cast<long>(firstDigit - point);
        if (exponentAt < number.size()) {
            const std::string_view exponent = number.substr(exponentAt + 1);
            const bool minus = exponent.front() == '-';
            long written = 0;
            for (const char c : exponent.substr(isSign(exponent.front()) ? 1 : 0)) {
                // The cap keeps an exponent of many digits from overflowing the long.
                written = std::min(written * 10 + (c - '0'), 1'000'000L);
            }
            place += minus ? -written : written;
        }
        value = place >= 0 ? std::numeric_limits<float>::max() : 0.0f;
    }
    // A zero result stays positive, so "-0" does not give negative zero.
    return negative && value != 0 ? -value : value;
}

} // namespace vantaborne
