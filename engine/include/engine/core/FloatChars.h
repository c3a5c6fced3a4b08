#pragma once

#include <charconv>
#include <system_error>

namespace engine {

// std::from_chars for floating point, on every standard library we build
// with. Some (the browser build's) have only the integer overloads; there the
// C library's strtod reads a copy of the text, held to what from_chars
// accepts: no leading white space, no '+', no hexadecimal, "inf" and "nan"
// in either case, a value out of the type's range reported as
// result_out_of_range with `value` left as it was.
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

namespace detail {
// The strtod path itself, built everywhere so that it is tested against the
// library's own conversion where that exists. Only the general format.
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value);
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace engine
