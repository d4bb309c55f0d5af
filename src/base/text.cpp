#include "base/text.h"

#include <cstring>

namespace missiongen {

std::size_t count_occurrences(std::string_view text, std::string_view needle) {
  if (needle.empty()) return text.size() + 1;
  std::size_t count = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, copied)) {
    result.append(text, copied, at - copied);
    result.append(to);
    copied = at + from.size();
  }
  result.append(text, copied);
  return result;
}

void erase_all(std::string& text, std::string_view what) {
  if (what.empty()) return;
  auto next = text.find(what);
  if (next == std::string::npos) return;
  // What is kept moves down behind the read position, so the text is walked once.
  std::size_t write = next;
  while (next != std::string::npos) {
    const std::size_t read = next + what.size();
    next = text.find(what, read);
    const std::size_t end = next == std::string::npos ? text.size() : next;
    std::memmove(text.data() + write, text.data() + read, end - read);
    write += end - read;
  }
  text.resize(write);
}

void release(std::string& text) { std::string().swap(text); }

std::string QuoteText::operator()(std::string_view text) const {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

}  // namespace missiongen
