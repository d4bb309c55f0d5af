#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// The edits (a letter added, dropped or changed) that turn `a` into `b`; once they are
// certain to exceed `limit`, limit + 1 instead, so that a search for the nearest of many
// long names stops early on each far one.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b,
                                        std::size_t limit = std::numeric_limits<std::size_t>::max() - 1);

// The candidate nearest to `name`, for a "did you mean" hint: a candidate that differs from
// it only in case comes first; then the fewest edits, case ignored; the first in order
// among equally near ones. None when there is no candidate.
[[nodiscard]] std::optional<std::string> nearest_name(std::string_view name,
                                                      const std::vector<std::string_view>& candidates);

// The same, only when near enough to be a slip of the keyboard: at most a third of the
// longer name's letters, and never more than three, differ (case ignored).
[[nodiscard]] std::optional<std::string> likely_meant(std::string_view name,
                                                      const std::vector<std::string_view>& candidates);

}  // namespace missiongen
