#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/generation_error.h"
#include "base/text.h"

namespace missiongen {
namespace {

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// By hand: find_first_not_of looks each byte up in the set of blanks with a call of its
// own, and every number of every field of a checked mission comes through here.
std::string_view trim_blanks(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && is_blank(text[first])) ++first;
  while (last > first && is_blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string not_read_text(std::string_view text, std::string_view what, std::string_view kind) {
  return std::string(what) + ": " + quoted(text) + " is not " + std::string(kind);
}

}  // namespace

std::string not_a_number_text(std::string_view text, std::string_view what) {
  return not_read_text(text, what, "a number");
}

std::string not_an_integer_text(std::string_view text, std::string_view what) {
  return not_read_text(text, what, "an integer");
}

std::string format_fixed(double value, int decimals) {
  // The C++ library's own exact rounding rather than the C library's printf, whose ties
  // (a value exactly halfway, such as 0.0625 to three decimals) differ between systems.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // The text must fit the 64 characters of the buffer, sign, point and decimals included; 1e70
  // does not.
  if (error != std::errc()) throw GenerationError("number too large to write: " + std::to_string(value));
  return std::string(buffer, end);
}

std::optional<double> read_double(std::string_view text) {
  std::string_view digits = trim_blanks(text);
  // from_chars takes a leading minus but no plus, so the plus goes first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end test refuses "12abc", where from_chars stops happily after 12. The finite test is
  // needed because from_chars accepts "inf" and "nan".
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double parse_double(std::string_view text, std::string_view what) {
  const std::optional<double> value = read_double(text);
  if (!value) throw GenerationError(not_a_number_text(text, what));
  return *value;
}

std::optional<long long> read_int(std::string_view text) {
  std::string_view digits = trim_blanks(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "1.5" fails here since reading stops at the point; a value beyond long long fails through the
  // error code.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

long long parse_int(std::string_view text, std::string_view what) {
  const std::optional<long long> value = read_int(text);
  if (!value) throw GenerationError(not_an_integer_text(text, what));
  return *value;
}

long long truncate_to_integer(double value, std::string_view what) {
  // -2.7 becomes -2. Infinity and NaN come through trunc unchanged, and casting them would be
  // undefined, so the test below must precede the cast.
  const double cut = std::trunc(value);
  // 2^63 is exact in a double; every double below it in magnitude fits a long long.
  if (!std::isfinite(cut) || cut >= 9223372036854775808.0 || cut < -9223372036854775808.0) {
    throw GenerationError(std::string(what) + ": the value is too large for an integer");
  }
  return static_cast<long long>(cut);
}

}  // namespace missiongen
