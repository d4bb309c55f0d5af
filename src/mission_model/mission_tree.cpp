#include "mission_model/mission_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/numbers.h"
#include "base/text.h"
#include "base/generation_error.h"
#include "mission_model/mission_grammar.h"

namespace missiongen {
namespace {

std::string at_line(std::string_view source, std::size_t line) {
  return std::string(source) + ":" + std::to_string(line) + ": ";
}

std::string field_name(const MissionField& field, std::string_view source) {
  return at_line(source, field.line) + (field.key.empty() ? std::string("row") : std::string(field.key));
}

[[noreturn]] void missing_field(const MissionBlock& block, std::string_view key, std::string_view source) {
  throw GenerationError(at_line(source, block.line) + std::string(block.type) + " has no field " + quoted(key));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed_line(const char* begin, const char* end) {
  return mission_line(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

}  // namespace

MissionField field_of_line(std::string_view line, std::size_t line_number) {
  const std::string_view body = line.substr(0, line.size() - 1);
  const auto equals = body.find(" = ");
  if (equals == std::string_view::npos) return {{}, body, line_number};
  return {body.substr(0, equals), body.substr(equals + 3), line_number};
}

namespace {

// Whether the brace at `at` stands alone on its line, blanks and a CR aside: the reader's
// "{" and "}" lines.
bool brace_alone(std::string_view text, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && is_blank(text[before - 1])) --before;
  if (before > 0 && text[before - 1] != '\n') return false;
  std::size_t after = at + 1;
  while (after < text.size() && is_blank(text[after])) ++after;
  if (after < text.size() && text[after] == '\r') ++after;
  return after == text.size() || text[after] == '\n';
}

// How many blocks each block holds, the root first, then the blocks in the order they
// open. Counted from the braces alone, at memchr speed, so that every list of children is
// made at its size: grown and shrunk, the list of a large group stood twice in memory.
// A text the reader refuses may give wrong counts; they only size the lists.
std::vector<std::uint32_t> count_children(std::string_view text) {
  std::vector<std::uint32_t> counts{0};
  std::vector<std::size_t> open{0};
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto next = [&](const char* from, char brace) {
    const void* found = std::memchr(from, brace, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
  };
  const char* opening = next(begin, '{');
  const char* closing = next(begin, '}');
  while (opening != end || closing != end) {
    if (opening < closing) {
      if (brace_alone(text, static_cast<std::size_t>(opening - begin))) {
        // The reader stops deeper than this: a text of nothing but braces must not grow
        // the list of open blocks without end.
        if (open.size() > max_block_depth) break;
        ++counts[open.back()];
        open.push_back(counts.size());
        counts.push_back(0);
      }
      opening = next(opening + 1, '{');
    } else {
      if (open.size() > 1 && brace_alone(text, static_cast<std::size_t>(closing - begin))) open.pop_back();
      closing = next(closing + 1, '}');
    }
  }
  return counts;
}

// Where a nested block's text ends: just past its closing brace.
const char* end_of_block(const MissionBlock& block) { return block.body.data() + block.body.size() + 1; }

}  // namespace

BlockFields::iterator::iterator(const MissionBlock& block)
    : block_(&block), at_(block.body.data()), line_(block.body_line) {
  advance();
}

void BlockFields::iterator::advance() {
  const char* const stop = block_->body.data() + block_->body.size();
  while (at_ != nullptr && at_ < stop) {
    const char* newline = static_cast<const char*>(std::memchr(at_, '\n', static_cast<std::size_t>(stop - at_)));
    const char* line_end = newline ? newline : stop;
    if (next_child_ < block_->children.size() && block_->children[next_child_].type.data() < line_end) {
      // The type line of a nested block: its lines are its own.
      const MissionBlock& child = block_->children[next_child_++];
      const char* after = end_of_block(child);
      const char* child_newline =
          static_cast<const char*>(std::memchr(after, '\n', static_cast<std::size_t>(stop - after)));
      at_ = child_newline ? child_newline + 1 : stop;
      line_ += child.end_line - child.line + 1;
      continue;
    }
    const std::string_view line = trimmed_line(at_, line_end);
    const std::size_t number = line_++;
    at_ = newline ? newline + 1 : stop;
    // The reader has made sure that every other line of a body is blank, a comment, a
    // field or a row.
    if (line.empty() || line.front() == '#') continue;
    current_ = field_of_line(line, number);
    return;
  }
  at_ = nullptr;
}

std::optional<MissionField> MissionBlock::field(std::string_view key) const {
  if (key.empty()) {
    for (const MissionField& candidate : fields()) {
      if (candidate.key.empty()) return candidate;
    }
    return std::nullopt;
  }
  // The key is searched for in the text between the nested blocks: a hit counts at the
  // start of its line and followed by " = ".
  const char* const begin = body.data();
  const char* const stop = begin + body.size();
  const char* from = begin;
  for (std::size_t child = 0; child <= children.size(); ++child) {
    const char* gap_end = child < children.size() ? children[child].type.data() : stop;
    std::string_view gap(from, static_cast<std::size_t>(gap_end - from));
    for (std::size_t pos = gap.find(key); pos != std::string_view::npos; pos = gap.find(key, pos + 1)) {
      const char* hit = gap.data() + pos;
      const char* line_start = hit;
      while (line_start > begin && is_blank(line_start[-1])) --line_start;
      if (line_start != begin && line_start[-1] != '\n') continue;
      const char* after = hit + key.size();
      if (stop - after < 3 || std::memcmp(after, " = ", 3) != 0) continue;
      const char* newline = static_cast<const char*>(std::memchr(after, '\n', static_cast<std::size_t>(stop - after)));
      const std::string_view line = trimmed_line(line_start, newline ? newline : stop);
      if (line.back() != ';') continue;
      const std::size_t number = body_line + static_cast<std::size_t>(std::count(begin, hit, '\n'));
      return field_of_line(line, number);
    }
    if (child < children.size()) from = end_of_block(children[child]);
  }
  return std::nullopt;
}

std::string_view MissionBlock::text(std::string_view key, std::string_view fallback) const {
  const std::optional<MissionField> found = field(key);
  return found ? found->value : fallback;
}

double MissionBlock::number(std::string_view key, std::string_view source) const {
  const std::optional<MissionField> found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_number(*found, source);
}

long long MissionBlock::integer(std::string_view key, std::string_view source) const {
  const std::optional<MissionField> found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_integer(*found, source);
}

std::vector<long long> MissionBlock::index_list(std::string_view key, std::string_view source) const {
  const std::optional<MissionField> found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_index_list(*found, source);
}

// The fields' names go into a message only for a value that does not read: every field of
// a large mission is read.
ReadResult<double> read_field_number(const MissionField& field, std::string_view source) {
  if (const std::optional<double> value = read_double(field.value)) return {value, {}};
  return ReadResult<double>::failed(not_a_number_text(field.value, field_name(field, source)));
}

ReadResult<long long> read_field_integer(const MissionField& field, std::string_view source) {
  if (const std::optional<long long> value = read_int(field.value)) return {value, {}};
  return ReadResult<long long>::failed(not_an_integer_text(field.value, field_name(field, source)));
}

ReadResult<std::vector<long long>> read_field_index_list(const MissionField& field, std::string_view source) {
  using Result = ReadResult<std::vector<long long>>;
  const std::string_view value = trimmed(field.value);
  if (value.size() < 2 || value.front() != '[' || value.back() != ']') {
    return Result::failed(field_name(field, source) + ": " + quoted(field.value) + " is not a list of numbers");
  }
  std::vector<long long> numbers;
  std::string_view rest = value.substr(1, value.size() - 2);
  if (trimmed(rest).empty()) return {std::move(numbers), {}};
  for (;;) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const std::optional<long long> number = read_int(item);
    if (!number) return Result::failed(not_an_integer_text(item, field_name(field, source)));
    numbers.push_back(*number);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return {std::move(numbers), {}};
}

double field_number(const MissionField& field, std::string_view source) {
  return value_or_stop(read_field_number(field, source));
}

long long field_integer(const MissionField& field, std::string_view source) {
  return value_or_stop(read_field_integer(field, source));
}

std::vector<long long> field_index_list(const MissionField& field, std::string_view source) {
  return value_or_stop(read_field_index_list(field, source));
}

MissionTree read_mission(std::string text, std::string_view source) {
  auto owned = std::make_unique<const std::string>(std::move(text));
  MissionTree tree = read_mission_in_place(*owned, source);
  tree.owned_text_ = std::move(owned);  // the views stay valid: the text does not move
  return tree;
}

MissionTree read_mission_in_place(std::string_view text, std::string_view source) {
  return value_or_stop(read_mission_in_place_or_fault(text, source));
}

ReadResult<MissionTree> read_mission_in_place_or_fault(std::string_view text, std::string_view source,
                                                       std::size_t first_line) {
  return read_mission_in_place_or_fault(text, source, first_line, MissionExtent::whole);
}

ReadResult<MissionTree> read_mission_in_place_or_fault(std::string_view text, std::string_view source,
                                                       std::size_t first_line, MissionExtent extent) {
  MissionTree tree;
  tree.text_ = text;
  tree.source_ = std::string(source);
  const std::string_view all = text;
  MissionGrammar grammar(source);

  // Open blocks, innermost last. A pointer stays valid while its block is open: only the
  // innermost block gains children. A block's fields stay in its text, read when asked.
  std::vector<MissionBlock*> open{&tree.root_};
  // A small text's lists grow at little cost: it is not counted first (the check reads a
  // large mission as many small ones).
  constexpr std::size_t counted_from = std::size_t{1} << 16;
  const std::vector<std::uint32_t> children_counts = all.size() >= counted_from && extent == MissionExtent::whole
                                                         ? count_children(all)
                                                         : std::vector<std::uint32_t>{};
  std::size_t blocks_opened = 0;
  if (!children_counts.empty()) tree.root_.children.reserve(children_counts[0]);
  std::string_view pending_type;
  std::size_t line_number = first_line - 1;
  std::size_t at = 0;
  while (at <= all.size()) {
    const char* newline = static_cast<const char*>(std::memchr(all.data() + at, '\n', all.size() - at));
    const std::size_t end = newline ? static_cast<std::size_t>(newline - all.data()) : all.size();
    const std::size_t line_start = at;
    const std::string_view line = trimmed_line(all.data() + at, all.data() + end);
    at = end + 1;
    ++line_number;
    switch (grammar.take(line, line_number)) {
      case MissionGrammar::Line::fault:
        return ReadResult<MissionTree>::failed(grammar.fault());
      case MissionGrammar::Line::comment:
        tree.comments_.push_back({{}, line, line_number});
        break;
      case MissionGrammar::Line::type_word:
        pending_type = line;
        break;
      case MissionGrammar::Line::open: {
        MissionBlock& block = open.back()->children.emplace_back();
        if (++blocks_opened < children_counts.size()) block.children.reserve(children_counts[blocks_opened]);
        block.type = pending_type;
        block.line = grammar.type_line();
        block.body = all.substr(std::min(at, all.size()), 0);
        block.body_line = line_number + 1;
        open.push_back(&block);
        break;
      }
      case MissionGrammar::Line::close: {
        MissionBlock& closed = *open.back();
        closed.end_line = line_number;
        const auto body_start = static_cast<std::size_t>(closed.body.data() - all.data());
        closed.body = all.substr(body_start, line_start - body_start);
        // Sized by its count, the list of children has nothing to give back; this only
        // trims a list the count got wrong.
        closed.children.shrink_to_fit();
        open.pop_back();
        if (extent == MissionExtent::first_block && open.size() == 1) {
          tree.text_ = all.substr(0, std::min(at, all.size()));
          tree.line_count_ = line_number;
          return {std::move(tree), {}};
        }
        break;
      }
      case MissionGrammar::Line::blank:
      case MissionGrammar::Line::field:  // read from the block's text when asked
        break;
    }
  }
  if (!grammar.finish()) return ReadResult<MissionTree>::failed(grammar.fault());
  tree.line_count_ = line_number;
  return {std::move(tree), {}};
}

}  // namespace missiongen
