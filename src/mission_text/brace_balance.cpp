#include "mission_text/brace_balance.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace missiongen {
namespace {

struct Brace {
  std::size_t line;
  std::size_t indent;  // characters before the brace on its line
};

std::string unclosed(std::size_t line) { return "the \"{\" on line " + std::to_string(line) + " is never closed"; }
std::string extra(std::size_t line) { return "the \"}\" on line " + std::to_string(line) + " closes no \"{\""; }
std::string quoted_brace(char brace, std::size_t line) {
  return std::string("the \"") + brace + "\" on line " + std::to_string(line) +
         " stands inside a quoted value, where it still counts as a brace; take it out of the value";
}

}  // namespace

std::string brace_fault(std::string_view text) {
  std::vector<Brace> open;
  std::optional<Brace> first_extra;
  std::optional<std::pair<Brace, Brace>> first_mismatch;  // opening, closing
  // The first brace between two double quotes of its line: a value such as Desc = "a { b"
  // that the count takes for a brace of the text.
  std::optional<std::pair<char, std::size_t>> first_quoted;
  bool in_quotes = false;
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if ((c == '{' || c == '}') && in_quotes && !first_quoted) {
      // Quoted only if the value's quote closes on the same line.
      const std::size_t line_end = text.find('\n', at);
      if (text.substr(at, line_end == std::string_view::npos ? std::string_view::npos : line_end - at).find('"') !=
          std::string_view::npos) {
        first_quoted.emplace(c, line);
      }
    }
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (c == '\n') {
      ++line;
      line_start = at + 1;
      in_quotes = false;
    } else if (c == '{') {
      open.push_back({line, at - line_start});
    } else if (c == '}') {
      const Brace closing{line, at - line_start};
      if (open.empty()) {
        if (!first_extra) first_extra = closing;
        continue;
      }
      if (!first_mismatch && open.back().indent != closing.indent) first_mismatch.emplace(open.back(), closing);
      open.pop_back();
    }
  }
  if (open.empty() && !first_extra) return {};
  if (first_quoted) return quoted_brace(first_quoted->first, first_quoted->second);
  if (!open.empty()) return unclosed(first_mismatch ? first_mismatch->first.line : open.front().line);
  if (first_extra) return extra(first_mismatch ? first_mismatch->second.line : first_extra->line);
  return {};
}

}  // namespace missiongen
