#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace missiongen {

// How deep blocks may nest. Written missions nest a few levels (groups in groups); the
// limit keeps every walk over the tree, and its release, within a small stack.
inline constexpr std::size_t max_block_depth = 200;

// The line grammar of a mission text, taken one line at a time: what each line is, or why
// the text is no mission. The reader of whole texts and the check, which reads a large
// mission piece by piece, share it. A brace that closes no block, a block never closed, a
// type word without its "{", blocks nested deeper than max_block_depth and a line that is
// none of type word, brace, field, row, comment or blank are faults, said as
// "<source>:<line>: ...".
class MissionGrammar {
 public:
  enum class Line { blank, comment, type_word, open, close, field, fault };

  explicit MissionGrammar(std::string_view source) : source_(source) {}

  // `line` without its line end and its blanks around; `number` counted from 1. On open,
  // the type word and its line are type() and type_line() until the next line.
  Line take(std::string_view line, std::size_t number);
  // After the last line: false, with the fault, when a type word or a block is left open.
  [[nodiscard]] bool finish();

  [[nodiscard]] const std::string& fault() const { return fault_; }
  [[nodiscard]] std::string_view type() const { return pending_type_; }
  [[nodiscard]] std::size_t type_line() const { return pending_line_; }
  // The blocks open after the last line taken.
  [[nodiscard]] std::size_t depth() const { return depth_; }

 private:
  Line failed(std::size_t line, const std::string& what);

  std::string source_;
  std::string fault_;
  // The type word waiting for its "{" (kept through the "{" line), and its line; 0 when none waits.
  std::string pending_type_;
  std::size_t pending_line_ = 0;
  bool pending_ = false;
  struct Open {
    std::string type;
    std::size_t line = 0;
  };
  std::vector<Open> open_;  // the first depth_ entries; their strings are reused
  std::size_t depth_ = 0;
};

// A line as the grammar takes it: without its line end (a CR before the LF) and its
// blanks around.
[[nodiscard]] inline std::string_view mission_line(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return trimmed(raw);
}

// A type word: letters, digits and underscores, not starting with a digit.
[[nodiscard]] bool is_type_word(std::string_view text);

}  // namespace missiongen
