/*
 * Classifies mission lines one by one, keeping the type word that waits for its brace and the
 * stack of open blocks. Lines must come in order, with finish() after the last, since only then is
 * an unclosed block known. A fault does not reset this state, so the caller should stop there.
 */
#include "mission_model/mission_grammar.h"

#include "base/text.h"

namespace missiongen {

bool is_type_word(std::string_view text) {
  if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
  for (char c : text) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

MissionGrammar::Line MissionGrammar::failed(std::size_t line, const std::string& what) {
  fault_ = source_ + ":" + std::to_string(line) + ": " + what;
  return Line::fault;
}

MissionGrammar::Line MissionGrammar::take(std::string_view line, std::size_t number) {
  if (line.empty()) return Line::blank;
  // Tested before comments, so a comment between a type word and its "{" is a fault, while blank
  // lines have already returned and may stand there. The fault names the type word's line.
  if (pending_ && line != "{") {
    return failed(pending_line_, quoted(pending_type_) + " is not followed by \"{\" on the next line");
  }
  if (line.front() == '#') return Line::comment;
  if (line == "{") {
    if (!pending_) return failed(number, "\"{\" without a type word on the line before it");
    // depth_ does not count the new block yet: the 200th opens, the 201st fails.
    if (depth_ >= max_block_depth) {
      return failed(pending_line_, quoted(pending_type_) + " is nested more than " + std::to_string(max_block_depth) +
                                       " blocks deep");
    }
    // Closing a block only lowers depth_, so open_ never shrinks and an entry is added only at a
    // new greatest depth.
    if (open_.size() == depth_) open_.emplace_back();
    open_[depth_].type.assign(pending_type_);
    open_[depth_].line = pending_line_;
    ++depth_;
    pending_ = false;
    return Line::open;
  }
  if (line == "}") {
    if (depth_ == 0) return failed(number, "\"}\" closes no open block");
    --depth_;
    return Line::close;
  }
  if (line.back() == ';') {
    if (depth_ == 0) return failed(number, quoted(line) + " stands outside any block");
    return Line::field;
  }
  if (is_type_word(line)) {
    pending_type_.assign(line);
    pending_line_ = number;
    pending_ = true;
    return Line::type_word;
  }
  return failed(number, "cannot read " + quoted(line) + ": neither a field ending in \";\", a type word, nor a brace");
}

bool MissionGrammar::finish() {
  if (pending_) {
    failed(pending_line_, quoted(pending_type_) + " is not followed by \"{\"");
    return false;
  }
  // Of several open blocks the innermost is named.
  if (depth_ > 0) {
    failed(open_[depth_ - 1].line, quoted(open_[depth_ - 1].type) + " opened here is never closed");
    return false;
  }
  return true;
}

}  // namespace missiongen
