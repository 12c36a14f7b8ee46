#pragma once
// What the C++ library of Debian's emscripten (libc++ 14) lacks of C++20, for the web build,
// which includes this header in every file: std::bit_cast, std::from_chars for float and
// double (an exact reading of our own, below), and std::to_chars for double (the shortest text that
// reads back the same, as
// "%.17g" gives it, is not attempted: toml++ writes doubles only into its error messages).
//
// With them toml++ reads and writes its numbers through <charconv>, not through iostreams,
// which would bring the C++ library's locale machinery (about 120 KB) into the program; and
// the web build reads TOML without writing it, so toml++'s formatters are left out. The latter
// reads what the standard's from_chars reads in the general format: an optional minus sign, digits
// with an optional point, an optional exponent, or "inf", "infinity" and "nan" in any case, "nan"
// with an optional "(letters, digits or _)"; no plus sign, no blanks, no hexadecimal. A value too
// small for a normal number is read as the subnormal (or zero) it is, as the standard's is;
// only one that rounds to zero, or one too large, is out of range.

#define TOML_FLOAT_CHARCONV 1
#define TOML_INT_CHARCONV 1
#define TOML_ENABLE_FORMATTERS 0

#ifdef __cplusplus
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
// The whole numbers of any size the exact reading below works in, which formats shares.
#include "../../src/formats/include/formats/big_number.hpp"

#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace vantaborne::compat {

// The length of the longest number at the start of [first, last).
inline std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    auto isDigit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    auto startsWithWord = [&](std::size_t at, std::string_view word) {
        if (s.size() - at < word.size()) {
            return false;
        }
        for (std::size_t k = 0; k < word.size(); ++k) {
            if ((s[at + k] | 0x20) != word[k]) {
                return false;
            }
        }
        return true;
    };
    if (startsWithWord(i, "infinity")) {
        return i + 8;
    }
    if (startsWithWord(i, "inf")) {
        return i + 3;
    }
    if (startsWithWord(i, "nan")) {
        std::size_t end = i + 3;
        if (end < s.size() && s[end] == '(') {
            std::size_t k = end + 1;
            while (k < s.size() && (s[k] == '_' || (s[k] >= '0' && s[k] <= '9') ||
                                    ((s[k] | 0x20) >= 'a' && (s[k] | 0x20) <= 'z'))) {
                ++k;
            }
            if (k < s.size() && s[k] == ')') {
                end = k + 1;
            }
        }
        return end;
    }
    const std::size_t digitsStart = i;
    while (isDigit(i)) {
        ++i;
    }
    std::size_t digits = i - digitsStart;
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (isDigit(i)) {
            ++i;
        }
        digits += i - fraction;
    }
    if (digits == 0) {
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) {
            ++e;
        }
        if (isDigit(e)) {
            while (isDigit(e)) {
                ++e;
            }
            i = e;
        }
    }
    return i;
}

// The nearest Real (ties to even) to digits x 10^exponent, where `digits` are decimal digits
// without leading zeros, and whether it is out of Real's range (too large, or so small that it
// rounds to zero). Exact: the number is compared with the candidates in whole numbers. Slow
// beside the fast algorithms of the C++ libraries, and small, which is what the page needs.
template <typename Real> std::pair<Real, bool> nearest(std::string_view digits, int exponent) {
    using Limits = std::numeric_limits<Real>;
    constexpr int kPrecision = Limits::digits;                // 24 or 53 bits
    constexpr int kLeast = Limits::min_exponent - kPrecision; // the least subnormal's 2^e
    if (digits.empty()) {
        return {Real(0), false};
    }
    // Beyond these the value is certainly out of range (or zero), whatever its digits.
    const int magnitude = static_cast<int>(digits.size()) + exponent; // value < 10^magnitude
    if (magnitude > Limits::max_exponent10 + 1) {
        return {Limits::infinity(), true};
    }
    if (magnitude < Limits::min_exponent10 - Limits::max_digits10 - 2) {
        return {Real(0), true};
    }
    // value = numerator / denominator, both whole.
    vantaborne::BigNumber numerator;
    for (const char digit : digits) {
        numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    }
    vantaborne::BigNumber denominator(1);
    for (int k = 0; k < (exponent < 0 ? -exponent : exponent); ++k) {
        (exponent < 0 ? denominator : numerator).multiplyAdd(10, 0);
    }
    // The binary exponent e of the result's lowest bit: value / 2^e in [2^(p-1), 2^p), or the
    // subnormals' fixed e.
    int e = numerator.bits() - denominator.bits() - kPrecision;
    for (;;) {
        e = std::max(e, kLeast);
        vantaborne::BigNumber scaledNumerator = numerator;
        vantaborne::BigNumber scaledDenominator = denominator;
        scaledNumerator.shiftLeft(-e);
        scaledDenominator.shiftLeft(e);
        // quotient = floor(value / 2^e), at most p + 1 bits, by binary long division.
        std::uint64_t quotient = 0;
        vantaborne::BigNumber divisor = scaledDenominator;
        divisor.shiftLeft(kPrecision + 1);
        for (int bit = kPrecision + 1; bit >= 0; --bit) {
            quotient <<= 1;
            if (compare(scaledNumerator, divisor) >= 0) {
                scaledNumerator.subtract(divisor);
                quotient |= 1;
            }
            vantaborne::BigNumber half = scaledDenominator;
            half.shiftLeft(bit - 1);
            divisor = bit > 0 ? half : divisor;
        }
        if (quotient >= (std::uint64_t{1} << (kPrecision + 1))) {
            ++e; // the first guess was one bit short
            continue;
        }
        if (quotient >= (std::uint64_t{1} << kPrecision)) {
            ++e; // one bit long: go again one place up
            continue;
        }
        if (quotient < (std::uint64_t{1} << (kPrecision - 1)) && e > kLeast) {
            --e;
            continue;
        }
        // Round: the remainder against half the divisor, ties to the even quotient.
        vantaborne::BigNumber twice = scaledNumerator;
        twice.shiftLeft(1);
        const int side = compare(twice, scaledDenominator);
        if (side > 0 || (side == 0 && (quotient & 1) != 0)) {
            ++quotient;
        }
        const Real result = std::ldexp(static_cast<Real>(quotient), e);
        if (std::isinf(result)) {
            return {result, true};
        }
        return {result, result == 0};
    }
}

// Reads what the standard's from_chars reads (numberLength above), exactly, by `nearest`: not
// through the C library's strtod, whose decimal scanning works in long doubles, done in
// software on WebAssembly (about 8 KB of the compressed program), nor through the fast_float
// library, whose tables and fast paths weighed more still (11 KB more than strtod's).
template <typename Real>
std::from_chars_result fromChars(const char* first, const char* last, Real& value) {
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    const std::size_t length = numberLength(text);
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    const bool negative = text[0] == '-';
    const std::string_view number = text.substr(negative ? 1 : 0, length - (negative ? 1 : 0));
    const char initial = static_cast<char>(number[0] | 0x20);
    if (initial == 'i' || initial == 'n') {
        const Real special = initial == 'i' ? std::numeric_limits<Real>::infinity()
                                            : std::numeric_limits<Real>::quiet_NaN();
        value = negative ? -special : special;
        return {first + length, std::errc{}};
    }
    // The significant digits (no leading zeros; past 800, a 1 stands for any that is not 0,
    // which rounds as they would) and the exponent of the last one kept.
    std::string digits;
    long exponent = 0;
    bool point = false;
    bool beyond = false;
    std::size_t k = 0;
    for (; k < number.size() && number[k] != 'e' && number[k] != 'E'; ++k) {
        const char c = number[k];
        if (c == '.') {
            point = true;
            continue;
        }
        if (digits.empty() && c == '0') {
            exponent -= point ? 1 : 0;
            continue;
        }
        if (digits.size() < 800) {
            digits += c;
            exponent -= point ? 1 : 0;
        } else {
            beyond = beyond || c != '0';
            exponent += point ? 0 : 1;
        }
    }
    if (beyond) {
        digits += '1';
        --exponent;
    }
    if (k < number.size()) {
        long written = 0;
        const bool minus = number[k + 1] == '-';
        for (std::size_t d = k + 1 + (minus || number[k + 1] == '+' ? 1 : 0); d < number.size();
             ++d) {
            written = std::min(written * 10 + (number[d] - '0'), 100000L);
        }
        exponent += minus ? -written : written;
    }
    exponent = std::clamp(exponent, -200000L, 200000L);
    const auto [read, outOfRange] = nearest<Real>(digits, static_cast<int>(exponent));
    if (outOfRange) {
        return {first + length, std::errc::result_out_of_range};
    }
    value = negative ? -read : read;
    return {first + length, std::errc{}};
}

} // namespace vantaborne::compat

// A native test compares the functions above with the standard library's own, which it keeps.
#ifndef VANTABORNE_COMPAT_FUNCTIONS_ONLY
namespace std {
#ifndef __cpp_lib_bit_cast
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return vantaborne::compat::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return vantaborne::compat::fromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    char text[64];
    const char* pattern = format == chars_format::hex          ? "%.*a"
                          : format == chars_format::scientific ? "%.*e"
                          : format == chars_format::fixed      ? "%.*f"
                                                               : "%.*g";
    const int length = std::snprintf(text, sizeof text, pattern, precision, value);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
        return {last, errc::value_too_large};
    }
    for (int i = 0; i < length; ++i) {
        first[i] = text[i];
    }
    return {first + length, errc{}};
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return to_chars(first, last, value, format, format == chars_format::hex ? 13 : 17);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return to_chars(first, last, value, chars_format::general, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
    return to_chars(first, last, static_cast<double>(value), format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return to_chars(first, last, static_cast<double>(value), format,
                    format == chars_format::hex ? 6 : 9);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return to_chars(first, last, static_cast<double>(value), chars_format::general, 9);
}
} // namespace std
#endif
#endif
