#include "review/map_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "review/map_captions.h"

namespace missiongen {
namespace {

// A map area of 100 km square from the map's origin: north (x) 0 to 100 km, east (z) 0 to 100 km.
MapFrame hundred_km() {
  MapFrame frame;
  frame.north = 100000;
  frame.west = 0;
  frame.span = 100000;
  frame.left = 30;
  frame.top = 90;
  frame.size = 880;
  return frame;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

FrontPoint front_point(FrontSide side, float x, float z) { return {19420801, 0, 0, side, 0, x, z}; }

// The key names a side of the front only where a piece of it crosses the map area, and the
// front's date only when some piece does: a piece wholly outside is not drawn.
TEST(MapLayerKey, NamesOnlyTheSidesOfTheFrontThatCrossTheMapArea) {
  const std::array<FrontPoint, 2> allied_inside{front_point(FrontSide::allied, 50000, 10000),
                                                front_point(FrontSide::allied, 50000, 90000)};
  const std::array<FrontPoint, 2> axis_outside{front_point(FrontSide::axis, 50000, 150000),
                                               front_point(FrontSide::axis, 60000, 200000)};
  // Both ends outside, the segment across the area.
  const std::array<FrontPoint, 2> axis_across{front_point(FrontSide::axis, 50000, -50000),
                                              front_point(FrontSide::axis, 50000, 150000)};
  const std::array<FrontPoint, 2> border_beyond_a_corner{front_point(FrontSide::border, 120000, 90000),
                                                         front_point(FrontSide::border, 90000, 120000)};
  using Piece = std::vector<const FrontPoint*>;
  const auto piece = [](const auto& points) { return Piece{&points[0], &points[1]}; };
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    bool allied, axis, border;
  };
  const std::vector<Case> cases{
      {"allied inside, axis outside", {piece(allied_inside), piece(axis_outside)}, true, false, false},
      {"axis across the area", {piece(axis_outside), piece(axis_across)}, false, true, false},
      {"all outside", {piece(axis_outside), piece(border_beyond_a_corner)}, false, false, false},
  };
  const MapData map{"Kuban", 100000, 100000, {}, {}, {}, {}};
  for (const Case& c : cases) {
    MapLayer layer{&map, 19420915, FrontLine{19420801, c.pieces}};
    std::string svg;
    SvgWriter writer(svg);
    draw_map_layer_key(writer, layer, hundred_km(), 400);
    EXPECT_EQ(svg.find("allied front line") != std::string::npos, c.allied) << c.name;
    EXPECT_EQ(svg.find("axis front line") != std::string::npos, c.axis) << c.name;
    EXPECT_EQ(svg.find(">front line, map data") != std::string::npos, c.border) << c.name;
    EXPECT_EQ(svg.find("front of ") != std::string::npos, c.allied || c.axis || c.border) << c.name;
    EXPECT_NE(svg.find("Map: Kuban"), std::string::npos) << c.name;
  }
}

// A long city given as a string of points is named once, at the point nearest its middle
// unless a caption of the mission stands there; places of one name far apart are each
// named; a name under the mission's symbols or captions is left out.
TEST(MapLayerNames, OnePlaceOnceAndNoneUnderTheMissionsCaptions) {
  const std::vector<PlaceRow> places{
      {"Stalingrad", PlaceKind::city, 50000, 46000}, {"Stalingrad", PlaceKind::city, 50000, 48000},
      {"Stalingrad", PlaceKind::city, 50000, 50000}, {"Stalingrad", PlaceKind::city, 50000, 52000},
      {"Stalingrad", PlaceKind::city, 50000, 54000}, {"Nikolaevka", PlaceKind::village, 20000, 20000},
      {"Nikolaevka", PlaceKind::village, 20000, 80000}, {"Kotluban", PlaceKind::town, 80000, 50000},
  };
  const MapData map{"Stalingrad", 100000, 100000, {}, {}, {}, places};
  const MapLayer layer{&map, 19420915, {}};
  const MapFrame frame = hundred_km();
  const auto drawn = [&](const std::vector<PictureBox>& kept_clear, const MapFrame& shown) {
    std::string svg;
    SvgWriter writer(svg);
    draw_map_layer(writer, layer, shown, kept_clear);
    return svg;
  };
  const PicturePoint middle = frame.to_picture(50000, 50000);
  const PicturePoint kotluban = frame.to_picture(80000, 50000);
  // A caption over the middle of the city (and its neighbour to the west) and one over Kotluban.
  const std::vector<PictureBox> captions{{middle.x - 30, middle.y - 22, middle.x + 10, middle.y + 6},
                                         {kotluban.x - 5, kotluban.y - 30, kotluban.x + 120, kotluban.y + 8}};
  struct Case {
    const char* name;
    std::vector<PictureBox> kept_clear;
    std::size_t kotluban;
  };
  for (const Case& c : {Case{"nothing kept clear", {}, 1}, Case{"under captions", captions, 0}}) {
    const std::string svg = drawn(c.kept_clear, frame);
    EXPECT_EQ(count_of(svg, ">Stalingrad</text>"), 1u) << c.name << "\n" << svg;
    EXPECT_EQ(count_of(svg, ">Nikolaevka</text>"), 2u) << c.name;
    EXPECT_EQ(count_of(svg, ">Kotluban</text>"), c.kotluban) << c.name;
  }
  // Close up the city's points stand far apart in the picture; still one name.
  MapFrame close_up = frame;
  close_up.north = 62500;
  close_up.west = 37500;
  close_up.span = 25000;
  EXPECT_EQ(count_of(drawn({}, close_up), ">Stalingrad</text>"), 1u) << drawn({}, close_up);
  // With nothing in the way the city's name stands at its middle point.
  std::string middle_dot;
  SvgWriter(middle_dot) << "<circle cx=\"" << middle.x << "\" cy=\"" << middle.y << "\" r=\"" << 4.0 << "\"";
  EXPECT_NE(drawn({}, frame).find(middle_dot), std::string::npos) << middle_dot;
}

TEST(MapCaptionWords, TemplateNamesOfIconsAreShownInWords) {
  struct Case {
    std::string_view label, shown;
  };
  for (const Case& c : {Case{"Objective_allied", "Allied objective"}, Case{"Objective_axis", "Axis objective"},
                        Case{"Enemy_airfield", "Enemy airfield"}, Case{"Target: bridge", "Target: bridge"},
                        Case{"Flight plan allied 1", "Flight plan allied 1"}, Case{"Airfield", "Airfield"}}) {
    EXPECT_EQ(player_caption(c.label), c.shown) << c.label;
  }
}

}  // namespace
}  // namespace missiongen
