#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace missiongen {

// Finds one needle in mission texts at the speed of a byte scan. The scan runs for the
// needle's byte that is rarest in mission text, so a needle such as " Index = " does not
// stop at every blank.
class TextSearch {
 public:
  explicit TextSearch(std::string_view needle);
  // The first occurrence at or after `from`, or npos. An empty needle is found at `from`.
  [[nodiscard]] std::size_t find(std::string_view text, std::size_t from = 0) const;
  // Where in the needle the byte lies that the scan runs for.
  [[nodiscard]] std::size_t anchor() const { return anchor_; }

 private:
  std::string_view needle_;
  std::size_t anchor_ = 0;
};

// Letters A to Z made a to z; every other byte (UTF-8 sequences too) kept. The settings'
// keys, the mission's names and paths compare so.
[[nodiscard]] constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
[[nodiscard]] std::string ascii_lowered(std::string_view text);
// Whether the two texts differ at most in the case of the letters A to Z.
[[nodiscard]] bool equal_ignoring_case(std::string_view a, std::string_view b);

// The text without the blanks and tabs at its ends: a line of a mission or template. Inline
// and by hand: it runs on every line of missions of millions of lines.
[[nodiscard]] inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
// The text without any of `blanks` at its ends.
[[nodiscard]] std::string_view trimmed(std::string_view text, std::string_view blanks);

// Non-overlapping occurrences of `needle`, scanning left to right.
[[nodiscard]] std::size_t count_occurrences(std::string_view text, std::string_view needle);

// Every non-overlapping occurrence of `from` replaced by `to`, left to right; text
// inserted by the replacement is not searched again.
[[nodiscard]] std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Removes every occurrence of `what` from `text` in place, in one pass.
void erase_all(std::string& text, std::string_view what);

// Empties `text` and gives its memory back. Assigning an empty string would keep the
// buffer: a string moved from a short one keeps its own allocation.
void release(std::string& text);

// A text quoted for messages: "name". An object rather than a function, so that a call
// with a std::string never resolves to std::quoted through argument-dependent lookup.
struct QuoteText {
  [[nodiscard]] std::string operator()(std::string_view text) const;
};
inline constexpr QuoteText quoted{};

}  // namespace missiongen
