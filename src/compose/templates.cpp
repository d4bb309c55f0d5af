#include "compose/templates.h"

#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {

namespace {

constexpr std::string_view name_key = "Name = \"";

// The answer remembered for `key`, or else `search()`'s, remembered: the templates of a
// batch or dry run are asked the same by every run, from two threads. The search runs
// outside the lock; two threads that both search find the same answer.
template <class Answers, class Key, class Search>
std::size_t remembered(std::mutex& lock, Answers& answers, const Key& key, Search search) {
  {
    const std::scoped_lock hold(lock);
    if (const auto known = answers.find(key); known != answers.end()) return known->second;
  }
  const std::size_t answer = search();
  const std::scoped_lock hold(lock);
  answers.try_emplace(typename Answers::key_type(key), answer);
  return answer;
}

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
  return remembered(remembered_->lock, remembered_->close_of_head, head,
                    [&] { return closing_brace(joined_, head); });
}

std::size_t Templates::find_in_helpers(std::string_view needle) const {
  return remembered(remembered_->lock, remembered_->first_in_helpers, needle,
                    [&] { return TextSearch(needle).find(helpers_); });
}

std::size_t Templates::count_in_helpers(std::string_view needle) const {
  return remembered(remembered_->lock, remembered_->count_in_helpers, needle,
                    [&] { return count_occurrences(helpers_, needle); });
}

}  // namespace missiongen
