#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace missiongen {

// The offset of a failed search. A search that starts there finds nothing, so a caller
// may pass the result of a failed search on as a start offset without testing it.
inline constexpr std::size_t not_found = std::string_view::npos;

// The value between the first `start_marker` at or after `start` and the next
// `end_marker` (or the end of the text); empty when the start marker is absent.
[[nodiscard]] std::string find_substr(std::string_view text, std::string_view start_marker,
                                      std::string_view end_marker, std::size_t start = 0);

// The text with the value after the first `start_marker` at or after `start` replaced,
// both markers kept. With `single` false every later occurrence is replaced too, each
// once. An absent start marker leaves the text unchanged.
[[nodiscard]] std::string replace_substr(std::string_view text, std::string_view start_marker,
                                         std::string_view end_marker, std::string_view replacement,
                                         std::size_t start = 0, bool single = true);

// The first block whose Name value is "name", in group form ("Group\n{\n  Name = ...
// }\n\n"), or nothing when the name is absent or its braces never balance.
[[nodiscard]] std::optional<std::string> find_group(std::string_view text, std::string_view name);
// What find_group puts between `group_opening` and `group_closing`, as a view of `text`.
inline constexpr std::string_view group_opening = "Group\n{\n";
inline constexpr std::string_view group_closing = "}\n\n";
[[nodiscard]] std::optional<std::string_view> find_group_inside(std::string_view text, std::string_view name);
// `inside` between group_opening and group_closing: the group form find_group gives.
[[nodiscard]] std::string group_form(std::string_view inside);

// The first block whose keyword line ends in `keyword` at or after `start`, with keyword
// and opening brace moved to column 0 and "}\n\n" at its end; nothing when absent.
[[nodiscard]] std::optional<std::string> find_block(std::string_view text, std::string_view keyword,
                                                    std::size_t start = 0);

// The text without the block whose "Index = <object_number>;" comes first, and without
// the empty line after it. REQUIRES: the block is an indented child of a group.
[[nodiscard]] std::string delete_block(std::string_view text, std::string_view object_number);

// The "}" that closes the block whose contents start at `from` (depth counted from 1:
// every "{" adds one, every "}" takes one away), or not_found when the text ends first.
[[nodiscard]] std::size_t closing_brace(std::string_view text, std::size_t from);

// The message for a group find_group did not give: "group "<name>" not found in <where>",
// and when the search met the name on a line that is no group's name line (one that does
// not follow a block's "{"), that cause: the search takes the first, and there the braces
// never close.
[[nodiscard]] std::string group_not_found_message(std::string_view text, std::string_view name,
                                                  std::string_view where);

// find_group and find_block for callers that cannot go on without the result: an absent
// group or block stops the run with a message naming it and `where` it was looked for.
[[nodiscard]] std::string require_group(std::string_view text, std::string_view name, std::string_view where);
[[nodiscard]] std::string_view require_group_inside(std::string_view text, std::string_view name,
                                                    std::string_view where);
[[nodiscard]] std::string require_block(std::string_view text, std::string_view keyword, std::string_view where,
                                        std::size_t start = 0);

}  // namespace missiongen
