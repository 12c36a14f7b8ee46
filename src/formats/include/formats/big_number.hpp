#pragma once
// Unsigned whole numbers of any size, with the few operations that exact decimal conversions
// of floating-point numbers are made of (the game's own formatting of numbers, and the web
// build's reading of them), so that neither needs the C library's, which works in long doubles.
// Out of line (big_number.cpp): the web build's reading inlined them into 2 KB of its code.

#include <cstdint>
#include <string>
#include <vector>

namespace vantaborne {

// An unsigned number of any size, in 32-bit limbs from the lowest.
class BigNumber {
public:
    explicit BigNumber(std::uint32_t value = 0);
    // this = this x factor + addend.
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
    // this = this x 2^bits (nothing for bits <= 0).
    void shiftLeft(int bits);
    // The number's length in bits (0 for zero).
    int bits() const;
    // -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int compare(const BigNumber& a, const BigNumber& b);
    // this -= other, where other <= this.
    void subtract(const BigNumber& other);
    bool isZero() const { return limbs_.empty(); }
    // this /= divisor (not 0); returns the remainder.
    std::uint32_t divideBy(std::uint32_t divisor);
    // The number in decimal digits ("0" for zero).
    std::string decimal() const;

private:
    std::vector<std::uint32_t> limbs_;
};

} // namespace vantaborne
