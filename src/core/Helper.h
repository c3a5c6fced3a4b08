#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

class Helper {
public:
    // A layout of the pack, built. One that cannot be loaded is content the
    // game cannot run without, as a broken data file: the application stops
    // with the loader's message (file, node, attribute) and a non-zero exit,
    // and nullptr comes back for the frame that is still running.
    static std::shared_ptr<engine::Node> loadLayoutOrStop(const std::string& path);

    // The number at the start of `text`, read the way a formatted stream
    // extraction reads it: leading white space skipped, the longest numeric
    // prefix taken, whatever follows ignored. `defaultValue` when no number
    // can be read there (no digits, a bare sign, an exponent without digits,
    // a value out of the type's range). Provided for int and float.
    template <typename T>
    static T getValFromString(std::string_view text, T defaultValue);

    // The Java shell's "isInternetAvailable"; true when the shell cannot be
    // asked (no such method on this platform).
    static bool isAvailableInternet();

private:
    // The complete readers. The inline forms below settle the texts content
    // files are made of (plain digits, short decimals) on the spot and hand
    // everything else here; both give the same result for every text.
    static int readInt(std::string_view text, int defaultValue);
    static float readFloat(std::string_view text, float defaultValue);
    static unsigned digitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }
};

template <>
inline int Helper::getValFromString<int>(std::string_view text, int defaultValue) {
    // Up to nine characters starting with a digit: at most nine digits,
    // which cannot overflow.
    const char* const p = text.data();
    const size_t n = text.size();
    if (n != 0 && n <= 9 && digitOf(p[0]) < 10) {
        unsigned value = 0;
        for (size_t i = 0; i < n; ++i) {
            const unsigned d = digitOf(p[i]);
            if (d >= 10) break;
            value = value * 10 + d;
        }
        return static_cast<int>(value);
    }
    return readInt(text, defaultValue);
}

// Forced inline: at the loaders' call sites a call costs about as much as
// reading a short decimal.
template <>
[[gnu::always_inline]] inline float Helper::getValFromString<float>(std::string_view text, float defaultValue) {
    // An optional minus, digits with at most one point, up to fifteen digits
    // in all and no exponent: the digits as one integer are below 2^53 and
    // the power of ten at most 1e15, both exact in a double, so one double
    // division gives the correctly rounded double. Rounding that to a float
    // gives the correctly rounded float too, unless the double landed exactly
    // half-way between two floats (it may have been rounded there); then, as
    // for every other text, the complete reader decides.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* const first = p;
    uint64_t mantissa = 0;
    for (unsigned d; p < end && (d = digitOf(*p)) < 10; ++p) mantissa = mantissa * 10 + d;
    size_t digits = static_cast<size_t>(p - first);
    size_t fractionDigits = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned d; p < end && (d = digitOf(*p)) < 10; ++p) mantissa = mantissa * 10 + d;
        fractionDigits = static_cast<size_t>(p - fraction);
        digits += fractionDigits;
    }
    if (digits != 0 && digits <= 15 && (p == end || (*p != 'e' && *p != 'E'))) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double exact = static_cast<double>(mantissa) / kPow10[fractionDigits];
        // A double has 29 more mantissa bits than a float; half-way means
        // those read 1 followed by zeros.
        constexpr uint64_t kLowBits = (uint64_t{1} << 29) - 1;
        // (memcpy rather than std::bit_cast, which not every library we
        // build with has; compilers make the same single move of both.)
        uint64_t bits = 0;
        std::memcpy(&bits, &exact, sizeof bits);
        if ((bits & kLowBits) != (uint64_t{1} << 28)) {
            const float value = static_cast<float>(exact);
            return negative ? -value : value;
        }
    }
    return readFloat(text, defaultValue);
}
