#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review/map_picture.h"
#include "review/svg_writer.h"

namespace missiongen {

struct MapCaption {
  PicturePoint anchor;  // the centre of the symbol it names
  std::string text;     // plain text, escaped when drawn
  bool later = false;   // the symbol starts disabled: drawn in the lighter style
};

struct CaptionPlace {
  double x;       // left end of the baseline
  double y;
  bool leader;    // moved away from its symbol: a line joins them
};

// Where each caption goes, in order: the first of the places beside its symbol (right,
// left, above, below) that overlaps no symbol, no caption already placed and stays inside
// the map area; failing that, the first such place farther out, joined to the symbol by a
// leader line; failing that, beside the symbol even if it overlaps. Text width is
// estimated from the number of characters.
[[nodiscard]] std::vector<CaptionPlace> place_captions(const std::vector<MapCaption>& captions,
                                                       const std::vector<PicturePoint>& symbols,
                                                       const MapFrame& frame);

// What the symbols and the captions at `places` cover, for the map's own names to keep clear of.
[[nodiscard]] std::vector<PictureBox> taken_boxes(const std::vector<MapCaption>& captions,
                                                  const std::vector<PicturePoint>& symbols,
                                                  const std::vector<CaptionPlace>& places);

// Draws the captions at their places (from place_captions), with the leader lines under them.
void draw_captions(SvgWriter& svg, const std::vector<MapCaption>& captions, const std::vector<CaptionPlace>& places);
void draw_captions(SvgWriter& svg, const std::vector<MapCaption>& captions, const std::vector<PicturePoint>& symbols,
                   const MapFrame& frame);

// An icon's label as a player reads it: the names the templates give the side's objective
// marker ("Objective_allied") in words, any other name joined by underscores with blanks.
[[nodiscard]] std::string player_caption(std::string_view label);

}  // namespace missiongen
