/*
 * Walks the mission text again and hands its blocks to visit_, relying on the survey to tell which
 * are large. take_line runs each line through the grammar and picks a route: a block that is not
 * large is read in place if the piece holds all of it, otherwise gathered by add_to_unit until
 * read_unit parses it, while a large one collects its own lines in shell_. Pieces go to take in
 * text order, and finish follows the last. The first fault ends the work, and later lines are
 * ignored.
 */
#include "review/block_walk.h"

#include <utility>

namespace missiongen {

void BlockWalk::take(std::string_view piece) {
  piece_ = piece;
  lines_.take(piece, [&](std::string_view raw, std::size_t number) { return take_line(raw, number); });
  // The piece goes: what of it the block being read needs is copied.
  if (in_unit() && unit_start_) {
    unit_.assign(unit_start_, static_cast<std::size_t>(unit_end_ - unit_start_));
    unit_start_ = nullptr;
  }
  piece_ = {};
}

void BlockWalk::finish() {
  // piece_ is empty by now, so nothing is read in place and there are no lines to skip.
  lines_.finish([&](std::string_view raw, std::size_t number) { (void)take_line(raw, number); });
}

void BlockWalk::add_to_unit(std::string_view raw, bool first) {
  const bool in_piece = !piece_.empty() && raw.data() >= piece_.data() && raw.data() <= piece_.data() + piece_.size();
  if (first) {
    unit_.clear();
    unit_start_ = in_piece ? raw.data() : nullptr;
  } else if (unit_start_ && (!in_piece || raw.data() != unit_end_)) {
    unit_.assign(unit_start_, static_cast<std::size_t>(unit_end_ - unit_start_));
    unit_start_ = nullptr;
  }
  if (unit_start_) {
    // Steps over the line end if the piece has one: a line of 5 characters at offset 10 gives 16,
    // where the next line must start.
    unit_end_ = raw.data() + raw.size() + (raw.data() + raw.size() < piece_.data() + piece_.size() ? 1 : 0);
  } else {
    unit_ += raw;
    unit_ += '\n';
  }
}

SkipLines BlockWalk::take_line(std::string_view raw, std::size_t number) {
  if (!fault_.empty()) return {};
  const std::string_view line = mission_line(raw);
  const MissionGrammar::Line kind = grammar_.take(line, number);
  if (kind == MissionGrammar::Line::fault) {
    fault_ = grammar_.fault();
    return {};
  }
  if (in_unit()) {
    add_to_unit(raw, false);
    if (kind == MissionGrammar::Line::open && unit_pending_) {
      unit_depth_ = grammar_.depth();
      unit_pending_ = false;
    } else if (kind == MissionGrammar::Line::close && grammar_.depth() < unit_depth_) {
      read_unit();
    }
    return {};
  }
  if (shell_) {
    // A large block's own lines run up to its first nested block or its end.
    if (kind == MissionGrammar::Line::type_word ||
        (kind == MissionGrammar::Line::close && grammar_.depth() < shell_depth_)) {
      // Visiting here puts the large block before its nested ones. The line then goes on to the
      // code below, since a type word also starts the next block.
      visit_shell();
    } else {
      shell_->body += line;
      shell_->body += '\n';
      return {};
    }
  }
  if (kind == MissionGrammar::Line::type_word) {
    if (!survey_.large_block(number)) {
      // A result with lines makes the splitter jump past the block; an empty one means gathering
      // it line by line.
      if (const SkipLines read = read_in_place(raw, number); read.lines > 0) return read;
      unit_pending_ = true;
      unit_line_ = number;
      add_to_unit(raw, true);
    }
  } else if (kind == MissionGrammar::Line::open) {
    if (const LargeBlock* large = survey_.large_block(grammar_.type_line())) {
      shell_.emplace();
      shell_->large = large;
      shell_->type = grammar_.type();
      shell_->line = grammar_.type_line();
      shell_->body_line = number + 1;
      shell_depth_ = grammar_.depth();
    }
  }
  return {};
}

SkipLines BlockWalk::read_in_place(std::string_view raw, std::size_t number) {
  const char* const piece_end = piece_.data() + piece_.size();
  if (piece_.empty() || raw.data() < piece_.data() || raw.data() > piece_end) return {};
  const std::string_view rest(raw.data(), static_cast<std::size_t>(piece_end - raw.data()));
  // A failed read is not yet a fault, because the block may just continue in the next piece. If it
  // is truly broken, read_unit reports it.
  ReadResult<MissionTree> unit = read_mission_in_place_or_fault(rest, name_, number, MissionExtent::first_block);
  // A closing line the piece ends without a line end may go on in the next piece.
  if (!unit || !unit.value->text().ends_with('\n')) return {};
  const std::size_t last_line = unit.value->line_count();
  // The grammar takes the block as the lines that open and close it.
  if (grammar_.take("{", number) != MissionGrammar::Line::open ||
      grammar_.take("}", last_line) != MissionGrammar::Line::close) {
    fault_ = grammar_.fault();
    return {};
  }
  for_each_block(unit.value->root(), [&](const MissionBlock& block, int) { visit_(block); });
  return {unit.value->text().size(), last_line - number + 1};
}

void BlockWalk::visit_shell() {
  MissionBlock block;
  block.type = shell_->type;
  block.line = shell_->line;
  block.end_line = shell_->large->end_line;
  // Gathering stopped at the first nested block, so the survey supplies the large block's own
  // lines that come later.
  shell_->body += shell_->large->late_body;
  block.body = shell_->body;
  block.body_line = shell_->body_line;
  visit_(block);
  shell_.reset();
}

void BlockWalk::read_unit() {
  const std::string_view text =
      unit_start_ ? std::string_view(unit_start_, static_cast<std::size_t>(unit_end_ - unit_start_)) : unit_;
  ReadResult<MissionTree> unit = read_mission_in_place_or_fault(text, name_, unit_line_);
  // Cleared before the fault check so that the walk is outside the block either way, and take
  // finds nothing to copy.
  unit_depth_ = 0;
  unit_start_ = nullptr;
  if (!unit) {
    fault_ = std::move(unit.fault);
    return;
  }
  for_each_block(unit.value->root(), [&](const MissionBlock& block, int) { visit_(block); });
}

}  // namespace missiongen
