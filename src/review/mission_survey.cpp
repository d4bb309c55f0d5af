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
  track_cut(raw, number);
  if (fault_.empty()) take_grammar(raw, number);
  std::swap(line_before_, previous_line_);
  previous_line_.assign(raw);
  offset_ += raw.size() + 1;
  line_count_ = number;
}

// As a cut file is told: blocks counted by braces alone on their lines, each opening the
// block of the line before it.
void MissionSurvey::track_cut(std::string_view raw, std::size_t number) {
  const std::string_view line = stripped(raw);
  if (line.empty()) return;
  if (line == "{") {
    if (cut_open_.size() == cut_depth_) cut_open_.emplace_back();
    cut_open_[cut_depth_].type.assign(cut_previous_);
    cut_open_[cut_depth_].line = cut_previous_line_;
    ++cut_depth_;
  } else if (line == "}" && cut_depth_ > 0) {
    --cut_depth_;
  }
  cut_previous_.assign(line);
  cut_previous_line_ = number;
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
      if (open_.size() == depth_) open_.emplace_back();
      Open& block = open_[depth_++];
      block.type = kept_.word(grammar_.type());
      block.type_line = grammar_.type_line();
      block.body_line = number + 1;
      block.start = offset_;
      block.index.reset();
      block.link.reset();
      block.own.clear();
      block.own_lines.clear();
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
      block.own += line;
      block.own += '\n';
      block.own_lines.push_back(number);
      const MissionField field = field_of_line(line, number);
      if (field.key == "Index" && !block.index) block.index.emplace(kept_.keep(field.value), number);
      if (field.key == "LinkTrId" && !block.link) block.link = kept_.keep(field.value);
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
    LargeBlock large{number, block.body_line, {}};
    std::size_t next = block.body_line;
    std::string_view own = block.own;
    for (const std::size_t line : block.own_lines) {
      large.body.append(line - next, '\n');
      const std::size_t end = own.find('\n');
      large.body.append(own.substr(0, end + 1));
      own.remove_prefix(end + 1);
      next = line + 1;
    }
    large_blocks_.emplace(block.type_line, std::move(large));
  }
  if (block.index) {
    const auto& [text, line] = *block.index;
    ReadResult<long long> index = read_field_integer({"Index", text, line}, name_);
    if (index) {
      indexes_.push_back({*index.value, line, block.type, text, block.link});
    } else {
      index_problems_.emplace_back(line, std::move(index.fault));
    }
  }
}

void MissionSurvey::finish() {
  lines_.finish([&](std::string_view raw, std::size_t number) { take_line(raw, number); });
  // The last line of the text: the one before a final line end.
  last_line_ = ends_with_line_end_ ? line_before_ : previous_line_;
  if (fault_.empty() && !grammar_.finish()) fault_ = grammar_.fault();

  std::sort(indexes_.begin(), indexes_.end(), [](const IndexedBlock& a, const IndexedBlock& b) {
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

  if (ends_with_line_end_ || cut_depth_ == 0 || line_count_ == 0) return;
  // Editor files end "# end of file" without a line end: only an open block tells a cut.
  const CutOpen& innermost = cut_open_[cut_depth_ - 1];
  cut_mid_line_ = name_ + ":" + std::to_string(line_count_) + ": the file ends in the middle of line " +
                  std::to_string(line_count_) + ", inside the block " + quoted(innermost.type) + " opened on line " +
                  std::to_string(innermost.line) +
                  (cut_depth_ > 1 ? " (" + std::to_string(cut_depth_) + " blocks left open)" : "");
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
