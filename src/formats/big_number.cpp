/*
 * Holds a number as base-2^32 digits, lowest first, and works on them by schoolbook arithmetic,
 * passing a carry, borrow or remainder from limb to limb. Zero is an empty list, and compare and
 * bits count on a non-zero top limb, so subtract and divideBy strip zeros there. decimal peels
 * digits off a copy with divideBy.
 */
#include "formats/big_number.hpp"

#include <algorithm>

namespace vantaborne {

BigNumber::BigNumber(std::uint32_t value) {
    if (value != 0) {
        limbs_.push_back(value);
    }
}

void BigNumber::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) x 2^32, below
        // 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
}

void BigNumber::shiftLeft(int bits) {
    if (limbs_.empty() || bits <= 0) {
        return;
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int rest = bits % 32;
    // Whole limbs are already moved; a rest of 0 must skip the loop, since shifting a 32-bit value
    // by 32 is undefined.
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
}

int BigNumber::bits() const {
    if (limbs_.empty()) {
        return 0;
    }
    // Limbs {0, 1} give 64 - 31 = 33; the builtin is undefined for a zero limb.
    return static_cast<int>(limbs_.size() * 32) - __builtin_clz(limbs_.back());
}

int compare(const BigNumber& a, const BigNumber& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t k = a.limbs_.size(); k-- > 0;) {
        if (a.limbs_[k] != b.limbs_[k]) {
            return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
        }
    }
    return 0;
}

void BigNumber::subtract(const BigNumber& other) {
    std::int64_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
        std::int64_t difference =
            std::int64_t{limbs_[k]} - borrow - (k < other.limbs_.size() ? other.limbs_[k] : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 leaves 0xFFFFFFFF.
        limbs_[k] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

std::uint32_t BigNumber::divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t k = limbs_.size(); k-- > 0;) {
        const std::uint64_t part = (remainder << 32) | limbs_[k];
        // The remainder stays below the divisor, so this quotient fits 32 bits.
        limbs_[k] = static_cast<std::uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
    return static_cast<std::uint32_t>(remainder);
}

std::string BigNumber::decimal() const {
    BigNumber rest = *this;
    std::string digits;
    do {
        // Nine digits at a time, the most a limb holds in full, zeros included: 5000000000 gives
        // "000000000", then "000000005" in front.
        std::uint32_t part = rest.divideBy(1'000'000'000);
        for (int k = 0; k < 9; ++k) {
            digits.insert(digits.begin(), static_cast<char>('0' + part % 10));
            part /= 10;
        }
    } while (!rest.isZero());
    // Drops the padding but keeps the last digit, so zero yields "0".
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return digits.substr(first);
}

} // namespace vantaborne
