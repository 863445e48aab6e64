/*
 * Draws 128 random bits, fixes the version and variant bits and writes the result as hexadecimal
 * text.
 */
#include "analytics/Guid.h"

#include <cstdint>
#include <random>

std::string Guid::NewGuid() {
    static std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    uint64_t hi = gen(), lo = gen();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        uint64_t word = i < 16 ? hi : lo;
        // The highest digit comes first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again
        // at 60 in lo.
        int shift = 60 - 4 * (i % 16);
        out += hex[(word >> shift) & 15];
    }
    return out;
}
