#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mission_model/mission_tree.h"
#include "review/map_picture.h"
#include "review/map_symbols.h"
#include "review/svg_writer.h"

namespace missiongen {

// The grid step in metres: 1, 2 or 5 times a power of ten kilometres, so that at most ten
// lines cross the map.
[[nodiscard]] double grid_step(double span);

// The kilometre grid with its labels, clipped by the caller to the map area.
void draw_grid(SvgWriter& svg, const MapFrame& frame);
void draw_scale_bar_and_north_arrow(SvgWriter& svg, const MapFrame& frame);

// "15.09.1942 16:16, 7 °C, clouds: Scattered at 1061 m, wind 7 m/s from 344°", from the
// Options block (null: "no Options block"), in the briefing's words: the cloud type's
// description and the direction the wind blows from (WindLayers hold where it blows to).
[[nodiscard]] std::string date_time_and_weather(const MissionBlock* options);

void draw_title(SvgWriter& svg, std::string_view name, std::string_view subtitle);

// One line of the legend: a sample and its text.
struct LegendRow {
  enum Kind { symbol, later_symbol, square, front_line } kind;
  SymbolShape shape = SymbolShape::dot;  // for the two symbol kinds
  std::string_view colour;               // of the symbol or square
  std::string_view text;
};

// The legend: the rows given (only what the picture draws), then the grid size. Returns
// the height in the legend column below which more may be drawn.
double draw_legend(SvgWriter& svg, const std::vector<LegendRow>& rows, const MapFrame& frame);

}  // namespace missiongen
