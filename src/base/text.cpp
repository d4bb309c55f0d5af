#include "base/text.h"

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

std::string QuoteText::operator()(std::string_view text) const {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

}  // namespace missiongen
