#include "base/text.h"

#include "base/shown_text.h"

#include <algorithm>
#include <cstring>

namespace missiongen {

std::string ascii_lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  return lowered;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

namespace {

// Bytes of mission text from the most to the least frequent, as counted over the shipped
// templates; a byte not listed is rarer than all of them.
constexpr std::string_view bytes_by_frequency =
    " 0\r\n;=erios1.at\"OnP2c3d5lp_m64AyYX8ZC79I[]gbDxTN{}jMSuUWhL\\fvkGERB-Vz,";

// How rare a byte is in mission text: higher is rarer.
std::size_t rarity(char byte) {
  const auto rank = bytes_by_frequency.find(byte);
  return rank == std::string_view::npos ? bytes_by_frequency.size() : rank;
}

}  // namespace

TextSearch::TextSearch(std::string_view needle) : needle_(needle) {
  // The last of the rarest bytes: names share their starts ("fighters_allied_1", "_2").
  for (std::size_t at = 1; at < needle.size(); ++at) {
    if (rarity(needle[at]) >= rarity(needle[anchor_])) anchor_ = at;
  }
}

std::size_t TextSearch::find(std::string_view text, std::size_t from) const {
  if (from > text.size()) return std::string_view::npos;
  if (needle_.empty()) return from;
  const char anchor = needle_[anchor_];
  for (auto at = text.find(anchor, from + anchor_); at != std::string_view::npos; at = text.find(anchor, at + 1)) {
    const std::size_t start = at - anchor_;
    if (text.compare(start, needle_.size(), needle_) == 0) return start;
  }
  return std::string_view::npos;
}

std::size_t count_occurrences(std::string_view text, std::string_view needle) {
  if (needle.empty()) return text.size() + 1;
  const TextSearch search(needle);
  std::size_t count = 0;
  for (auto at = search.find(text); at != std::string_view::npos; at = search.find(text, at + needle.size())) {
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

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or 0. Surrogates
// and overlong forms are not well formed.
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                            : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
  return length;
}

// A character that is valid UTF-8 yet steers what a terminal shows: a C1 control (U+0080 to
// U+009F; U+009B starts a control sequence as ESC [ does) or a bidirectional embedding,
// override or isolate (U+202A to U+202E, U+2066 to U+2069), which reorders the text after it.
bool steers_a_terminal(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 2) return byte(0) == 0xC2 && byte(1) <= 0x9F;
  if (character.size() != 3 || byte(0) != 0xE2) return false;
  return (byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) ||
         (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9);
}

}  // namespace

std::string shown_text(std::string_view text, std::size_t limit) {
  constexpr char digits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(std::min(text.size(), limit) + 2);
  std::size_t at = 0;
  while (at < text.size() && shown.size() < limit) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte >= 0x20 && byte != 0x7F ? utf8_length(text.substr(at)) : 0;
    if (length > 0 && steers_a_terminal(text.substr(at, length))) length = 0;
    if (length > 0) {
      shown.append(text, at, length);
      at += length;
    } else if (byte == 0) {
      shown += "\\0";
      ++at;
    } else {
      shown += "\\x";
      shown += digits[byte >> 4];
      shown += digits[byte & 15];
      ++at;
    }
  }
  if (at < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes in all)";
  return shown;
}

std::string QuoteText::operator()(std::string_view text) const { return '"' + shown_text(text) + '"'; }

}  // namespace missiongen
