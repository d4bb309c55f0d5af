/*
 * Draws a side's transport groups by number and joins them into one text, adjusting only the
 * copies so the shared templates stay as they are.
 */
#include "compose/transports.h"

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::string pick_transports(const Templates& templates, Season season, RandomSource& random, Side side) {
  const std::string prefix = "transport_" + name_of(side);
  // The count is also the highest number that can be drawn, so the groups must be numbered from 1
  // without gaps: with 5 groups, a drawn 4 needs "_4" to exist.
  const auto groups = count_occurrences(templates.transports(), prefix);
  if (groups < 3) {
    throw GenerationError("the transport group holds " + std::to_string(groups) + " groups " +
                          quoted(prefix + "_<n>") + ", fewer than the 3 a side needs");
  }
  std::string transports;
  for (int number : random.sample(1, static_cast<int>(groups), 3)) {
    auto group = require_group(templates.transports(), prefix + "_" + std::to_string(number), "the transport group");
    if (season == Season::winter) {
      const auto timer = group.find("ship_timer");
      // Searching from the timer's position leaves any earlier "Random = " of the group alone.
      if (timer != not_found) group = replace_substr(group, "Random = ", ";", "0", timer);
    }
    transports += group;
  }
  return transports;
}

}  // namespace missiongen
