/*
 * Cuts and edits mission text by plain string search and brace counting, without building a tree.
 * The group functions share one path: find_group_head locates the quoted name, closing_brace walks
 * from there to the matching "}", and group_form sets the piece between a fixed opening and
 * closing. The find_ functions report absence as an empty result, which the require_ functions
 * turn into a GenerationError. No state is kept between calls. A returned view points into the
 * caller's text, so that text must outlive it.
 */
#include "mission_text/primitives.h"

#include <algorithm>

#include "base/byte_scan.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {
namespace {

std::size_t find_from(std::string_view text, std::string_view needle, std::size_t start) {
  if (start > text.size()) return not_found;
  return text.find(needle, start);
}

}  // namespace

// `from` must lie behind the block's own "{": starting on that brace would count it a second time
// and miss the end. Braces count wherever they stand, quoted values included. For "a { b } c }"
// the depth goes 1, 2, 1, 0 and the last brace is the answer.
std::size_t closing_brace(std::string_view text, std::size_t from) {
  int depth = 1;
  for (std::size_t at = find_either(text, from, '{', '}'); at != not_found; at = find_either(text, at + 1, '{', '}')) {
    if (text[at] == '{') {
      ++depth;
    } else if (--depth == 0) {
      return at;
    }
  }
  return not_found;
}

std::string find_substr(std::string_view text, std::string_view start_marker, std::string_view end_marker,
                        std::size_t start) {
  if (text.empty()) return {};
  const auto marker = find_from(text, start_marker, start);
  if (marker == not_found) return {};
  const auto value = marker + start_marker.size();
  // Searching behind the start marker lets both markers be the same text, such as a quote on
  // either side of a value.
  const auto end = text.find(end_marker, value);
  return std::string(text.substr(value, end == not_found ? not_found : end - value));
}

// A forward copy in which `copied` marks how far the source has been dealt with. With markers "="
// and ";" and the replacement "9", "a=1;b=2;" becomes "a=9;b=2;" when `single` is set and
// "a=9;b=9;" when it is not.
std::string replace_substr(std::string_view text, std::string_view start_marker, std::string_view end_marker,
                           std::string_view replacement, std::size_t start, bool single) {
  std::string result;
  std::size_t copied = 0;
  // An empty marker would match again where the last value ended, for ever.
  if (start_marker.empty()) single = true;
  for (auto marker = find_from(text, start_marker, start); marker != not_found;
       marker = text.find(start_marker, copied)) {
    if (result.empty()) result.reserve(text.size() + replacement.size());
    const auto value = marker + start_marker.size();
    const auto end = text.find(end_marker, value);
    result.append(text, copied, value - copied);
    result.append(replacement);
    // Resuming on the end marker, not behind it, leaves it to be copied with the next piece and
    // lets it be the beginning of the next start marker.
    copied = end == not_found ? text.size() : end;
    if (single || copied == text.size()) break;
  }
  result.append(text, copied);
  return result;
}

namespace {

// The first "  Name = \"<name>\"". Searched as its text after the two blanks, then the
// blanks checked: groups are looked up many times in texts of many megabytes.
std::size_t find_group_head(std::string_view text, std::string_view name) {
  const std::string key = "Name = " + quoted(name);
  const TextSearch search(key);
  for (auto at = search.find(text); at != not_found; at = search.find(text, at + 1)) {
    // The test `at >= 2` keeps both look-backs inside the text. A hit in the tail of a longer key,
    // as in "FileName = ", has no blanks before it and is passed over.
    if (at >= 2 && text[at - 1] == ' ' && text[at - 2] == ' ') return at - 2;
  }
  return not_found;
}

}  // namespace

std::optional<std::string_view> find_group_inside(std::string_view text, std::string_view name) {
  const auto head = find_group_head(text, name);
  if (head == not_found) return std::nullopt;
  // The head already lies behind the group's "{", so the count rightly begins at depth 1.
  const auto close = closing_brace(text, head);
  if (close == not_found) return std::nullopt;
  // The view stops just before the "}", which group_form supplies again; any indentation of the
  // brace's line stays in the view.
  return text.substr(head, close - head);
}

std::string group_form(std::string_view inside) {
  std::string group;
  group.reserve(group_opening.size() + inside.size() + group_closing.size());
  group += group_opening;
  group += inside;
  group += group_closing;
  return group;
}

std::optional<std::string> find_group(std::string_view text, std::string_view name) {
  const auto inside = find_group_inside(text, name);
  if (!inside) return std::nullopt;
  return group_form(*inside);
}

std::optional<std::string> find_block(std::string_view text, std::string_view keyword, std::size_t start) {
  // The line feed ties the keyword to the end of its line, so "Block" does not match a line
  // "Blocks".
  std::string key(keyword);
  key += '\n';
  const auto at = find_from(text, key, start);
  if (at == not_found) return std::nullopt;
  const auto open = text.find('{', at);
  if (open == not_found) return std::nullopt;
  const auto close = closing_brace(text, open + 1);
  if (close == not_found) return std::nullopt;
  std::string block;
  block.reserve(keyword.size() + 2 + (close - open - 1) + 3);
  block += keyword;
  block += "\n{";
  block.append(text, open + 1, close - open - 1);
  block += "}\n\n";
  return block;
}

std::string delete_block(std::string_view text, std::string_view object_number) {
  const std::string key = "Index = " + std::string(object_number) + ";";
  const auto index_field = text.find(key);
  if (index_field == not_found) return std::string(text);
  // The nearest "{" before the field is taken as the block's own, which holds while Index stands
  // ahead of any nested block.
  const auto open = text.rfind('{', index_field);
  // The cut starts at the line end before the keyword line, which needs an indented "{".
  if (open == not_found || open < 2) return std::string(text);
  const auto keyword_line_end = text.rfind('\n', open - 2);
  if (keyword_line_end == not_found || keyword_line_end < 2) return std::string(text);
  // In "{\n  A\n  {\n    Index = 7;\n  }\n\n  B" `keyword_line_end` is the line feed after "A" and
  // `cut_start` the one after the first "{".
  const auto cut_start = text.rfind('\n', keyword_line_end - 2);
  if (cut_start == not_found) return std::string(text);
  const auto close = closing_brace(text, index_field);
  if (close == not_found) return std::string(text);
  const auto close_line_end = text.find('\n', close + 1);
  const auto empty_line_end = close_line_end == not_found ? not_found : text.find('\n', close_line_end + 1);
  // The line feed at `cut_start` goes and the one that ends the empty line takes its place, so the
  // example above joins up as "{\n  B".
  std::string result(text.substr(0, cut_start));
  if (empty_line_end != not_found) result.append(text, empty_line_end);
  return result;
}

std::string group_not_found_message(std::string_view text, std::string_view name, std::string_view where) {
  std::string message = "group " + quoted(name) + " not found in " + std::string(where);
  // Searching again tells the two failures apart: a name that is absent, and a name that is
  // present but whose braces never close.
  const auto head = find_group_head(text, name);
  if (head == not_found) return message;
  // The line before the name's line, blanks and a CR aside.
  const auto line_start = text.rfind('\n', head);
  std::string_view before;
  if (line_start != not_found && line_start > 0) {
    const auto before_start = text.rfind('\n', line_start - 1);
    before = text.substr(before_start == not_found ? 0 : before_start + 1,
                         line_start - (before_start == not_found ? 0 : before_start + 1));
  }
  while (!before.empty() && (before.back() == '\r' || before.back() == ' ' || before.back() == '\t')) {
    before.remove_suffix(1);
  }
  while (!before.empty() && (before.front() == ' ' || before.front() == '\t')) before.remove_prefix(1);
  if (before == "{") return message;  // a group's own name line: its braces are at fault
  constexpr std::size_t shown = 60;
  const std::string after =
      line_start == not_found ? "at the start of the text" : "after " + quoted(before.substr(0, shown));
  return message + ": the search meets the name first on a line that is no group's name line (" + after +
         ", not after a block's \"{\") and takes that one; remove the line or rename what it names";
}

std::string_view require_group_inside(std::string_view text, std::string_view name, std::string_view where) {
  const auto inside = find_group_inside(text, name);
  if (!inside) throw GenerationError(group_not_found_message(text, name, where));
  return *inside;
}

std::string require_group(std::string_view text, std::string_view name, std::string_view where) {
  return group_form(require_group_inside(text, name, where));
}

std::string require_block(std::string_view text, std::string_view keyword, std::string_view where,
                          std::size_t start) {
  auto block = find_block(text, keyword, start);
  if (!block) throw GenerationError("block " + quoted(keyword) + " not found in " + std::string(where));
  // Returning `*block` without the move would copy the whole block.
  return std::move(*block);
}

}  // namespace missiongen
