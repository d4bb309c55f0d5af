#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/map_facts.h"
#include "mission_model/mission_tree.h"
#include "review/map_picture.h"
#include "review/svg_writer.h"

namespace missiongen {

// What the map beneath a mission's icons shows, from the facts of the mission's map (told
// by its Options block): the map, the mission's date and the front line of the data's date
// nearest to it. None for a map the facts do not cover.
struct MapLayer {
  const MapData* map = nullptr;
  std::optional<std::int32_t> date;  // the mission's, as 19420815; none when it does not read
  FrontLine front;                   // empty without a date
};
[[nodiscard]] std::optional<MapLayer> map_layer_of(const MissionTree& mission);

// Draws the layer: the front line, the airfields with their runways and names, and the
// towns and villages with their names, sized by kind and thinned so that no two names
// overlap nor any of `kept_clear` (the mission's symbols and captions, drawn over the layer).
// A place the data gives as several rows close together (a long city) is named once.
// Clipped by the caller to the map area.
void draw_map_layer(SvgWriter& svg, const MapLayer& layer, const MapFrame& frame,
                    const std::vector<PictureBox>& kept_clear = {});

// The layer's key in the legend column from the height `top` down: the map, the sides of
// the front that cross the map area of `frame`, named as the map data's, and the date of
// the front line drawn (said to be the data's nearest to the mission's date); no front
// where none of it crosses the area. It ends above the scale bar at the column's foot.
void draw_map_layer_key(SvgWriter& svg, const MapLayer& layer, const MapFrame& frame, double top);

}  // namespace missiongen
