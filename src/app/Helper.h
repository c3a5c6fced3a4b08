#pragma once

#include <string_view>

class Helper {
public:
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
};

template <>
int Helper::getValFromString<int>(std::string_view text, int defaultValue);
template <>
float Helper::getValFromString<float>(std::string_view text, float defaultValue);
