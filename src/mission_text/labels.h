#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// The labels text with the text of label `number` replaced by `new_text` (one line).
// Only a label that starts a line after a line end is found, so the label on the first
// line is never rewritten; an absent label leaves the text unchanged.
[[nodiscard]] std::string rewrite_label(std::string_view labels, std::string_view number, std::string_view new_text);

// The labels text with every occurrence of `placeholder` replaced by `value`, left to
// right; text inserted by the fill is not searched again.
[[nodiscard]] std::string fill_placeholder(std::string_view labels, std::string_view placeholder,
                                           std::string_view value);

// "Index = " followed by the object number of the block in `group` that carries, as its
// LCName, the number of the label whose text begins with `caption`. The key is meant for
// set_coords. A caption absent from the labels, one that no label number precedes, a
// label number no "LCName = " in the group carries, or no Index field before that
// LCName stops the run with a message naming the caption.
[[nodiscard]] std::string find_icon_index(std::string_view labels, std::string_view group, std::string_view caption);

}  // namespace missiongen
