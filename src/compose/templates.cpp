#include "compose/templates.h"

#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {

namespace {
constexpr std::string_view name_key = "Name = \"";
}  // namespace

Templates::Templates(std::string joined, std::string helpers, std::string lines, std::string transports)
    : joined_(std::move(joined)),
      helpers_(std::move(helpers)),
      lines_(std::move(lines)),
      transports_(std::move(transports)) {
  // Every "Name = "<name>"" with two blanks before it, the first of each name kept: what a
  // search for the first such line of one name finds.
  const std::string_view text = joined_;
  for (auto at = text.find(name_key); at != not_found; at = text.find(name_key, at + name_key.size())) {
    if (at < 2 || text[at - 1] != ' ' || text[at - 2] != ' ') continue;
    const auto name_start = at + name_key.size();
    const auto name_end = text.find('"', name_start);
    if (name_end == not_found) break;
    first_heads_.try_emplace(std::string(text.substr(name_start, name_end - name_start)), at - 2);
  }
}

std::string Templates::take_joined() && {
  first_heads_.clear();
  return std::move(joined_);
}

std::string Templates::group(std::string_view name, std::string_view where) const {
  return group_form(group_inside(name, where));
}

std::string_view Templates::group_inside(std::string_view name, std::string_view where) const {
  if (name.find('"') == std::string_view::npos) {
    if (const auto head = first_heads_.find(name); head != first_heads_.end()) {
      const auto close = close_of(head->second);
      if (close != not_found) return std::string_view(joined_).substr(head->second, close - head->second);
    }
  }
  // Not in the index, or not a name it can hold: the search of the text answers, or stops
  // the run with its message.
  return require_group_inside(joined_, name, where);
}

std::size_t Templates::close_of(std::size_t head) const {
  {
    const std::scoped_lock hold(known_closes_->lock);
    if (const auto known = known_closes_->close_of_head.find(head); known != known_closes_->close_of_head.end()) {
      return known->second;
    }
  }
  // Found outside the lock: two threads that look the same group up both find one answer.
  const auto close = closing_brace(joined_, head);
  const std::scoped_lock hold(known_closes_->lock);
  known_closes_->close_of_head.emplace(head, close);
  return close;
}

std::size_t Templates::find_in_helpers(std::string_view needle) const { return searched_in_helpers(needle).first; }

std::size_t Templates::count_in_helpers(std::string_view needle) const { return searched_in_helpers(needle).count; }

Templates::KnownSearches::Found Templates::searched_in_helpers(std::string_view needle) const {
  {
    const std::scoped_lock hold(known_searches_->lock);
    if (const auto known = known_searches_->by_needle.find(needle); known != known_searches_->by_needle.end()) {
      return known->second;
    }
  }
  // Searched outside the lock, as close_of does: both threads find the same answer.
  const KnownSearches::Found found{TextSearch(needle).find(helpers_), count_occurrences(helpers_, needle)};
  const std::scoped_lock hold(known_searches_->lock);
  known_searches_->by_needle.try_emplace(std::string(needle), found);
  return found;
}

}  // namespace missiongen
