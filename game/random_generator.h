// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo {

// The 32-bit linear congruential generator the game draws its random numbers
// from: seed := seed * 134775813 + 1 (mod 2^32), and a number below n is the
// upper half of the 64-bit product of the new seed and n.
class RandomGenerator {
public:
    void Seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t State() const { return seed_; }

    std::int32_t Below(std::int32_t n)
    {
        seed_ = seed_ * 134775813u + 1u;
        if (n <= 0)
            return 0;
        return static_cast<std::int32_t>((std::uint64_t{seed_} * static_cast<std::uint32_t>(n)) >> 32);
    }

private:
    std::uint32_t seed_ = 0;
};

}  // namespace tamblo
