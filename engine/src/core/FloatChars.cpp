#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithNoCase(const char* p, const char* end, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == end) return false;
        const char c = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p | 0x20) : *p;
        if (c != *word) return false;
    }
    return true;
}

// How much of [first, last) a decimal from_chars would read: an optional
// '-', digits with at most one '.', at least one digit, then an exponent
// only when it has digits; or "inf", "infinity", "nan", "nan(...)".
const char* scanDecimal(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithNoCase(p, last, "infinity")) return p + 8;
    if (startsWithNoCase(p, last, "inf")) return p + 3;
    if (startsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (isDigit(*r) || (*r >= 'a' && *r <= 'z') || (*r >= 'A' && *r <= 'Z') || *r == '_'))
                ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    int digits = 0;
    while (p != last && isDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <typename T>
std::from_chars_result byStrtod(const char* first, const char* last, T& value) {
    const char* end = scanDecimal(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // Only the scanned part is copied: strtod would read on into a
    // hexadecimal prefix ("0x1" is 0 to from_chars) or past `last`.
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T v = [&] {
        if constexpr (sizeof(T) == sizeof(float))
            return std::strtof(text.c_str(), &stop);
        else
            return std::strtod(text.c_str(), &stop);
    }();
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // strtod marks both overflow and underflow with ERANGE, as from_chars
    // does with result_out_of_range; a denormal it returns without ERANGE
    // is kept.
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value) {
    return byStrtod(first, last, value);
}
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value) {
    return byStrtod(first, last, value);
}

}  // namespace detail

// libstdc++ has had the floating-point overloads since GCC 11; libc++ only
// from version 17 (and says so with __cpp_lib_to_chars).
#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
#define ENGINE_HAS_FLOAT_FROM_CHARS 1
#endif

namespace {
template <typename T>
std::from_chars_result libraryOrStrtod(const char* first, const char* last, T& value, std::chars_format format) {
#ifdef ENGINE_HAS_FLOAT_FROM_CHARS
    return std::from_chars(first, last, value, format);
#else
    (void)format;
    return detail::fromCharsByStrtod(first, last, value);
#endif
}
}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return libraryOrStrtod(first, last, value, format);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return libraryOrStrtod(first, last, value, format);
}

}  // namespace engine
