/*
 * Takes the blocks of a group file and writes them into a group of the location text under new
 * Index numbers. add_scenery finds the target group, lists the source blocks as Spans, and has
 * Renumbering read them all to build its old-to-new map before any line is rewritten; references
 * to blocks further down depend on that order. A second walk over the same Spans re-indents and
 * rewrites the lines into one string, which goes in ahead of the group's closing brace.
 * Renumbering counts references as it rewrites, so its totals are complete only after that walk.
 */
#include "mission_text/scenery_merge.h"

#include <unordered_map>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/merge.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::size_t none = std::string_view::npos;

// A last line without a line feed ends at the text's size. Stepping to the result plus one can
// then land past the text, so loops must test their bound before using the new position.
std::size_t line_end(std::string_view text, std::size_t at) {
  const auto end = text.find('\n', at);
  return end == none ? text.size() : end;
}

struct Span {
  std::size_t begin, end;  // the keyword line's start; just after the closing brace's line end
};

// The blocks whose keyword lines stand in [from, to) outside any block: a line followed by
// a line that is only "{". Other lines (fields, comments, empty lines) are passed over.
std::vector<Span> blocks_in(std::string_view text, std::size_t from, std::size_t to, std::string_view file_name) {
  std::vector<Span> blocks;
  std::size_t at = from;
  while (at < to) {
    const std::size_t end = line_end(text, at);
    const std::string_view line = trimmed(text.substr(at, end - at));
    const std::size_t next = end + 1;
    // The line after the keyword has to start inside the range too, so a keyword on the last line
    // opens no block.
    if (!line.empty() && line != "{" && line != "}" && !line.starts_with('#') && next < to) {
      const std::size_t next_end = line_end(text, next);
      if (trimmed(text.substr(next, next_end - next)) == "{") {
        // Counting starts behind the "{". A closing brace at or beyond `to` belongs to something
        // outside the range, so it counts as unbalanced as well.
        const std::size_t close = closing_brace(text, text.find('{', next) + 1);
        if (close == not_found || close >= to) {
          throw GenerationError("the braces of the block " + quoted(line) + " in " + quoted(file_name) +
                                " do not balance");
        }
        // Without the clamp, a closing brace on a last line without a line feed would put the end
        // one past the text.
        const std::size_t after = std::min(line_end(text, close) + 1, text.size());
        blocks.push_back({at, after});
        // Jumping over the whole block keeps its nested blocks from being listed as blocks of
        // their own.
        at = after;
        continue;
      }
    }
    at = next;
  }
  return blocks;
}

// The blocks of the file: those of its one Group, or its top-level blocks.
std::vector<Span> file_blocks(std::string_view file, std::string_view file_name) {
  std::vector<Span> top = blocks_in(file, 0, file.size(), file_name);
  // A Group is unwrapped only when it stands alone; next to another top-level block it is merged
  // as a block itself. blocks_in has already matched its braces, so closing_brace is sure to find
  // the end here.
  if (top.size() == 1 && trimmed(file.substr(top[0].begin, line_end(file, top[0].begin) - top[0].begin)) == "Group") {
    const std::size_t open = file.find('{', top[0].begin);
    top = blocks_in(file, open + 1, closing_brace(file, open + 1), file_name);
  }
  if (top.empty()) throw GenerationError(quoted(file_name) + " holds no blocks");
  return top;
}

enum class Field { other, index, single, list, label };

// Keys must match exactly. A reference key missing here would count as `other`, and its line would
// keep the old number, which may belong to a different object in the template.
Field field_of(std::string_view key) {
  if (key == "Index") return Field::index;
  if (key == "LinkTrId" || key == "MisObjID" || key == "TarId" || key == "CmdId") return Field::single;
  if (key == "Targets" || key == "Objects") return Field::list;
  if (key == "LCName" || key == "LCDesc" || key == "LCText") return Field::label;
  return Field::other;
}

struct FieldLine {
  std::string_view key, value;  // value: from after " = " to the last ";"
};

std::optional<FieldLine> field_line(std::string_view line) {
  const std::string_view text = trimmed(line);
  const auto equals = text.find(" = ");
  if (equals == none || !text.ends_with(';')) return std::nullopt;
  // For "Index = 5;" the size is 10 and `equals` is 5, so the value is the one character at offset
  // 8. The length cannot go below zero, since the ";" stands behind the " = ".
  return FieldLine{text.substr(0, equals), text.substr(equals + 3, text.size() - equals - 4)};
}

class Renumbering {
 public:
  Renumbering(std::string_view file, const std::vector<Span>& blocks, long long first, std::string_view file_name)
      : file_name_(file_name) {
    long long next = first;
    for (const Span& block : blocks) {
      for (std::size_t at = block.begin; at < block.end; at = line_end(file, at) + 1) {
        const auto field = field_line(file.substr(at, line_end(file, at) - at));
        if (!field) continue;
        const Field kind = field_of(field->key);
        // Thrown during this first pass, before any merged text is built.
        if (kind == Field::label) {
          throw GenerationError(quoted(file_name) + " holds a labelled object (" + std::string(field->key) +
                                "): its labels are in another file; add-scenery takes scenery only");
        }
        // A Span covers nested blocks too, so their Index lines get numbers in the same run. With
        // `first` 251, the Index values 8 and 3, met in that order, become 251 and 252.
        if (kind == Field::index) fresh_.emplace(number(field->value), next++);
      }
    }
  }

  // The line with its Index or references renumbered; other lines as they are.
  std::string line(std::string_view line) {
    const auto field = field_line(line);
    if (!field) return std::string(line);
    const Field kind = field_of(field->key);
    if (kind == Field::other) return std::string(line);
    // The value is a view into `line`, which makes the pointer difference its offset; everything
    // around the value is kept as it was.
    const std::size_t value_at = static_cast<std::size_t>(field->value.data() - line.data());
    const std::string head(line.substr(0, value_at)), tail(line.substr(value_at + field->value.size()));
    // `at` finds its entry because the constructor has read the Index lines of these same blocks.
    if (kind == Field::index) return head + std::to_string(fresh_.at(number(field->value))) + tail;
    if (kind == Field::single) {
      // 0 stands for no reference: it stays 0 and is not counted as dropped.
      const long long old = number(field->value);
      return head + std::to_string(old == 0 ? 0 : follow(old)) + tail;
    }
    std::string_view list = trimmed(field->value);
    if (list.size() < 2 || list.front() != '[' || list.back() != ']') {
      throw GenerationError("the list " + quoted(field->value) + " of " + quoted(file_name_) + " does not read");
    }
    list = list.substr(1, list.size() - 2);
    // This local hides the member counter of the same name; follow() updates the counter.
    std::string kept;
    // With 4 mapped to 101 and 7 to 102, "[4,9,7]" becomes "[101,102]", adding two to the kept
    // count and one to the dropped count.
    while (!trimmed(list).empty()) {
      const auto comma = list.find(',');
      const long long renumbered = follow(number(list.substr(0, comma)));
      if (renumbered != 0) {
        if (!kept.empty()) kept += ',';
        kept += std::to_string(renumbered);
      }
      list = comma == none ? std::string_view() : list.substr(comma + 1);
    }
    return head + "[" + kept + "]" + tail;
  }

  std::size_t kept = 0, dropped = 0;

 private:
  long long number(std::string_view text) const {
    return parse_int_described(text, [&] { return "an Index or reference of " + quoted(file_name_); });
  }

  long long follow(long long old) {
    const auto found = fresh_.find(old);
    if (found == fresh_.end()) {
      ++dropped;
      return 0;
    }
    ++kept;
    return found->second;
  }

  std::unordered_map<long long, long long> fresh_;
  std::string_view file_name_;
};

// The indentation of the line holding `at`.
std::size_t indentation(std::string_view text, std::size_t at) {
  // Only blanks count as indentation, not tabs. The line must hold some other character, or the
  // search would run on into the next line.
  const std::size_t start = text.rfind('\n', at) == none ? 0 : text.rfind('\n', at) + 1;
  return text.find_first_not_of(' ', start) - start;
}

}  // namespace

SceneryMerge add_scenery(std::string_view location, std::string_view group_file, std::string_view group_name,
                         std::string_view file_name) {
  const std::optional<std::string_view> inside = find_group_inside(location, group_name);
  if (!inside) throw GenerationError("the template has no group " + quoted(group_name));
  const std::vector<Span> blocks = file_blocks(group_file, file_name);
  Renumbering renumbering(group_file, blocks, max_index(location) + 1, file_name);
  // The view starts at the two blanks before "Name", so two further on is the name line's first
  // letter, and its indentation is that of the group's children.
  const std::string pad(indentation(location, static_cast<std::size_t>(inside->data() - location.data()) + 2), ' ');
  std::string added;
  for (const Span& block : blocks) {
    const std::size_t own = indentation(group_file, block.begin);
    for (std::size_t at = block.begin; at < block.end; at = line_end(group_file, at) + 1) {
      const std::string_view line = group_file.substr(at, line_end(group_file, at) - at);
      if (trimmed(line).empty()) {
        added += '\n';
        continue;
      }
      // At most the block's own indentation comes off, so inner lines keep their relative depth:
      // with `own` 2 and a pad of 4, a line indented by 4 ends up at 6.
      const std::size_t drop = std::min(own, line.find_first_not_of(' '));
      added += pad + renumbering.line(line.substr(drop)) + '\n';
    }
    if (!added.ends_with("\n\n")) added += '\n';
  }
  const std::size_t close = static_cast<std::size_t>(inside->data() - location.data()) + inside->size();
  // Inserting at the start of the brace's line, not at the brace, leaves its indentation in front
  // of it.
  const std::size_t insert_at = location.rfind('\n', close) + 1;
  SceneryMerge merged;
  merged.text.reserve(location.size() + added.size());
  merged.text.append(location.substr(0, insert_at)).append(added).append(location.substr(insert_at));
  merged.blocks = blocks.size();
  merged.references = renumbering.kept;
  merged.dropped = renumbering.dropped;
  return merged;
}

}  // namespace missiongen
