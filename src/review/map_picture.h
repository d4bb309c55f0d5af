#pragma once

#include <string>
#include <string_view>

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"

namespace missiongen {

enum class PictureSide { allied, axis };

[[nodiscard]] constexpr std::string_view name_of(PictureSide side) {
  return side == PictureSide::allied ? "allied" : "axis";
}

// The coalition number whose icons a side sees: allied 1 and axis 2 in the second war,
// 3 and 4 in the first.
[[nodiscard]] constexpr long long coalition_of(PictureSide side, bool first_war) {
  return (side == PictureSide::allied ? 1 : 2) + (first_war ? 2 : 0);
}

struct PictureOptions {
  PictureSide side = PictureSide::allied;
  bool objects = false;      // also every placed object and the front line, beneath the icons
  bool map = true;           // the map's towns, airfields and front beneath all (review/map_layer.h)
  std::string mission_name;  // for the title when the labels give no name
};

struct PicturePoint {
  double x;  // pixels from the left
  double y;  // pixels from the top
};

// A rectangle of the picture, in pixels.
struct PictureBox {
  double left, top, right, bottom;
};

// Where ground positions land in the picture: north (the game's +X) up, east (+Z) right.
struct MapFrame {
  double north = 0;  // the X at the top edge of the map area, metres
  double west = 0;   // the Z at the left edge of the map area, metres
  double span = 1;   // metres shown across the (square) map area
  double left = 0;   // the map area in the picture, pixels
  double top = 0;
  double size = 1;

  [[nodiscard]] double scale() const { return size / span; }
  [[nodiscard]] PicturePoint to_picture(double x, double z) const {
    return {left + (z - west) * scale(), top + (north - x) * scale()};
  }
};

struct MapPicture {
  std::string svg;
  MapFrame frame;
  double width = 0;
  double height = 0;
  PictureSide side = PictureSide::allied;
  bool first_war = false;    // the mission's theatre, from its coalitions or countries
  std::string empty_reason;  // why nothing of the side is drawn; empty when something is
};

// The briefing map as a side sees it: the MCU_Icon blocks whose Coalitions hold the side's
// coalition (those that start disabled, shown during the mission, in a lighter style),
// with their captions from `labels` and the lines to their targets; the side's spawn
// airfields (Airfield blocks offering planes) with their names; a kilometre grid, a scale
// bar, a north arrow, a title from the Options block and a legend of what is drawn. The
// theatre is the first war when a coalition 3 or 4, or a first-war country (300 to 499),
// appears. When the side has nothing to draw, the picture says why, as does
// `empty_reason`. `labels` may be null (no captions, the title from
// `options.mission_name`). Values that do not read stop with a GenerationError naming
// the line.
[[nodiscard]] MapPicture draw_map_picture(const MissionTree& mission, const LabelTable* labels,
                                          const PictureOptions& options);

}  // namespace missiongen
