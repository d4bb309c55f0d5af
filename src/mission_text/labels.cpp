#include "mission_text/labels.h"

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::string rewrite_label(std::string_view labels, std::string_view number, std::string_view new_text) {
  // The line end in front anchors the number at a line start, the colon ends it.
  std::string marker = "\n";
  marker += number;
  marker += ':';
  return replace_substr(labels, marker, "\n", new_text);
}

std::string fill_placeholder(std::string_view labels, std::string_view placeholder, std::string_view value) {
  return replace_all(labels, placeholder, value);
}

std::string find_icon_index(std::string_view labels, std::string_view group, std::string_view caption) {
  const auto at = labels.find(caption);
  if (at == not_found) {
    throw GenerationError("caption " + quoted(caption) + " not found in the labels");
  }
  const auto line_end = at == 0 ? not_found : labels.rfind('\n', at - 1);
  const auto line_start = line_end == not_found ? 0 : line_end + 1;
  // The character before the caption is the label's colon. A caption at the start of its
  // line leaves the number empty, and the search below then takes the first "LCName = ".
  const auto number = at > line_start ? labels.substr(line_start, at - 1 - line_start) : std::string_view();

  const std::string lcname_key = "LCName = " + std::string(number);
  const auto lcname = group.find(lcname_key);
  if (lcname == not_found) {
    throw GenerationError("no block carries " + quoted(lcname_key) + ", the label of caption " + quoted(caption));
  }
  // A block's Index field comes before its LCName: take the last one ending before it.
  constexpr std::string_view index_key = "Index = ";
  const auto index = lcname < index_key.size() ? not_found : group.rfind(index_key, lcname - index_key.size());
  if (index == not_found) {
    throw GenerationError("no Index field before " + quoted(lcname_key) + " of caption " + quoted(caption));
  }
  return std::string(index_key) + find_substr(group, index_key, ";", index);
}

}  // namespace missiongen
