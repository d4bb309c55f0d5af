/*
 * Hands out the items of a settings text one per call, in text order. A key stays in open_ until a
 * later line that does not continue it, or the end of the text, completes its value; if that line
 * is not a key, its own item waits in waiting_ for the next call.
 */
#include "base/ini_lines.h"

#include "base/text.h"

namespace missiongen {

IniItem IniScanner::item_of(std::string_view line, std::size_t line_start) const {
  const std::string_view stripped = trimmed(line, ini_blanks);
  IniItem item;
  item.line = line_number_;
  item.written = stripped;
  item.indent = line.find_first_not_of(ini_blanks);
  // Tested before the separators, so [a=b] is a section, while [] is too short and keeps the
  // default kind.
  if (stripped.size() >= 3 && stripped.front() == '[' && stripped.back() == ']') {
    item.kind = IniItem::Kind::section;
    item.name = stripped.substr(1, stripped.size() - 2);
    return item;
  }
  const auto separator = stripped.find_first_of("=:");
  if (separator == std::string_view::npos) return item;
  item.kind = IniItem::Kind::key;
  item.name = trimmed(stripped.substr(0, separator), ini_blanks);
  const std::string_view value = trimmed(stripped.substr(separator + 1), ini_blanks);
  item.value = value;
  if (value.empty()) {
    // An empty value sits at the line's end, before any CR: for "key =\r" starting at 10, 10 + 6 -
    // 1 = 15.
    item.value_begin = line_start + line.size() - (line.ends_with('\r') ? 1 : 0);
  } else {
    item.value_begin = static_cast<std::size_t>(value.data() - text_.data());
  }
  item.value_end = item.value_begin + value.size();
  return item;
}

std::optional<IniItem> IniScanner::next() {
  if (waiting_) {
    std::optional<IniItem> item = std::move(waiting_);
    waiting_.reset();
    return item;
  }
  while (at_ < text_.size()) {
    auto end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    const std::size_t line_start = at_;
    const std::string_view line = text_.substr(line_start, end - line_start);
    at_ = end + 1;
    ++line_number_;

    const std::string_view stripped = trimmed(line, ini_blanks);
    if (stripped.empty()) {
      if (open_) ++empty_lines_;
      continue;
    }
    if (stripped.front() == '#' || stripped.front() == ';') continue;  // does not end a value
    const std::size_t indent = line.find_first_not_of(ini_blanks);
    if (open_ && indent > open_->indent) {
      if (open_->continuation_indent.empty()) open_->continuation_indent = line.substr(0, indent);
      // Two empty lines between a and b put three line breaks between them; empty lines that no
      // continuation follows are dropped.
      open_->value.append(empty_lines_ + 1, '\n');
      open_->value.append(stripped);
      open_->value_end = line_start + line.find_last_not_of(ini_blanks) + 1;
      empty_lines_ = 0;
      continue;
    }
    empty_lines_ = 0;
    IniItem item = item_of(line, line_start);
    std::optional<IniItem> ended = std::move(open_);
    // Moving from an optional leaves it engaged, so without the reset the old key would still
    // count as open after a section.
    open_.reset();
    if (item.kind == IniItem::Kind::key) {
      open_ = std::move(item);
    } else if (ended) {
      waiting_ = std::move(item);
    } else {
      return item;
    }
    if (ended) return ended;
  }
  std::optional<IniItem> last = std::move(open_);
  open_.reset();
  return last;
}

}  // namespace missiongen
