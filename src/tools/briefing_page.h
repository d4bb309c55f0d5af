#pragma once

#include <string>

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "tools/map_picture.h"

namespace missiongen {

// The briefing as a web page: the picture at the top left (so its pixels stand where its
// frame says), the mission's name, briefing and author from the labels of the Options
// block beside it. `labels` may be null; the page then shows `mission_name` alone.
[[nodiscard]] std::string briefing_page_html(const MissionTree& mission, const LabelTable* labels,
                                             const MapPicture& picture, std::string_view mission_name);

}  // namespace missiongen
