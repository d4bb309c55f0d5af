#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// Where the braces of a text fail to balance, for messages: "the \"{\" on line 12 is never
// closed" or "the \"}\" on line 40 closes no \"{\"", lines counted from 1. A brace closed
// at another indentation than it was opened at points at the brace an author dropped or
// added, so the first such pair gives the line where it can; otherwise the outermost
// brace left open, or the first one too many. A brace inside a quoted value on its line
// (Desc = "a { b";) is counted as every brace is, yet no author means it as one: when the
// braces fail to balance and one such stands in the text, the first of them is named
// instead. Empty when the braces balance.
[[nodiscard]] std::string brace_fault(std::string_view text);

}  // namespace missiongen
