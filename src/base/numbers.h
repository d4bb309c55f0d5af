#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace missiongen {

// Fixed-point text with `decimals` digits after the point, rounded to nearest
// (-0.0001 with 3 decimals is "-0.000").
[[nodiscard]] std::string format_fixed(double value, int decimals);
[[nodiscard]] inline std::string format_fixed3(double value) { return format_fixed(value, 3); }

// The message of a text that does not read as a number or an integer, naming `what`:
// "XPos: "12a" is not a number".
[[nodiscard]] std::string not_a_number_text(std::string_view text, std::string_view what);
[[nodiscard]] std::string not_an_integer_text(std::string_view text, std::string_view what);

// Reads a decimal number; blanks around it are allowed. Anything else, and values that
// are not finite, stop the run with a message naming `what` and the text.
[[nodiscard]] double parse_double(std::string_view text, std::string_view what);
// The number `text` holds, or nothing where parse_double would stop.
[[nodiscard]] std::optional<double> read_double(std::string_view text);
// parse_double with its `what` made by `describe()` only for a text that does not read: for
// hot paths whose message takes lookups to build.
template <class Describe>
[[nodiscard]] double parse_double_described(std::string_view text, Describe&& describe) {
  if (const std::optional<double> value = read_double(text)) return *value;
  return parse_double(text, describe());
}

// Reads a decimal integer with an optional sign; blanks around it are allowed.
[[nodiscard]] long long parse_int(std::string_view text, std::string_view what);
// The integer `text` holds, or nothing where parse_int would stop.
[[nodiscard]] std::optional<long long> read_int(std::string_view text);
// parse_int with its `what` made by `describe()` only for a text that does not read.
template <class Describe>
[[nodiscard]] long long parse_int_described(std::string_view text, Describe&& describe) {
  if (const std::optional<long long> value = read_int(text)) return *value;
  return parse_int(text, describe());
}

// `value` cut towards zero; a value beyond the integers stops the run, naming `what`.
[[nodiscard]] long long truncate_to_integer(double value, std::string_view what);

}  // namespace missiongen

