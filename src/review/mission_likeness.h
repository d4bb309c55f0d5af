#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "review/text_lines.h"

namespace missiongen {

// Why bytes are no mission text at all (a labels file, a binary file, a text without
// blocks), or nothing when they may be one: a mission with faults is still a mission.
// Given every piece of the bytes and then each of their lines.
class MissionLikeness {
 public:
  void take(std::string_view piece);
  void take_line(std::string_view raw);
  [[nodiscard]] std::optional<std::string> not_a_mission(std::string_view name) const;

 private:
  std::string head_;  // the first bytes
  bool empty_ = true;
  bool nul_ = false;
  bool brace_line_ = false;  // a line that is "{" alone, blanks aside
};

// not_a_mission over bytes held whole. The check and the picture say the same.
[[nodiscard]] std::optional<std::string> not_a_mission(std::string_view bytes, std::string_view name);

// For a text cut in the middle of a line inside a block (its last byte is no line end):
// where, and which block is left open there (the innermost, with the line its keyword
// stands on). Blocks are told by braces alone on their lines, each opening the block of
// the line before it. Nothing for a text that ends with a line end or outside any block.
class CutLine {
 public:
  explicit CutLine(std::string_view name) : name_(name) {}
  void take(std::string_view piece);
  [[nodiscard]] std::optional<std::string> finish();

 private:
  void take_line(std::string_view raw, std::size_t number);

  std::string name_;
  LineSplitter lines_;
  bool ends_with_line_end_ = false;
  std::size_t line_count_ = 0;
  struct Open {
    std::string type;
    std::size_t line = 0;
  };
  std::vector<Open> open_;  // the first depth_ entries; their strings are reused
  std::size_t depth_ = 0;
  std::string previous_;  // the last line that is not blank, and its number
  std::size_t previous_line_ = 0;
};

}  // namespace missiongen
