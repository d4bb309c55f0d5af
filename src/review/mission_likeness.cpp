/*
 * Judges from raw bytes whether a text can be a mission at all, and whether it stops in mid-line
 * with a block still open. One class gathers signs from the pieces and lines until a const method
 * turns them into a message or nothing. The other splits the pieces itself and keeps a stack of
 * open blocks, which its finish reads after the last piece.
 */
#include "review/mission_likeness.h"

#include <cstring>

#include "base/text.h"

namespace missiongen {
namespace {

constexpr std::string_view mission_head = "# Mission File Version";
// Must be no shorter than mission_head, which has 22 characters; a smaller head could never match
// it.
constexpr std::size_t head_size = 32;

std::string_view stripped(std::string_view line) { return trimmed(line, " \t\r"); }

}  // namespace

void MissionLikeness::take(std::string_view piece) {
  if (piece.empty()) return;
  empty_ = false;
  // The head may fill over several pieces: after a first one of 10 bytes, the next adds at most
  // 22.
  if (head_.size() < head_size) head_.append(piece.substr(0, head_size - head_.size()));
  if (!nul_ && std::memchr(piece.data(), '\0', piece.size())) nul_ = true;
}

void MissionLikeness::take_line(std::string_view raw) {
  if (!brace_line_ && stripped(raw) == "{") brace_line_ = true;
}

std::optional<std::string> MissionLikeness::not_a_mission(std::string_view name) const {
  const std::string_view head = head_;
  // The byte order marks are tested before the zero bytes, because UTF-16 text usually holds zero
  // bytes and would be called binary.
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
  // Its lines matter only to a text that does not say it is a mission in its first line.
  if (bytes.starts_with(mission_head)) return likeness.not_a_mission(name);
  LineSplitter lines;
  const auto line = [&](std::string_view raw, std::size_t) { likeness.take_line(raw); };
  lines.take(bytes, line);
  lines.finish(line);
  return likeness.not_a_mission(name);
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
  // The unended last line is taken first: a final "}" without a line end closes its block here and
  // may leave none open.
  lines_.finish([&](std::string_view raw, std::size_t number) { take_line(raw, number); });
  // Editor files end "# end of file" without a line end: only an open block tells a cut.
  if (ends_with_line_end_ || depth_ == 0) return std::nullopt;
  const Open& innermost = open_[depth_ - 1];
  return name_ + ":" + std::to_string(line_count_) + ": the file ends in the middle of line " +
         std::to_string(line_count_) + ", inside the block " + quoted(innermost.type) + " opened on line " +
         std::to_string(innermost.line) + (depth_ > 1 ? " (" + std::to_string(depth_) + " blocks left open)" : "");
}

}  // namespace missiongen
