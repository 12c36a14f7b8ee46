#pragma once
// What the C++ library of Debian's emscripten (libc++ 14) lacks of C++20, for the web build,
// which includes this header in every file: std::bit_cast, std::from_chars for float and
// double, and std::to_chars for double (the shortest text that reads back the same, as
// "%.17g" gives it, is not attempted: toml++ writes doubles only into its error messages).
//
// With them toml++ reads and writes its numbers through <charconv>, not through iostreams,
// which would bring the C++ library's locale machinery (about 120 KB) into the program; and
// the web build reads TOML without writing it, so toml++'s formatters are left out. The latter reads what the standard's
// from_chars reads in the general format: an optional minus sign, digits with an optional
// point, an optional exponent, or "inf", "infinity" and "nan" in any case; no plus sign, no
// blanks, no hexadecimal.

#define TOML_FLOAT_CHARCONV 1
#define TOML_INT_CHARCONV 1
#define TOML_ENABLE_FORMATTERS 0

#ifdef __cplusplus
#include <bit>
#include <cstdio>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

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
    if (startsWithWord(i, "inf") || startsWithWord(i, "nan")) {
        return i + 3;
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

template <typename Real, typename Convert>
std::from_chars_result fromChars(const char* first, const char* last, Real& value,
                                 Convert convert) {
    const std::size_t length = numberLength(std::string_view(first, static_cast<std::size_t>(last - first)));
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, length);
    errno = 0;
    char* end = nullptr;
    const Real read = convert(text.c_str(), &end);
    if (errno == ERANGE) {
        return {first + length, std::errc::result_out_of_range};
    }
    value = read;
    return {first + length, std::errc{}};
}

} // namespace vantaborne::compat

namespace std {
#ifndef __cpp_lib_bit_cast
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return vantaborne::compat::fromChars(first, last, value, strtof);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return vantaborne::compat::fromChars(first, last, value, strtod);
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
    return to_chars(first, last, static_cast<double>(value), format, format == chars_format::hex ? 6 : 9);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return to_chars(first, last, static_cast<double>(value), chars_format::general, 9);
}
} // namespace std
#endif
