#include "mission_model/mission_tree.h"

#include <cstring>

#include "base/numbers.h"
#include "base/text.h"
#include "base/generation_error.h"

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

std::string_view trim(std::string_view text) {
  // By hand: it runs on every line of missions of millions of lines.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A type word: letters, digits and underscores, not starting with a digit.
bool is_type_word(std::string_view text) {
  if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
  for (char c : text) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

}  // namespace

const MissionField* MissionBlock::field(std::string_view key) const {
  for (const MissionField& candidate : fields) {
    if (candidate.key == key) return &candidate;
  }
  return nullptr;
}

std::string_view MissionBlock::text(std::string_view key, std::string_view fallback) const {
  const MissionField* found = field(key);
  return found ? found->value : fallback;
}

double MissionBlock::number(std::string_view key, std::string_view source) const {
  const MissionField* found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_number(*found, source);
}

long long MissionBlock::integer(std::string_view key, std::string_view source) const {
  const MissionField* found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_integer(*found, source);
}

std::vector<long long> MissionBlock::index_list(std::string_view key, std::string_view source) const {
  const MissionField* found = field(key);
  if (!found) missing_field(*this, key, source);
  return field_index_list(*found, source);
}

double field_number(const MissionField& field, std::string_view source) {
  return parse_double(field.value, field_name(field, source));
}

long long field_integer(const MissionField& field, std::string_view source) {
  return parse_int(field.value, field_name(field, source));
}

std::vector<long long> field_index_list(const MissionField& field, std::string_view source) {
  const std::string_view value = trim(field.value);
  if (value.size() < 2 || value.front() != '[' || value.back() != ']') {
    throw GenerationError(field_name(field, source) + ": " + quoted(field.value) + " is not a list of numbers");
  }
  std::vector<long long> numbers;
  std::string_view rest = value.substr(1, value.size() - 2);
  if (trim(rest).empty()) return numbers;
  for (;;) {
    const auto comma = rest.find(',');
    numbers.push_back(parse_int(rest.substr(0, comma), field_name(field, source)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return numbers;
}

MissionTree read_mission(std::string text, std::string_view source) {
  auto owned = std::make_unique<const std::string>(std::move(text));
  MissionTree tree = read_mission_in_place(*owned, source);
  tree.owned_text_ = std::move(owned);  // the views stay valid: the text does not move
  return tree;
}

MissionTree read_mission_in_place(std::string_view text, std::string_view source) {
  MissionTree tree;
  tree.text_ = text;
  tree.source_ = std::string(source);
  const std::string_view all = text;

  // Every field has a line of its own: the count of lines bounds the fields, so their list
  // is reserved once and never moves. Pages reserved for lines that hold no field are never
  // touched.
  std::size_t lines = 1;
  for (const char* at = all.data(); (at = static_cast<const char*>(std::memchr(at, '\n', all.data() + all.size() - at)));
       ++at) {
    ++lines;
  }
  tree.fields_.reserve(lines);
  // Open blocks, innermost last. A pointer stays valid while its block is open: only the
  // innermost block gains children. Each open block gathers its fields in the list of its
  // depth, which keeps its room for the next block at that depth.
  std::vector<MissionBlock*> open{&tree.root_};
  std::vector<std::vector<MissionField>> gathered(1);
  std::string_view pending_type;
  std::size_t pending_line = 0;
  std::size_t line_number = 0;
  std::size_t at = 0;
  while (at <= all.size()) {
    const char* newline = static_cast<const char*>(std::memchr(all.data() + at, '\n', all.size() - at));
    const std::size_t end = newline ? static_cast<std::size_t>(newline - all.data()) : all.size();
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim(line);
    if (line.empty()) continue;

    if (!pending_type.empty() && line != "{") {
      throw GenerationError(at_line(source, pending_line) + quoted(pending_type) +
                            " is not followed by \"{\" on the next line");
    }
    if (line.front() == '#') {
      tree.comments_.push_back({{}, line, line_number});
    } else if (line == "{") {
      if (pending_type.empty()) {
        throw GenerationError(at_line(source, line_number) + "\"{\" without a type word on the line before it");
      }
      if (open.size() > max_block_depth) {
        throw GenerationError(at_line(source, pending_line) + quoted(pending_type) + " is nested more than " +
                              std::to_string(max_block_depth) + " blocks deep");
      }
      MissionBlock& block = open.back()->children.emplace_back();
      block.type = pending_type;
      block.line = pending_line;
      open.push_back(&block);
      if (gathered.size() < open.size()) gathered.emplace_back();
      pending_type = {};
    } else if (line == "}") {
      if (open.size() == 1) throw GenerationError(at_line(source, line_number) + "\"}\" closes no open block");
      MissionBlock& closed = *open.back();
      closed.end_line = line_number;
      std::vector<MissionField>& own = gathered[open.size() - 1];
      const std::size_t first = tree.fields_.size();
      tree.fields_.insert(tree.fields_.end(), own.begin(), own.end());
      closed.fields = std::span<const MissionField>(tree.fields_).subspan(first, own.size());
      own.clear();
      // A closed block gains nothing more: its list of children gives back what its growth
      // reserved, which on a large mission is a good part of the tree.
      closed.children.shrink_to_fit();
      open.pop_back();
    } else if (line.back() == ';') {
      if (open.size() == 1) {
        throw GenerationError(at_line(source, line_number) + quoted(line) + " stands outside any block");
      }
      const std::string_view body = line.substr(0, line.size() - 1);
      const auto equals = body.find(" = ");
      std::vector<MissionField>& own = gathered[open.size() - 1];
      if (equals == std::string_view::npos) {
        own.push_back({{}, body, line_number});
      } else {
        own.push_back({body.substr(0, equals), body.substr(equals + 3), line_number});
      }
    } else if (is_type_word(line)) {
      pending_type = line;
      pending_line = line_number;
    } else {
      throw GenerationError(at_line(source, line_number) + "cannot read " + quoted(line) +
                            ": neither a field ending in \";\", a type word, nor a brace");
    }
  }
  if (!pending_type.empty()) {
    throw GenerationError(at_line(source, pending_line) + quoted(pending_type) + " is not followed by \"{\"");
  }
  if (open.size() > 1) {
    throw GenerationError(at_line(source, open.back()->line) + quoted(open.back()->type) +
                          " opened here is never closed");
  }
  tree.line_count_ = line_number;
  return tree;
}

}  // namespace missiongen
