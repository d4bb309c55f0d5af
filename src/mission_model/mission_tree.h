#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/read_result.h"
#include "mission_model/mission_grammar.h"

namespace missiongen {

// One line of a block that is not a block itself. "Key = value;" gives key and value
// (the value without its ";", quotes kept); a table row ("0 : 10 : 3;", "1234.5, 678.9;",
// a quoted text) has an empty key and the whole row, without ";", as its value.
struct MissionField {
  std::string_view key;
  std::string_view value;
  std::size_t line = 0;  // counted from 1
};

// A line the grammar takes as a field (mission_line, ending in ";") read as one: key and
// value around its first " = ", or a row.
[[nodiscard]] MissionField field_of_line(std::string_view line, std::size_t line_number);

struct MissionBlock;

// A block's own fields and rows in text order, read from its text as they are walked: a
// large mission holds millions of fields, and a tree that kept them all would outweigh the
// mission itself.
class BlockFields {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = MissionField;
    using difference_type = std::ptrdiff_t;
    using pointer = const MissionField*;
    using reference = const MissionField&;

    iterator() = default;
    const MissionField& operator*() const { return current_; }
    const MissionField* operator->() const { return &current_; }
    iterator& operator++() {
      advance();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      advance();
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    friend class BlockFields;
    explicit iterator(const MissionBlock& block);
    void advance();

    const MissionBlock* block_ = nullptr;
    const char* at_ = nullptr;  // the start of the next line to read; null at the end
    std::size_t line_ = 0;      // its number
    std::size_t next_child_ = 0;
    MissionField current_;
  };

  explicit BlockFields(const MissionBlock& block) : block_(block) {}
  [[nodiscard]] iterator begin() const { return iterator(block_); }
  [[nodiscard]] iterator end() const { return {}; }
  [[nodiscard]] bool empty() const { return begin() == end(); }

 private:
  const MissionBlock& block_;
};

// A block of the mission text: its type word, its nested blocks in order, the lines of its
// type word and of its closing brace, and the text between its braces, from which its
// fields are read.
struct MissionBlock {
  std::string_view type;
  std::size_t line = 0;
  std::size_t end_line = 0;
  std::string_view body;      // the lines after "{", up to the line of "}"
  std::size_t body_line = 0;  // the number of the body's first line
  std::vector<MissionBlock> children;

  // The block's own fields and rows in order (those of nested blocks are theirs).
  [[nodiscard]] BlockFields fields() const { return BlockFields(*this); }
  // The first field with this key.
  [[nodiscard]] std::optional<MissionField> field(std::string_view key) const;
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
// The same readings with an unreadable value as a result: its fault is the message the
// readers above stop with.
[[nodiscard]] ReadResult<double> read_field_number(const MissionField& field, std::string_view source);
[[nodiscard]] ReadResult<long long> read_field_integer(const MissionField& field, std::string_view source);
[[nodiscard]] ReadResult<std::vector<long long>> read_field_index_list(const MissionField& field,
                                                                       std::string_view source);

// How much of a text the reader reads: all of it, or its first block.
enum class MissionExtent { whole, first_block };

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
  friend ReadResult<MissionTree> read_mission_in_place_or_fault(std::string_view text, std::string_view source,
                                                                std::size_t first_line, MissionExtent extent);
  std::unique_ptr<const std::string> owned_text_;  // null when the tree reads the caller's text
  std::string_view text_;
  std::string source_;
  MissionBlock root_;
  std::vector<MissionField> comments_;
  std::size_t line_count_ = 0;
};

// Reads a mission text with CR LF or LF line ends in one pass. A brace that closes no
// block, a block never closed, a type word without its "{", blocks nested deeper than
// max_block_depth and a line that is none of type word, brace, field, row, comment or
// blank stop the reading with a GenerationError
// whose message starts "<source>:<line>: ".
[[nodiscard]] MissionTree read_mission(std::string text, std::string_view source);
// read_mission over a text the caller keeps, without a copy of it: for a large mission
// that is only read. REQUIRES: `text` outlives the tree.
[[nodiscard]] MissionTree read_mission_in_place(std::string_view text, std::string_view source);
// read_mission_in_place with a text that does not read as a result: its fault is the
// message the reader stops with. The text's first line is counted as `first_line` (a
// block read out of a larger mission keeps that mission's line numbers).
[[nodiscard]] ReadResult<MissionTree> read_mission_in_place_or_fault(std::string_view text, std::string_view source,
                                                                     std::size_t first_line = 1);
// The same over the text's first block alone, from its type word on the text's first
// line: the tree's text() ends just past the block's closing line. A text that ends before
// the block does is a fault ("never closed").
[[nodiscard]] ReadResult<MissionTree> read_mission_in_place_or_fault(std::string_view text, std::string_view source,
                                                                     std::size_t first_line, MissionExtent extent);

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
