#include "review/mission_survey.h"

#include <algorithm>

#include "base/text.h"
#include "mission_model/mission_tree.h"

namespace missiongen {
namespace {

constexpr std::string_view mission_head = "# Mission File Version";
constexpr std::size_t head_size = 32;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view stripped(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

void MissionLikeness::take(std::string_view piece) {
  if (piece.empty()) return;
  empty_ = false;
  if (head_.size() < head_size) head_.append(piece.substr(0, head_size - head_.size()));
  if (!nul_ && std::memchr(piece.data(), '\0', piece.size())) nul_ = true;
}

void MissionLikeness::take_line(std::string_view raw) {
  if (!brace_line_ && stripped(raw) == "{") brace_line_ = true;
}

std::optional<std::string> MissionLikeness::not_a_mission(std::string_view name) const {
  const std::string_view head = head_;
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    return name.ends_with(".eng") || name.ends_with(".ENG")
               ? std::string(name) + " is a labels file, not a mission: give check the .mission file beside it"
               : std::string(name) + " is UTF-16 text, not a mission text file";
  }
  if (empty_) return std::string(name) + " is empty, not a mission text file";
  if (nul_) {
    return std::string(name) + " is a binary file, not a mission text file (a .msnbin is checked as its .mission)";
  }
  // Every mission text has blocks, and every block's brace stands on a line of its own.
  if (head.starts_with(mission_head) || brace_line_) return std::nullopt;
  return std::string(name) + " is not a mission text file: it neither starts with \"" + std::string(mission_head) +
         "\" nor holds any block";
}

std::optional<std::string> not_a_mission(std::string_view bytes, std::string_view name) {
  MissionLikeness likeness;
  likeness.take(bytes);
  LineSplitter lines;
  const auto line = [&](std::string_view raw, std::size_t) { likeness.take_line(raw); };
  lines.take(bytes, line);
  lines.finish(line);
  return likeness.not_a_mission(name);
}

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
  offset_ += raw.size() + 1;
  line_count_ = number;
}

void CutLine::take(std::string_view piece) {
  if (!piece.empty()) ends_with_line_end_ = piece.back() == '\n';
  lines_.take(piece, [&](std::string_view raw, std::size_t number) { take_line(raw, number); });
}

void CutLine::take_line(std::string_view raw, std::size_t number) {
  line_count_ = number;
  const std::string_view line = stripped(raw);
  if (line.empty()) return;
  if (line == "{") {
    if (open_.size() == depth_) open_.emplace_back();
    open_[depth_].type.assign(previous_);
    open_[depth_].line = previous_line_;
    ++depth_;
  } else if (line == "}" && depth_ > 0) {
    --depth_;
  }
  previous_.assign(line);
  previous_line_ = number;
}

std::optional<std::string> CutLine::finish() {
  lines_.finish([&](std::string_view raw, std::size_t number) { take_line(raw, number); });
  // Editor files end "# end of file" without a line end: only an open block tells a cut.
  if (ends_with_line_end_ || depth_ == 0) return std::nullopt;
  const Open& innermost = open_[depth_ - 1];
  return name_ + ":" + std::to_string(line_count_) + ": the file ends in the middle of line " +
         std::to_string(line_count_) + ", inside the block " + quoted(innermost.type) + " opened on line " +
         std::to_string(innermost.line) + (depth_ > 1 ? " (" + std::to_string(depth_) + " blocks left open)" : "");
}

void MissionSurvey::take_grammar(std::string_view raw, std::size_t number) {
  const std::string_view line = mission_line(raw);
  const MissionGrammar::Line kind = grammar_.take(line, number);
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
      block.body_line = number + 1;
      block.start = offset_;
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
  const auto found = std::lower_bound(indexes_.begin(), indexes_.end(), index,
                                      [](const IndexedBlock& entry, long long wanted) { return entry.index < wanted; });
  return found == indexes_.end() || found->index != index ? nullptr : &*found;
}

const LargeBlock* MissionSurvey::large_block(std::size_t line) const {
  const auto found = large_blocks_.find(line);
  return found == large_blocks_.end() ? nullptr : &found->second;
}

}  // namespace missiongen
