#include "core/Helper.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/FloatChars.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Node.h"

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips leading white space; returns the sign-stripped start and whether a
// minus sign was seen. from_chars takes neither white space nor '+'.
inline const char* skipSpaceAndSign(const char* p, const char* end, bool& negative) {
    while (p < end && isSpace(*p)) ++p;
    negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

}  // namespace

int Helper::readInt(std::string_view text, int defaultValue) {
    const char* const end = text.data() + text.size();
    bool negative = false;
    const char* const begin = skipSpaceAndSign(text.data(), end, negative);
    // Accumulate in a wider type so that the most negative int still fits;
    // past that the value is out of range whatever digits follow, so the
    // sum stops growing (and cannot wrap).
    constexpr uint64_t kLimit = 1ULL + std::numeric_limits<int>::max();
    uint64_t magnitude = 0;
    const char* p = begin;
    for (unsigned d; p < end && (d = digitOf(*p)) < 10; ++p) {
        if (magnitude <= kLimit) magnitude = magnitude * 10 + d;
    }
    if (p == begin) return defaultValue;
    if (magnitude > kLimit - (negative ? 0 : 1)) return defaultValue;
    const long long value = static_cast<long long>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

float Helper::readFloat(std::string_view text, float defaultValue) {
    const char* const end = text.data() + text.size();
    bool negative = false;
    const char* const begin = skipSpaceAndSign(text.data(), end, negative);
    // One pass over the digits and at most one decimal point, gathering all
    // digits as one integer.
    uint64_t mantissa = 0;
    const char* point = nullptr;
    const char* p = begin;
    for (; p < end; ++p) {
        const unsigned d = digitOf(*p);
        if (d < 10) {
            mantissa = mantissa * 10 + d;
        } else if (*p == '.' && !point) {
            point = p;
        } else {
            break;
        }
    }
    const int fractionDigits = point ? static_cast<int>(p - point) - 1 : 0;
    const size_t digits = static_cast<size_t>(p - begin) - (point ? 1 : 0);
    if (digits == 0) return defaultValue;
    // Up to 19 digits the integer cannot have wrapped.
    bool fast = digits <= 19;
    // A stream takes the exponent mark and its sign before it knows whether
    // digits follow; without digits the whole extraction fails.
    if (p < end && (*p == 'e' || *p == 'E')) {
        fast = false;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponent = p;
        while (p < end && digitOf(*p) < 10) ++p;
        if (p == exponent) return defaultValue;
    }
    // Decimals of up to 15 digits (the usual case) have a mantissa below
    // 2^53 and a power of ten up to 1e22, both exact in a double, so one
    // double division gives the correctly rounded double. Rounding that to a
    // float gives the correctly rounded float too, unless the double landed
    // exactly half-way between two floats (it may have been rounded there);
    // only then the general conversion below decides. The range keeps the
    // value far from float overflow and from denormals.
    if (fast && mantissa <= (uint64_t{1} << 53) && fractionDigits <= 22) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double exact = static_cast<double>(mantissa) / kPow10[fractionDigits];
        uint64_t bits = 0;
        std::memcpy(&bits, &exact, sizeof bits);
        // A double has 29 more mantissa bits than a float; half-way means
        // those read 1 followed by zeros.
        constexpr uint64_t kLowBits = (uint64_t{1} << 29) - 1;
        if ((bits & kLowBits) != (uint64_t{1} << 28)) {
            const float value = static_cast<float>(exact);
            return negative ? -value : value;
        }
    }
    float value = 0.0f;
    auto [ptr, ec] = engine::fromChars(begin, p, value, std::chars_format::general);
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

std::shared_ptr<engine::Node> Helper::loadLayoutOrStop(const std::string& path) {
    if (auto node = engine::LayoutLoader::createNode(path)) return node;
    // Read once more only to name what is wrong in the message.
    const engine::LayoutResult failed = engine::LayoutLoader::load(path);
    engine::Director::getInstance()->stopWithError(failed.error.empty() ? "the layout '" + path + "' cannot be loaded"
                                                                        : failed.error);
    return nullptr;
}
