#include "app/Helper.h"

#include <charconv>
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
    const size_t n = rest.size();
    // While scanning, gather the mantissa of short decimals (the usual case):
    // at most seven significant digits and a power of ten up to 1e10 are
    // both exact in a float, so one float division then gives the correctly
    // rounded value, the one the general conversion below would find.
    uint32_t mantissa = 0;
    int significant = 0;
    int fractionDigits = 0;  // up to the last non-zero one
    int pendingZeros = 0;    // zeros after the point not yet taken
    bool fast = true;
    auto take = [&](uint32_t d) {
        if (mantissa == 0 && d == 0) return;
        if (++significant > 7) fast = false;
        mantissa = mantissa * 10 + d;
    };
    size_t i = 0;
    size_t digits = 0;
    for (; i < n && isDigit(rest[i]); ++i, ++digits)
        if (fast) take(static_cast<uint32_t>(rest[i] - '0'));
    if (i < n && rest[i] == '.') {
        ++i;
        for (int position = 1; i < n && isDigit(rest[i]); ++i, ++digits, ++position) {
            if (!fast) continue;
            if (rest[i] == '0') {
                ++pendingZeros;
                continue;
            }
            for (; pendingZeros > 0 && fast; --pendingZeros) take(0);
            take(static_cast<uint32_t>(rest[i] - '0'));
            fractionDigits = position;
        }
    }
    if (digits == 0) return defaultValue;
    // A stream takes the exponent mark and its sign before it knows whether
    // digits follow; without digits the whole extraction fails.
    if (i < n && (rest[i] == 'e' || rest[i] == 'E')) {
        fast = false;
        ++i;
        if (i < n && (rest[i] == '+' || rest[i] == '-')) ++i;
        const size_t exponentStart = i;
        while (i < n && isDigit(rest[i])) ++i;
        if (i == exponentStart) return defaultValue;
    }
    if (fast && fractionDigits <= 10) {
        static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        const float value = static_cast<float>(mantissa) / kPow10[fractionDigits];
        return negative ? -value : value;
    }
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + i, value, std::chars_format::general);
    if (ec != std::errc() || ptr != rest.data() + i) return defaultValue;
    return negative ? -value : value;
}

bool Helper::isAvailableInternet() {
    bool found = false;
    const bool available =
        engine::JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found);
    return found ? available : true;
}
