#include "data/substitutions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace missiongen {
namespace {

using ByteCounts = std::array<std::size_t, 256>;

// Counts of a sample of the text's bytes, spread over all of it: enough to tell common bytes
// from rare ones at a fraction of a pass over a large text.
ByteCounts count_bytes(std::string_view text) {
  constexpr std::size_t samples = 1 << 16;
  const std::size_t step = std::max<std::size_t>(1, text.size() / samples);
  ByteCounts counts{};
  for (std::size_t at = 0; at < text.size(); at += step) ++counts[static_cast<unsigned char>(text[at])];
  return counts;
}

// Finds `needle` by scanning for its rarest byte. Find texts often start with a letter
// that fills the mission text, where a scan for the first character crawls; a rare
// byte lets the scan run at memchr speed.
class RareByteSearch {
 public:
  RareByteSearch(std::string_view needle, const ByteCounts& counts) : needle_(needle) {
    for (std::size_t at = 1; at < needle.size(); ++at) {
      if (counts[static_cast<unsigned char>(needle[at])] < counts[static_cast<unsigned char>(needle[anchor_])]) {
        anchor_ = at;
      }
    }
  }

  // The first occurrence at or after `from`, or npos. REQUIRES: the needle is not empty.
  [[nodiscard]] std::size_t find(std::string_view text, std::size_t from) const {
    const char anchor = needle_[anchor_];
    for (std::size_t at = text.find(anchor, from + anchor_); at != std::string_view::npos;
         at = text.find(anchor, at + 1)) {
      const std::size_t start = at - anchor_;
      if (text.compare(start, needle_.size(), needle_) == 0) return start;
    }
    return std::string_view::npos;
  }

 private:
  std::string_view needle_;
  std::size_t anchor_ = 0;
};

}  // namespace

std::string apply_substitutions(std::string text, std::span<const Substitution> table) {
  // Rows that change something write into `scratch`, which then swaps with `result`:
  // two buffers serve the whole table, and rows that find nothing copy nothing, so a
  // table that matches nowhere costs no copy at all. The scratch buffer gets room to grow,
  // so that longer replacements seldom need a fresh buffer.
  const std::size_t room = text.size() + text.size() / 8;
  std::string result = std::move(text);
  std::string scratch;
  // Only a guide to which bytes are rare, so it is not updated as rows change the text.
  const ByteCounts counts = count_bytes(result);
  for (const Substitution& row : table) {
    if (row.find.empty()) continue;
    const RareByteSearch search(row.find, counts);
    std::size_t hit = search.find(result, 0);
    if (hit == std::string::npos) continue;
    scratch.clear();
    scratch.reserve(std::max(room, result.size()));
    std::size_t copied = 0;
    while (hit != std::string::npos) {
      scratch.append(result, copied, hit - copied);
      scratch.append(row.replace);
      copied = hit + row.find.size();
      hit = search.find(result, copied);
    }
    scratch.append(result, copied);
    result.swap(scratch);
  }
  return result;
}

}  // namespace missiongen
