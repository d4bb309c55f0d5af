#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mission_model/mission_tree.h"
#include "tools/map_picture.h"
#include "tools/map_symbols.h"
#include "tools/svg_writer.h"

namespace missiongen {

// The grid step in metres: 1, 2 or 5 times a power of ten kilometres, so that at most ten
// lines cross the map.
[[nodiscard]] double grid_step(double span);

// The kilometre grid with its labels, clipped by the caller to the map area.
void draw_grid(SvgWriter& svg, const MapFrame& frame);
void draw_scale_bar_and_north_arrow(SvgWriter& svg, const MapFrame& frame);

// "15.09.1942 16:16, Medium clouds at 1061 m, 7 °C, wind 7 m/s from 164°", from the
// Options block (null: "no Options block").
[[nodiscard]] std::string date_time_and_weather(const MissionBlock* options);

void draw_title(SvgWriter& svg, std::string_view name, std::string_view subtitle);

// The legend: the symbols shown, the object colours and the front line when `objects`, the grid size.
void draw_legend(SvgWriter& svg, const std::vector<const IconSymbol*>& shown, bool objects, const MapFrame& frame);

}  // namespace missiongen
