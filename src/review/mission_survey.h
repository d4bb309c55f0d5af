#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mission_model/mission_grammar.h"
#include "review/kept_text.h"
#include "review/mission_likeness.h"
#include "review/text_lines.h"

namespace missiongen {

// A block with an Index, as the references to it are checked: its type, the line and text
// of its first Index, and the text of its first LinkTrId. Small: a large mission has a
// million of them.
struct IndexedBlock {
  long long index = 0;
  std::uint32_t line = 0;
  std::uint32_t type = 0;        // of MissionSurvey::type_name
  std::uint32_t index_text = 0;  // where in the survey's texts, and how long
  std::uint32_t index_size = 0;
  std::uint32_t link = 0;
  std::uint32_t link_size = no_link;
  static constexpr std::uint32_t no_link = ~std::uint32_t{0};
};

// A block too large to be read into blocks whole: the check reads its own fields and rows,
// and each block in it on its own. Its own lines up to its first nested block are read
// again where they stand; those after it are kept here, at their lines (the lines of the
// nested blocks blank), to follow the first ones.
struct LargeBlock {
  std::size_t end_line = 0;
  std::string late_body;  // from the line of the first nested block on
};

// The first walk of a check over a mission handed over in pieces: the line grammar, what
// the references need of every block with an Index, the blocks too large to be read whole,
// the Options block, and the start and end of the text. Its views stay valid while it lives.
class MissionSurvey {
 public:
  // Blocks larger than `large_block_bytes` are not read into blocks whole by the check:
  // their own fields are checked, and each block in them is read on its own. A tree of a
  // block takes about a fifth of its text, so the check holds little beside its pieces. An
  // airfield is never large.
  explicit MissionSurvey(std::string_view name, std::size_t large_block_bytes = std::size_t{1} << 20);

  void take(std::string_view piece);
  void finish();

  [[nodiscard]] const MissionLikeness& likeness() const { return likeness_; }
  // Why the text does not read into blocks; empty when it does.
  [[nodiscard]] const std::string& fault() const { return fault_; }
  [[nodiscard]] std::size_t line_count() const { return line_count_; }
  [[nodiscard]] bool ends_with_line_end() const { return ends_with_line_end_; }
  [[nodiscard]] const std::string& first_line() const { return first_line_; }
  [[nodiscard]] const std::string& last_line() const { return last_line_; }
  // Indexes that do not read or are used again, with their lines, in the order of the text.
  [[nodiscard]] const std::vector<std::pair<std::size_t, std::string>>& index_problems() const {
    return index_problems_;
  }
  // The first block with this Index, or nullptr.
  [[nodiscard]] const IndexedBlock* find(long long index) const;
  [[nodiscard]] std::string_view type_name(const IndexedBlock& block) const { return types_[block.type]; }
  [[nodiscard]] std::string_view index_text(const IndexedBlock& block) const {
    return std::string_view(texts_).substr(block.index_text, block.index_size);
  }
  [[nodiscard]] std::optional<std::string_view> link_text(const IndexedBlock& block) const {
    if (block.link_size == IndexedBlock::no_link) return std::nullopt;
    return std::string_view(texts_).substr(block.link, block.link_size);
  }
  // The large block whose type word stands on `line`, or nullptr.
  [[nodiscard]] const LargeBlock* large_block(std::size_t line) const;
  // The first top-level Options block as a text of its own from its type line, and that
  // line (0 when the mission has none).
  [[nodiscard]] const std::string& options_text() const { return options_text_; }
  [[nodiscard]] std::size_t options_line() const { return options_line_; }

 private:
  void take_line(std::string_view raw, std::size_t number);
  void take_grammar(std::string_view raw, std::size_t number);
  void close_block(std::size_t number);

  std::string name_;
  std::size_t large_bytes_;
  LineSplitter lines_;
  MissionLikeness likeness_;
  MissionGrammar grammar_;
  std::uint64_t offset_ = 0;  // of the line being taken
  std::string fault_;
  std::size_t line_count_ = 0;
  std::string first_line_, last_line_;
  bool ends_with_line_end_ = false;

  struct Open {
    std::string_view type;
    std::size_t type_line = 0;
    std::uint64_t start = 0;
    std::optional<std::pair<std::string, std::size_t>> index;  // its text and line
    std::optional<std::string> link;
    std::size_t first_child_line = 0;  // the type line of its first nested block; 0 before
    std::string late_body;             // its own lines after that, as LargeBlock keeps them
    std::size_t late_next = 0;         // the line late_body has reached
  };
  std::vector<Open> open_;  // the first depth entries; their buffers are reused
  std::size_t depth_ = 0;
  bool in_options_ = false;

  KeptText kept_;
  std::string texts_;                  // the Index and LinkTrId texts of indexes_
  std::vector<std::string_view> types_;  // the type words of indexes_, each once
  std::vector<IndexedBlock> indexes_;  // sorted by Index, then line, after finish()
  std::vector<std::pair<std::size_t, std::string>> index_problems_;
  std::map<std::size_t, LargeBlock> large_blocks_;  // by the line of the type word
  std::string options_text_;
  std::size_t options_line_ = 0;
};

}  // namespace missiongen
