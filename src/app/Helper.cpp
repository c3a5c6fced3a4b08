#include "app/Helper.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "engine/platform/JavaBridge.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space; returns the sign-stripped start and whether a
// minus sign was seen. from_chars takes neither white space nor '+'.
std::string_view skipSpaceAndSign(std::string_view text, bool& negative) {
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
    size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[digits])) ++digits;
    if (digits == 0) return defaultValue;
    // Parse as a wider magnitude so that the most negative int still fits.
    long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + digits, magnitude);
    (void)ptr;
    if (ec != std::errc()) return defaultValue;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

template <>
float Helper::getValFromString<float>(std::string_view text, float defaultValue) {
    bool negative = false;
    std::string_view rest = skipSpaceAndSign(text, negative);
    size_t i = 0;
    size_t mantissaDigits = 0;
    while (i < rest.size() && isDigit(rest[i])) ++i, ++mantissaDigits;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && isDigit(rest[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return defaultValue;
    // A stream takes the exponent mark and its sign before it knows whether
    // digits follow; without digits the whole extraction fails.
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        ++i;
        if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < rest.size() && isDigit(rest[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return defaultValue;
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
