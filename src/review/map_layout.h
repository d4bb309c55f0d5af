#pragma once

#include <string_view>

namespace missiongen {

// The picture's layout in pixels: a title band, a square map area, a legend on the right.
constexpr double picture_width = 1200;
constexpr double picture_height = 1000;
constexpr double map_left = 30;
constexpr double map_top = 90;
constexpr double map_size = 880;
constexpr double legend_left = 940;
constexpr double north_arrow_inset = 35;  // from the map area's top right corner to the arrow's tip
constexpr double least_span = 5000;  // metres: a lone icon still gets a readable grid

// Metres from the map's origin beyond which a position lies on no map: the largest maps
// are a few hundred kilometres across. The check reports positions beyond it; the
// picture draws them at this distance.
constexpr double farthest_coordinate = 10'000'000;

constexpr std::string_view background_colour = "#f3eedf";
constexpr std::string_view allied_colour = "#c0392b";
constexpr std::string_view axis_colour = "#2a5caa";
constexpr std::string_view neutral_colour = "#7f7f7f";
constexpr std::string_view front_colour = "#5b3a29";
constexpr std::string_view legend_colour = "#555555";
constexpr double later_opacity = 0.4;  // icons that start disabled and are shown during the mission

}  // namespace missiongen
