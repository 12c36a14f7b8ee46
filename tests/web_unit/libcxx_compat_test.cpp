// The web build's own float and double from_chars against the standard library's: the same
// characters read, the same error and, on success, the same value to the bit, for a table of
// the texts the game meets and for many generated ones.
#define VANTABORNE_COMPAT_FUNCTIONS_ONLY
#include "libcxx_compat.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The value starts at -12345 on both sides and is compared after an error too. A conversion that
// fails but still writes a value on one side only therefore shows up as a difference.
template <typename Real> struct Reading {
    std::ptrdiff_t used = 0;
    std::errc error{};
    Real value = -12345;
};

// The C function comes in as a parameter, strtof or strtod, and its type is deduced. A caller
// names only Real, which must be the type that function returns.
template <typename Real, typename Convert>
Reading<Real> ours(const std::string& text, Convert convert) {
    Reading<Real> r;
    const auto result =
        vantaborne::compat::fromChars(text.data(), text.data() + text.size(), r.value, convert);
    // The end pointer is kept as an offset from the start, so that it can be printed as a count of
    // characters: "1e-2x" read up to the x gives 4.
    r.used = result.ptr - text.data();
    r.error = result.ec;
    return r;
}

template <typename Real> Reading<Real> standard(const std::string& text) {
    Reading<Real> r;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), r.value);
    r.used = result.ptr - text.data();
    r.error = result.ec;
    return r;
}

// Empty when the two readings agree, else what differs.
template <typename Real>
std::string difference(const std::string& text, const Reading<Real>& a, const Reading<Real>& b) {
    using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
    // Any NaN equals any other, whatever its sign and payload bits. All other values must match
    // bit for bit, which tells -0 from 0 where == would not.
    const bool sameValue = (std::isnan(a.value) && std::isnan(b.value)) ||
                           std::bit_cast<Bits>(a.value) == std::bit_cast<Bits>(b.value);
    if (a.used == b.used && a.error == b.error && sameValue) {
        return "";
    }
    // std::to_string prints six decimals, so two values that differ in the last bit, or two very
    // small ones, can look alike here. The text is still not empty, and that alone marks the
    // difference.
    return "\"" + text + "\": ours read " + std::to_string(a.used) + " chars, error " +
           std::to_string(static_cast<int>(a.error)) + ", value " + std::to_string(a.value) +
           "; the standard's read " + std::to_string(b.used) + ", error " +
           std::to_string(static_cast<int>(b.error)) + ", value " + std::to_string(b.value);
}

// Comparing with an empty text makes a failure print the whole description. The float goes through
// strtof, not through a narrowed strtod result, because rounding twice can change the last bit.
void expectSame(const std::string& text) {
    EXPECT_EQ(difference(text, ours<float>(text, strtof), standard<float>(text)), "");
    EXPECT_EQ(difference(text, ours<double>(text, strtod), standard<double>(text)), "");
}

TEST(LibcxxCompat, ReadsWhatTheStandardReads) {
    // Several texts are ones that strtod takes and from_chars does not: it skips the blank of "
    // 1", takes the plus of "+1" and reads "0x10" as 16, where from_chars stops after the 0.
    // Others sit at the ends of the ranges: 1e39 is too large for a float but not for a double,
    // and 1e309 is too large for both.
    const std::vector<std::string> texts = {"1",
                                            "0",
                                            " 1",
                                            "+1",
                                            "-1",
                                            "1.0",
                                            "1.",
                                            ".5",
                                            ".",
                                            "-",
                                            "-.",
                                            "1e0",
                                            "2e0",
                                            "1e",
                                            "1e+",
                                            "1e-2x",
                                            "1E5",
                                            "3.25 rest",
                                            "0001",
                                            "-0",
                                            "mono",
                                            "inf",
                                            "-inf",
                                            "INFINITY",
                                            "infinit",
                                            "nan",
                                            "NaN",
                                            "nan(1)",
                                            "1e39",
                                            "-1e39",
                                            "1e309",
                                            "1e-39",
                                            "1e-46",
                                            "1e-400",
                                            "0x10",
                                            "1,5",
                                            "",
                                            "340282346638528859811704183484516925440",
                                            "1.17549435e-38",
                                            "99999999999999999999999999999999999999999999"};
    for (const std::string& text : texts) {
        expectSame(text);
    }
}

TEST(LibcxxCompat, ReadsGeneratedTextsAsTheStandardDoes) {
    // Texts of the characters numbers are made of, in any order, up to 12 long.
    const std::string alphabet = "0123456789.-+eEinfaINFA x";
    // The seed is fixed, so a failing text comes again in the next run with the same library.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    // Both ends of the distribution can be drawn, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int differences = 0;
    for (int k = 0; k < 20000 && differences < 10; ++k) {
        std::string text;
        // The length is drawn once, when the loop starts; a length of 0 tests the empty text.
        for (std::size_t n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const std::string f = difference(text, ours<float>(text, strtof), standard<float>(text));
        const std::string d = difference(text, ours<double>(text, strtod), standard<double>(text));
        EXPECT_EQ(f, "");
        EXPECT_EQ(d, "");
        // The sum is 0 or 1, so a text on which both float and double differ counts once towards
        // the ten that end the loop.
        differences += !f.empty() || !d.empty();
    }
}

} // namespace
