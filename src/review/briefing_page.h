#pragma once

#include <string>
#include <vector>

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "review/map_picture.h"

namespace missiongen {

// The briefing as a web page: the picture at the top left, scaled down to fit the window
// (at most its own size, at most 1.2 times the window's height), and the mission's name,
// briefing and author from the labels of the Options block beside it, or below it when
// the window is too narrow for both. With two pictures (one per side) the page shows the
// first and offers a switch between them. `labels` may be null; the page then shows
// `mission_name` alone.
[[nodiscard]] std::string briefing_page_html(const MissionTree& mission, const LabelTable* labels,
                                             const std::vector<MapPicture>& pictures, std::string_view mission_name);

}  // namespace missiongen
