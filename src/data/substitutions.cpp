#include "data/substitutions.h"

#include <algorithm>
#include <cstddef>

#include "base/text.h"

namespace missiongen {

std::string apply_substitutions(std::string text, std::span<const Substitution> table) {
  // Rows that change something write into `scratch`, which then swaps with `result`:
  // two buffers serve the whole table, and rows that find nothing copy nothing, so a
  // table that matches nowhere costs no copy at all. The scratch buffer gets room to grow,
  // so that longer replacements seldom need a fresh buffer.
  const std::size_t room = text.size() + text.size() / 8;
  std::string result = std::move(text);
  std::string scratch;
  for (const Substitution& row : table) {
    if (row.find.empty()) continue;
    // Scans for the find text's rarest byte: find texts often start with a letter that
    // fills the mission, where a scan for the first character would crawl.
    const TextSearch search(row.find);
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
