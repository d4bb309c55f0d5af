#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/read_result.h"

namespace missiongen {

// One line of a labels text: its text after the first ":" and the line it stands on.
struct LabelLine {
  std::string text;
  std::size_t line = 0;  // counted from 1
};

// A label number given a second time: the simulator shows one of the two texts, so the
// table keeps the first and remembers the repeat for the check.
struct RepeatedLabel {
  long long number = 0;
  LabelLine first;
  LabelLine repeat;
};

// The labels of a mission by number. Where a number occurs twice, the first line counts.
struct LabelTable {
  std::map<long long, LabelLine> lines;
  std::vector<RepeatedLabel> repeats;  // in the order of the repeating lines

  // The label's text, or nullptr when the table has no line for `number`.
  [[nodiscard]] const std::string* find(long long number) const;
};

// Reads a labels text as decoded from the labels file ("number:text" per line, LF or
// CR LF ends). Blank lines are skipped; a line that does not start with a number and ":"
// stops, naming `source` and the line.
[[nodiscard]] LabelTable read_label_table(std::string_view text, std::string_view source);
// read_label_table with a line that does not read as a result: its fault is the message
// read_label_table stops with.
[[nodiscard]] ReadResult<LabelTable> read_label_table_or_fault(std::string_view text, std::string_view source);

}  // namespace missiongen
