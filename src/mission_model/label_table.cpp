/*
 * Parses a labels text in one pass into a map by number and looks texts up in it. The parse ends
 * at the first bad line, which read_label_table turns into a stop.
 */
#include "mission_model/label_table.h"

#include <charconv>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

// The pointer leads into the map: it stays valid as other labels are added, but not beyond the
// table's life.
const std::string* LabelTable::find(long long number) const {
  const auto found = lines.find(number);
  return found == lines.end() ? nullptr : &found->second.text;
}

LabelTable read_label_table(std::string_view text, std::string_view source) {
  return value_or_stop(read_label_table_or_fault(text, source));
}

ReadResult<LabelTable> read_label_table_or_fault(std::string_view text, std::string_view source) {
  LabelTable table;
  std::size_t line_number = 0;
  // Running up to and including text.size() gives one empty last line after a final newline, which
  // is skipped below.
  for (std::size_t at = 0; at <= text.size();) {
    const auto newline = text.find('\n', at);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    long long number = -1;
    const auto [number_end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    // from_chars takes no leading blank or plus sign, so " 12:a" is refused, as is a number too
    // large for long long. The end is tested before number_end is read, for a line such as "12".
    if (error != std::errc() || number < 0 || number_end == line.data() + line.size() || *number_end != ':') {
      return ReadResult<LabelTable>::failed(std::string(source) + ":" + std::to_string(line_number) + ": " + quoted(line) +
                            " is not a label line \"number:text\"");
    }
    const auto text_start = static_cast<std::size_t>(number_end - line.data()) + 1;
    LabelLine label{std::string(line.substr(text_start)), line_number};
    const auto [first, inserted] = table.lines.try_emplace(number, label);
    if (!inserted) table.repeats.push_back({number, first->second, std::move(label)});
  }
  return {std::move(table), {}};
}

}  // namespace missiongen
