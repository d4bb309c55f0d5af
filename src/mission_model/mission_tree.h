#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// One line of a block that is not a block itself. "Key = value;" gives key and value
// (the value without its ";", quotes kept); a table row ("0 : 10 : 3;", "1234.5, 678.9;",
// a quoted text) has an empty key and the whole row, without ";", as its value.
struct MissionField {
  std::string_view key;
  std::string_view value;
  std::size_t line = 0;  // counted from 1
};

// A block of the mission text: its type word, its fields and rows in order, its nested
// blocks in order, and the lines of its type word and of its closing brace.
struct MissionBlock {
  std::string_view type;
  std::size_t line = 0;
  std::size_t end_line = 0;
  // Views of the tree's one list of fields, where each block's own lie side by side.
  std::span<const MissionField> fields;
  std::vector<MissionBlock> children;

  // The first field with this key, or nullptr.
  [[nodiscard]] const MissionField* field(std::string_view key) const;
  // The first field with this key read as a number, an integer or a list of integers
  // ("[]", "[3]", "[3,4]", "[3, 4]"). A missing key or an unreadable value stops,
  // naming `source`, the line and the key.
  [[nodiscard]] double number(std::string_view key, std::string_view source) const;
  [[nodiscard]] long long integer(std::string_view key, std::string_view source) const;
  [[nodiscard]] std::vector<long long> index_list(std::string_view key, std::string_view source) const;
  // The value of the first field with this key, or `fallback` when there is none.
  [[nodiscard]] std::string_view text(std::string_view key, std::string_view fallback = {}) const;
};

// Typed reading of one field; an unreadable value stops, naming `source`, line and key.
[[nodiscard]] double field_number(const MissionField& field, std::string_view source);
[[nodiscard]] long long field_integer(const MissionField& field, std::string_view source);
[[nodiscard]] std::vector<long long> field_index_list(const MissionField& field, std::string_view source);

// A whole mission text read into blocks. The tree's views point into its text: the text
// it owns (read_mission), valid as long as the tree lives, also after the tree is moved,
// or the caller's (read_mission_in_place).
class MissionTree {
 public:
  // The blocks at the top level of the text, in order (the root has no type).
  [[nodiscard]] const MissionBlock& root() const { return root_; }
  // The text as read (line ends as they were).
  [[nodiscard]] std::string_view text() const { return text_; }
  // The name given to the reader, used in messages.
  [[nodiscard]] const std::string& source() const { return source_; }
  // Lines starting with "#" (the version line, "# end of file"), with their line numbers.
  [[nodiscard]] const std::vector<MissionField>& comments() const { return comments_; }
  [[nodiscard]] std::size_t line_count() const { return line_count_; }

 private:
  friend MissionTree read_mission(std::string text, std::string_view source);
  friend MissionTree read_mission_in_place(std::string_view text, std::string_view source);
  std::unique_ptr<const std::string> owned_text_;  // null when the tree reads the caller's text
  // The fields of every block, each block's together; reserved once, so the blocks' views
  // stay valid (also when the tree is moved).
  std::vector<MissionField> fields_;
  std::string_view text_;
  std::string source_;
  MissionBlock root_;
  std::vector<MissionField> comments_;
  std::size_t line_count_ = 0;
};

// How deep blocks may nest. Written missions nest a few levels (groups in groups); the
// limit keeps every walk over the tree, and its release, within a small stack.
inline constexpr std::size_t max_block_depth = 200;

// Reads a mission text with CR LF or LF line ends in one pass. A brace that closes no
// block, a block never closed, a type word without its "{", blocks nested deeper than
// max_block_depth and a line that is none of type word, brace, field, row, comment or
// blank stop the reading with a GenerationError
// whose message starts "<source>:<line>: ".
[[nodiscard]] MissionTree read_mission(std::string text, std::string_view source);
// read_mission over a text the caller keeps, without a copy of it: for a large mission
// that is only read. REQUIRES: `text` outlives the tree.
[[nodiscard]] MissionTree read_mission_in_place(std::string_view text, std::string_view source);

// Calls `visit(block, depth)` for every block under `root`, parents before their children,
// in text order; the top-level blocks have depth 1.
template <class Visit>
void for_each_block(const MissionBlock& root, Visit&& visit, int depth = 1) {
  for (const MissionBlock& child : root.children) {
    visit(child, depth);
    for_each_block(child, visit, depth + 1);
  }
}

}  // namespace missiongen
