#pragma once

#include <string>
#include <string_view>

#include "compose/run_state.h"
#include "compose/stage.h"

namespace missiongen {

// The mission's briefing in the labels' markup: place, date and time, the weather, then
// a section per played side (axis first when both are played) with its situation, its
// flights and an air start warning, and "Mission created: " + `created`. UTF-8 text.
[[nodiscard]] std::string briefing_text(const RunState& state, std::string_view created);

// The local date and time now, "YYYY-MM-DD HH:MM" on a 24-hour clock.
[[nodiscard]] std::string local_creation_time();

// Fills the labels' placeholders: every "<name>" with the mission name, then every
// "<description>" with the briefing, then every "<author>" with the author.
void fill_labels(Stage& stage);

}  // namespace missiongen
