/*
 * Converts between numbers and text and does the plain substring counting, replacing and erasing.
 * Both parsers trim blanks, drop one plus sign and then demand that from_chars uses up the whole
 * rest; a failure ends in not_a_number, which quotes the untrimmed text. The substring functions
 * go left to right and resume behind the last match, which is why each of them handles an empty
 * search text before its loop.
 */
#include "mission_text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "run/generation_error.h"

namespace missiongen {
namespace {

// Text made up of blanks alone gives an empty view, which both parsers reject.
std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

[[noreturn]] void not_a_number(std::string_view text, std::string_view what, std::string_view kind) {
  throw GenerationError(std::string(what) + ": " + quoted(text) + " is not " + std::string(kind));
}

}  // namespace

std::string format_fixed(double value, int decimals) {
  // The C++ library's own exact rounding rather than the C library's printf, whose ties
  // (a value exactly halfway, such as 0.0625 to three decimals) differ between systems.
  char buffer[64];
  // to_chars reports an error instead of writing past the buffer. With three decimals 1e70 would
  // need 75 characters (71 digits, the point and 3 decimals), more than the 64 there are, so it
  // throws.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) throw GenerationError("number too large to write: " + std::to_string(value));
  return std::string(buffer, end);
}

double parse_double(std::string_view text, std::string_view what) {
  std::string_view digits = trim_blanks(text);
  // from_chars accepts a leading minus but no plus. One plus is dropped here, so "+5" reads as 5
  // while "++5" still fails.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end must be compared to
  // reject "12abc". It also accepts "inf" and "nan", which isfinite turns away.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    not_a_number(text, what, "a number");
  }
  return value;
}

long long parse_int(std::string_view text, std::string_view what) {
  std::string_view digits = trim_blanks(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Reading "3.0" stops at the point, so it is no integer here; a value beyond long long sets the
  // error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    not_a_number(text, what, "an integer");
  }
  return value;
}

long long truncate_to_integer(double value, std::string_view what) {
  const double cut = std::trunc(value);
  // 2^63 is exact in a double; every double below it in magnitude fits a long long.
  if (!std::isfinite(cut) || cut >= 9223372036854775808.0 || cut < -9223372036854775808.0) {
    // Thrown before the cast, since casting a double out of range is undefined. The lower limit
    // itself, -2^63, fits and passes.
    throw GenerationError(std::string(what) + ": the value is too large for an integer");
  }
  return static_cast<long long>(cut);
}

std::size_t count_occurrences(std::string_view text, std::string_view needle) {
  // An empty needle counts once before each character and once at the end, so "abc" gives 4; in
  // the loop it would match at the same place for ever.
  if (needle.empty()) return text.size() + 1;
  std::size_t count = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, copied)) {
    result.append(text, copied, at - copied);
    result.append(to);
    copied = at + from.size();
  }
  result.append(text, copied);
  return result;
}

void erase_all(std::string& text, std::string_view what) {
  if (what.empty()) return;
  auto next = text.find(what);
  if (next == std::string::npos) return;
  // What is kept moves down behind the read position, so the text is walked once.
  std::size_t write = next;
  while (next != std::string::npos) {
    const std::size_t read = next + what.size();
    // The next match marks where the kept stretch ends. Erasing "--" from "a--b--c" moves "b" to
    // offset 1 and "c" to offset 2, and the final resize leaves "abc".
    next = text.find(what, read);
    const std::size_t end = next == std::string::npos ? text.size() : next;
    // Source and destination can overlap when the stretch is longer than the gap, which memmove
    // allows and memcpy does not.
    std::memmove(text.data() + write, text.data() + read, end - read);
    write += end - read;
  }
  text.resize(write);
}

std::string QuoteText::operator()(std::string_view text) const {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

}  // namespace missiongen
