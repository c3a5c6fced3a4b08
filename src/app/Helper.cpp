#include "app/Helper.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/platform/JavaBridge.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space; returns the sign-stripped start and whether a
// minus sign was seen. from_chars takes neither white space nor '+'.
inline std::string_view skipSpaceAndSign(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return text.substr(i);
}

}  // namespace

template <>
int Helper::getValFromString<int>(std::string_view text, int defaultValue) {
    bool negative = false;
    std::string_view rest = skipSpaceAndSign(text, negative);
    // Accumulate in a wider type so that the most negative int still fits;
    // past that the value is out of range whatever digits follow.
    constexpr long long kLimit = 1LL + std::numeric_limits<int>::max();
    long long magnitude = 0;
    size_t digits = 0;
    for (; digits < rest.size() && isDigit(rest[digits]); ++digits) {
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (rest[digits] - '0');
    }
    if (digits == 0) return defaultValue;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

template <>
float Helper::getValFromString<float>(std::string_view text, float defaultValue) {
    bool negative = false;
    const std::string_view rest = skipSpaceAndSign(text, negative);
    const char* const begin = rest.data();
    const char* const end = begin + rest.size();
    // While scanning, gather the digits as one integer. Short decimals (the
    // usual case) end up with a mantissa below 2^24 and a power of ten up to
    // 1e10, both exact in a float, so one float division gives the correctly
    // rounded value: the one the general conversion below would find.
    uint64_t mantissa = 0;
    int taken = 0;  // digits in the mantissa, leading zeros excluded
    int fractionDigits = 0;
    const char* p = begin;
    for (; p < end && isDigit(*p); ++p) {
        if (mantissa != 0 || *p != '0') ++taken;
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
    size_t digits = static_cast<size_t>(p - begin);
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        for (; p < end && isDigit(*p); ++p) {
            if (mantissa != 0 || *p != '0') ++taken;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        }
        fractionDigits = static_cast<int>(p - fraction);
        digits += static_cast<size_t>(p - fraction);
    }
    if (digits == 0) return defaultValue;
    bool fast = taken <= 19;  // the integer did not wrap
    // A stream takes the exponent mark and its sign before it knows whether
    // digits follow; without digits the whole extraction fails.
    if (p < end && (*p == 'e' || *p == 'E')) {
        fast = false;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponent = p;
        while (p < end && isDigit(*p)) ++p;
        if (p == exponent) return defaultValue;
    }
    if (fast) {
        while (fractionDigits > 0 && mantissa % 10 == 0) mantissa /= 10, --fractionDigits;
        if (mantissa <= (1u << 24) && fractionDigits <= 10) {
            static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
            const float value = static_cast<float>(mantissa) / kPow10[fractionDigits];
            return negative ? -value : value;
        }
    }
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(begin, p, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // A stream fails on a value too large for a float but reads one too
        // small as zero (or the nearest denormal); from_chars reports both
        // alike, so ask the C library, which tells them apart.
        const std::string copy(begin, p);
        const float c = std::strtof(copy.c_str(), nullptr);
        if (std::isinf(c)) return defaultValue;
        return negative ? -c : c;
    }
    if (ec != std::errc() || ptr != p) return defaultValue;
    return negative ? -value : value;
}

bool Helper::isAvailableInternet() {
    bool found = false;
    const bool available =
        engine::JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found);
    return found ? available : true;
}
