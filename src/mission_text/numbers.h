#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace missiongen {

// Fixed-point text with `decimals` digits after the point, rounded to nearest
// (-0.0001 with 3 decimals is "-0.000").
[[nodiscard]] std::string format_fixed(double value, int decimals);
[[nodiscard]] inline std::string format_fixed3(double value) { return format_fixed(value, 3); }

// Reads a decimal number; blanks around it are allowed. Anything else, and values that
// are not finite, stop the run with a message naming `what` and the text.
[[nodiscard]] double parse_double(std::string_view text, std::string_view what);

// Reads a decimal integer with an optional sign; blanks around it are allowed.
[[nodiscard]] long long parse_int(std::string_view text, std::string_view what);

// `value` cut towards zero; a value beyond the integers stops the run, naming `what`.
[[nodiscard]] long long truncate_to_integer(double value, std::string_view what);

// Non-overlapping occurrences of `needle`, scanning left to right.
[[nodiscard]] std::size_t count_occurrences(std::string_view text, std::string_view needle);

// Every non-overlapping occurrence of `from` replaced by `to`, left to right; text
// inserted by the replacement is not searched again.
[[nodiscard]] std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Removes every occurrence of `what` from `text` in place, in one pass.
void erase_all(std::string& text, std::string_view what);

// A text quoted for messages: "name". An object rather than a function, so that a call
// with a std::string never resolves to std::quoted through argument-dependent lookup.
struct QuoteText {
  [[nodiscard]] std::string operator()(std::string_view text) const;
};
inline constexpr QuoteText quoted{};

}  // namespace missiongen
