#pragma once

#include "mission_model/mission_tree.h"
#include "review/map_picture.h"
#include "review/svg_writer.h"

namespace missiongen {

// The map beneath a mission's icons, from the facts of the mission's map (told by its
// Options block): the front line of the data's date nearest the mission's, the airfields
// with their runways and names, and the towns and villages with their names, sized by
// kind and thinned so that no two names overlap. Clipped by the caller to the map area.
// Draws nothing for a map the facts do not cover. Returns whether it drew.
bool draw_map_layer(SvgWriter& svg, const MissionTree& mission, const MapFrame& frame);

// The layer's key in the legend column from the height `top` down: the map, the front's
// sides and the date of the front line drawn (said to be the data's nearest to the
// mission's date). It ends above the scale bar at the column's foot.
void draw_map_layer_key(SvgWriter& svg, const MissionTree& mission, double top);

}  // namespace missiongen
