#pragma once

#include <array>
#include <string>
#include <string_view>

#include "compose/choices.h"
#include "compose/options_stage.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"

namespace missiongen {

// The mission's briefing in the labels' markup: the map of `frame`, its date and the time,
// the weather of `options`, then a section per side `played` (axis first when both are
// played) with its situation, its flights and an air start warning from `plans` (indexed
// allied, axis), and "Mission created: " + `created`. UTF-8 text.
[[nodiscard]] std::string briefing_text(const MissionFrame& frame, const OptionsResult& options, PlayedSides played,
                                        const std::array<SidePlan, 2>& plans, std::string_view created);

// `labels` with its placeholders filled: every "<name>" with `mission_name`, then every
// "<description>" with `briefing`, then every "<author>" with the author.
[[nodiscard]] std::string fill_labels(std::string_view labels, std::string_view mission_name,
                                      std::string_view briefing);

}  // namespace missiongen
