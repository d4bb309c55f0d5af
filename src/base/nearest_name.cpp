/*
 * Ranks candidate names by edit distance over lowercased copies; the stricter lookup only tests
 * the nearest one's distance against its length, so a rejected winner gives none.
 */
#include "base/nearest_name.h"

#include <algorithm>

#include "base/text.h"

namespace missiongen {

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  // One row suffices: before pass i, row[j] holds the edits from the first i - 1 letters of a to
  // the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t row_least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The old row[j] is from the previous pass, row[j - 1] from this one, so diagonal keeps the
      // overwritten entry.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      row_least = std::min(row_least, row[j]);
    }
    // Every later row is at least this row's least: the distance is past the limit.
    if (row_least > limit) return limit + 1;
  }
  return row[b.size()];
}

std::optional<std::string> nearest_name(std::string_view name, const std::vector<std::string_view>& candidates) {
  for (const std::string_view candidate : candidates) {
    if (equal_ignoring_case(name, candidate)) return std::string(candidate);
  }
  const std::string lowered = ascii_lowered(name);
  std::optional<std::string> best;
  std::size_t best_distance = 0;
  for (const std::string_view candidate : candidates) {
    const std::size_t distance = edit_distance(lowered, ascii_lowered(candidate));
    // Strictly less, so the earlier of equals stays.
    if (!best || distance < best_distance) {
      best = std::string(candidate);
      best_distance = distance;
    }
  }
  return best;
}

std::optional<std::string> likely_meant(std::string_view name, const std::vector<std::string_view>& candidates) {
  std::optional<std::string> best = nearest_name(name, candidates);
  if (!best) return best;
  const std::size_t distance = edit_distance(ascii_lowered(name), ascii_lowered(*best));
  const std::size_t longer = std::max(name.size(), best->size());
  // "mpa" for "map" is 2 edits: 2 * 3 > 3 gives none, while 2 edits in 6 letters pass.
  if (distance > 3 || distance * 3 > longer) return std::nullopt;
  return best;
}

}  // namespace missiongen
