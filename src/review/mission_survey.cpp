/*
 * Walks a mission once, piece by piece, and keeps what later checks ask for. Pieces become lines,
 * and the grammar's answer to a line opens, fills or closes an entry on a stack of blocks; a
 * closing block can leave an Index record and, when large, its late lines. The first grammar fault
 * stops that part, while likeness and line counts go on. finish must follow the last piece, since
 * it sorts the records that the search by Index needs.
 */
#include "review/mission_survey.h"

#include <algorithm>

#include "base/text.h"
#include "mission_model/mission_tree.h"

namespace missiongen {

MissionSurvey::MissionSurvey(std::string_view name, std::size_t large_block_bytes)
    : name_(name), large_bytes_(large_block_bytes), grammar_(name) {}

void MissionSurvey::take(std::string_view piece) {
  likeness_.take(piece);
  if (!piece.empty()) ends_with_line_end_ = piece.back() == '\n';
  lines_.take(piece, [&](std::string_view raw, std::size_t number) { take_line(raw, number); });
}

void MissionSurvey::take_line(std::string_view raw, std::size_t number) {
  likeness_.take_line(raw);
  if (number == 1) first_line_.assign(raw);
  if (fault_.empty()) take_grammar(raw, number);
  // Moves on only after the grammar has seen the line, so a block's start is the offset of its
  // brace's line. The 1 stands for the "\n" the splitter removed; a CR is still in raw.
  offset_ += raw.size() + 1;
  line_count_ = number;
}

void MissionSurvey::take_grammar(std::string_view raw, std::size_t number) {
  const std::string_view line = mission_line(raw);
  const MissionGrammar::Line kind = grammar_.take(line, number);
  // Runs before the switch so that the closing brace is still copied; the opening one is written
  // by the open case below.
  if (in_options_) {
    options_text_ += line;
    options_text_ += '\n';
  }
  switch (kind) {
    case MissionGrammar::Line::fault:
      fault_ = grammar_.fault();
      return;
    case MissionGrammar::Line::open: {
      if (depth_ > 0 && open_[depth_ - 1].first_child_line == 0) {
        open_[depth_ - 1].first_child_line = grammar_.type_line();
        open_[depth_ - 1].late_next = grammar_.type_line();
      }
      if (open_.size() == depth_) open_.emplace_back();
      Open& block = open_[depth_++];
      block.type = kept_.word(grammar_.type());
      block.type_line = grammar_.type_line();
        block.start = offset_;
      // Entries are reused, so what an earlier block left must go, or a block without an Index
      // would take over the old one.
      block.index.reset();
      block.link.reset();
      block.first_child_line = 0;
      block.late_body.clear();
      if (depth_ == 1 && options_line_ == 0 && block.type == "Options") {
        options_line_ = block.type_line;
        options_text_ = "Options\n" + std::string(number - block.type_line - 1, '\n') + "{\n";
        in_options_ = true;
      }
      return;
    }
    case MissionGrammar::Line::close:
      close_block(number);
      if (depth_ == 0) in_options_ = false;
      return;
    case MissionGrammar::Line::field: {
      Open& block = open_[depth_ - 1];
      if (block.first_child_line != 0) {  // after a nested block: rare, and kept
        block.late_body.append(number - block.late_next, '\n');
        block.late_body += line;
        block.late_body += '\n';
        block.late_next = number + 1;
      }
      // The key is what stands before the first " = ": a line starting "Index = " has it.
      const std::string_view value = line.substr(0, line.size() - 1);  // without its ";"
      if (!block.index && value.starts_with("Index = ")) block.index.emplace(value.substr(8), number);
      if (!block.link && value.starts_with("LinkTrId = ")) block.link.emplace(value.substr(11));
      return;
    }
    case MissionGrammar::Line::blank:
    case MissionGrammar::Line::comment:
    case MissionGrammar::Line::type_word:
      return;
  }
}

void MissionSurvey::close_block(std::size_t number) {
  Open& block = open_[--depth_];
  // An airfield is read whole however large: the map check reads the runway of its Chart
  // from its nested blocks.
  if (offset_ - block.start > large_bytes_ && block.type != "Airfield") {
    LargeBlock large{number, std::move(block.late_body)};
    large_blocks_.emplace(block.type_line, std::move(large));
  }
  if (block.index) {
    const auto& [text, line] = *block.index;
    ReadResult<long long> index = read_field_integer({"Index", text, line}, name_);
    if (index) {
      // The type words are kept once each: the same word is the same view.
      auto known = std::find_if(types_.begin(), types_.end(),
                                [&](std::string_view word) { return word.data() == block.type.data(); });
      if (known == types_.end()) known = types_.insert(types_.end(), block.type);
      const auto type = static_cast<std::uint32_t>(known - types_.begin());
      // Places in texts_ are stored, not views, because the string may move as it grows. With 40
      // bytes kept, the Index text "57" takes places 40 and 41, and a link starts at 42.
      IndexedBlock entry{*index.value, static_cast<std::uint32_t>(line), type,
                         static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
      texts_ += text;
      if (block.link) {
        entry.link = static_cast<std::uint32_t>(texts_.size());
        entry.link_size = static_cast<std::uint32_t>(block.link->size());
        texts_ += *block.link;
      }
      indexes_.push_back(entry);
    } else {
      index_problems_.emplace_back(line, std::move(index.fault));
    }
  }
}

void MissionSurvey::finish() {
  // Read before the splitter hands over its last line, which is empty after a final line end: for
  // "a\nb\n" this is "b".
  const std::string line_before = lines_.last_line();
  lines_.finish([&](std::string_view raw, std::size_t number) {
    take_line(raw, number);
    // The last line of the text: the one before a final line end.
    last_line_ = ends_with_line_end_ ? line_before : std::string(raw);
  });
  if (fault_.empty() && !grammar_.finish()) fault_ = grammar_.fault();

  // By Index, then line. Written missions number their blocks mostly upwards, which a
  // merge sort takes in about one pass.
  std::stable_sort(indexes_.begin(), indexes_.end(), [](const IndexedBlock& a, const IndexedBlock& b) {
    // Blocks are recorded as they close, an inner one before its outer one, so the line must
    // decide which of two equal Indexes comes first.
    return a.index != b.index ? a.index < b.index : a.line < b.line;
  });
  std::size_t first = 0;  // of the Indexes equal to the one at `next`
  for (std::size_t next = 1; next < indexes_.size(); ++next) {
    const IndexedBlock& repeat = indexes_[next];
    if (repeat.index != indexes_[first].index) {
      first = next;
      continue;
    }
    index_problems_.emplace_back(repeat.line, name_ + ":" + std::to_string(repeat.line) + ": Index " +
                                                  std::to_string(repeat.index) + " is used again (first on line " +
                                                  std::to_string(indexes_[first].line) + ")");
  }
  std::stable_sort(index_problems_.begin(), index_problems_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

}

const IndexedBlock* MissionSurvey::find(long long index) const {
  // Relies on the order finish made, and lands on the lowest line among equal Indexes.
  const auto found = std::lower_bound(indexes_.begin(), indexes_.end(), index,
                                      [](const IndexedBlock& entry, long long wanted) { return entry.index < wanted; });
  return found == indexes_.end() || found->index != index ? nullptr : &*found;
}

const LargeBlock* MissionSurvey::large_block(std::size_t line) const {
  const auto found = large_blocks_.find(line);
  return found == large_blocks_.end() ? nullptr : &found->second;
}

}  // namespace missiongen
