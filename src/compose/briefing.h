#pragma once

#include <string>
#include <string_view>

#include "compose/run_state.h"

namespace missiongen {

// The mission's briefing in the labels' markup: place, date and time, the weather, then
// a section per played side (axis first when both are played) with its situation, its
// flights and an air start warning, and "Mission created: " + `created`. UTF-8 text.
[[nodiscard]] std::string briefing_text(const RunState& state, std::string_view created);

// `labels` with its placeholders filled: every "<name>" with `mission_name`, then every
// "<description>" with `briefing`, then every "<author>" with the author.
[[nodiscard]] std::string fill_labels(std::string_view labels, std::string_view mission_name,
                                      std::string_view briefing);

}  // namespace missiongen
