// The web build's own float and double from_chars against the standard library's: the same
// characters read, the same error and, on success, the same value to the bit, for a table of
// the texts the game meets and for many generated ones.
#define VANTABORNE_COMPAT_FUNCTIONS_ONLY
#include "libcxx_compat.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename Real> struct Reading {
    // Counted from the start of the text, so that two readings compare and print without pointers;
    // 0 when nothing was read.
    std::ptrdiff_t used = 0;
    std::errc error{};
    // A parse that leaves its output alone on failure keeps this number. Values are compared after
    // failures too, so a reader that writes where the other does not shows up as a difference.
    Real value = -12345;
};

template <typename Real> Reading<Real> ours(const std::string& text) {
    Reading<Real> r;
    const auto result =
        vantaborne::compat::fromChars(text.data(), text.data() + text.size(), r.value);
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
    // Two NaNs agree whatever their sign or payload. Other values are compared by their bits,
    // because == would take -0 for 0: as floats these are 80000000 and 00000000 in hexadecimal.
    const bool sameValue = (std::isnan(a.value) && std::isnan(b.value)) ||
                           std::bit_cast<Bits>(a.value) == std::bit_cast<Bits>(b.value);
    if (a.used == b.used && a.error == b.error && sameValue) {
        return "";
    }
    return "\"" + text + "\": ours read " + std::to_string(a.used) + " chars, error " +
           std::to_string(static_cast<int>(a.error)) + ", value " + std::to_string(a.value) +
           "; the standard's read " + std::to_string(b.used) + ", error " +
           std::to_string(static_cast<int>(b.error)) + ", value " + std::to_string(b.value);
}

void expectSame(const std::string& text) {
    // Both types are tried since their limits differ: 1e39 is too large for a float and an
    // ordinary double.
    EXPECT_EQ(difference(text, ours<float>(text), standard<float>(text)), "");
    EXPECT_EQ(difference(text, ours<double>(text), standard<double>(text)), "");
}

TEST(LibcxxCompat, ReadsWhatTheStandardReads) {
    // The long fractions surround 1 + 2^-24, halfway between 1 and the next float: the exact half
    // goes to the even 1, the text just below it also gives 1, and the one just above gives 1 +
    // 2^-23. Likewise 7e-46 is just under half the smallest subnormal float and 7.1e-46 just over.
    const std::vector<std::string> texts = {
        "1", "0", " 1", "+1", "-1", "1.0", "1.", ".5", ".", "-", "-.", "1e0", "2e0", "1e", "1e+",
        "1e-2x", "1E5", "3.25 rest", "0001", "-0", "mono", "inf", "-inf", "INFINITY", "infinit",
        "nan", "NaN", "nan(1)", "1e39", "-1e39", "1e309", "1e-39", "1e-46", "1e-400", "0x10", "1,5",
        "", "340282346638528859811704183484516925440", "1.17549435e-38",
        "99999999999999999999999999999999999999999999",
        // Halfway cases and the edges of the subnormals
        "1.00000005960464477539062499", "1.000000059604644775390625",
        "1.00000005960464477539062501", "1.4e-45", "7e-46", "7.1e-46", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "4.9e-324", "1.7976931348623157e308", "1.7976931348623159e308",
        "3.4028235677973366e38", "0.000e-999", "0e999"};
    for (const std::string& text : texts) {
        expectSame(text);
    }
}

TEST(LibcxxCompat, ReadsGeneratedTextsAsTheStandardDoes) {
    // Texts of the characters numbers are made of, in any order, up to 12 long.
    const std::string alphabet = "0123456789.-+eEinfaINFA x";
    // The fixed seed repeats the same texts from run to run with one standard library; how a
    // distribution turns the engine's numbers into picks is left to the library.
    std::mt19937 random(20261221);
    // Both bounds are inclusive, so empty texts occur, and the pick below has to stop at size() -
    // 1.
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int differences = 0;
    for (int k = 0; k < 20000 && differences < 10; ++k) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const std::string f = difference(text, ours<float>(text), standard<float>(text));
        const std::string d = difference(text, ours<double>(text), standard<double>(text));
        EXPECT_EQ(f, "");
        EXPECT_EQ(d, "");
        // A text adds at most 1, even when float and double both differ. At ten the loop ends,
        // which keeps a broken reader from flooding the log.
        differences += !f.empty() || !d.empty();
    }
}

// Every kind of float and double, written out in full, nearly in full and in few digits.
TEST(LibcxxCompat, ReadsPrintedNumbersAsTheStandardDoes) {
    std::mt19937_64 random(20270104);
    int differences = 0;
    for (int k = 0; k < 20000 && differences < 10; ++k) {
        const std::uint64_t bits = random();
        // Random bits, unlike a random value in a range, spread over all exponents and can also
        // give subnormals, infinities and NaNs.
        const double asDouble = std::bit_cast<double>(bits);
        const float asFloat = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        for (const double value : {asDouble, static_cast<double>(asFloat)}) {
            for (const char* format : {"%.17g", "%.9g", "%.3e", "%.40e", "%.60f"}) {
                // The longest text is a large negative double in %.60f: the sign, 309 digits, the
                // point and 60 decimals make 371 characters, and the terminator one more.
                char text[512];
                std::snprintf(text, sizeof text, format, value);
                const std::string f = difference(text, ours<float>(text), standard<float>(text));
                const std::string d = difference(text, ours<double>(text), standard<double>(text));
                EXPECT_EQ(f, "");
                EXPECT_EQ(d, "");
                differences += !f.empty() || !d.empty();
            }
        }
    }
}

} // namespace
