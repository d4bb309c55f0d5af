#include "review/map_layer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/map_facts.h"
#include "review/map_layout.h"
#include "review/markup_text.h"
#include "review/mission_map.h"

namespace missiongen {
namespace {

constexpr std::string_view place_colour = "#4a4235";
constexpr std::string_view runway_colour = "#77736a";
constexpr std::string_view airfield_colour = "#3d4a5c";
constexpr double least_font = 12;  // pixels: still readable with the page scaled to a 1366x768 screen

struct Box {
  double left, top, right, bottom;
  [[nodiscard]] bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// The names already placed; a name that would overlap one of them is left out.
class NameSpace {
 public:
  bool take(const Box& box) {
    for (const Box& taken : taken_) {
      if (taken.overlaps(box)) return false;
    }
    taken_.push_back(box);
    return true;
  }

 private:
  std::vector<Box> taken_;
};

double text_width(std::string_view text, double font_size) {
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return 0.56 * font_size * static_cast<double>(characters);
}

bool inside(const PicturePoint& at, const MapFrame& frame) {
  return at.x >= frame.left && at.x <= frame.left + frame.size && at.y >= frame.top && at.y <= frame.top + frame.size;
}

std::string_view side_colour(FrontSide side) {
  return side == FrontSide::allied ? allied_colour : side == FrontSide::axis ? axis_colour : front_colour;
}

void draw_front(SvgWriter& svg, const FrontLine& line, const MapFrame& frame) {
  for (const auto& piece : line.pieces) {
    if (piece.size() < 2) continue;
    const FrontSide side = piece.front()->side;
    svg << "<polyline fill=\"none\" stroke=\"" << side_colour(side) << "\" stroke-width=\"4\" stroke-opacity=\"0.7\""
        << " stroke-linejoin=\"round\"" << (side == FrontSide::border ? " stroke-dasharray=\"14 5\"" : "")
        << " points=\"";
    for (const FrontPoint* point : piece) {
      const PicturePoint at = frame.to_picture(point->x, point->z);
      svg << at.x << "," << at.y << " ";
    }
    svg << "\"/>\n";
  }
}

struct Airfield {
  std::string_view name;
  PicturePoint at;
  std::vector<const AirfieldRow*> runways;
};

std::vector<Airfield> airfields_in(const MapData& map, const MapFrame& frame) {
  std::vector<Airfield> airfields;
  std::map<std::string_view, std::size_t> by_name;
  for (const AirfieldRow& row : map.airfields) {
    const bool has_point = row.airfield_x == row.airfield_x && row.airfield_z == row.airfield_z;
    if (!has_point && !row.has_runway()) continue;
    const PicturePoint at = has_point ? frame.to_picture(row.airfield_x, row.airfield_z)
                                      : frame.to_picture(row.start_x, row.start_z);
    const auto [found, added] = by_name.emplace(row.airfield, airfields.size());
    if (added) airfields.push_back({row.airfield, at, {}});
    if (row.has_runway()) airfields[found->second].runways.push_back(&row);
  }
  std::erase_if(airfields, [&](const Airfield& airfield) { return !inside(airfield.at, frame); });
  return airfields;
}

void draw_airfields(SvgWriter& svg, const std::vector<Airfield>& airfields, const MapFrame& frame) {
  // A runway is about 50 m wide; at a small scale it stays a visible stroke.
  const double width = std::max(3.0, 50 * frame.scale());
  for (const Airfield& airfield : airfields) {
    if (airfield.runways.empty()) {
      svg << "<circle cx=\"" << airfield.at.x << "\" cy=\"" << airfield.at.y << "\" r=\"4\" fill=\"none\" stroke=\""
          << runway_colour << "\" stroke-width=\"2\"/>\n";
    }
    for (const AirfieldRow* runway : airfield.runways) {
      const PicturePoint from = frame.to_picture(runway->start_x, runway->start_z);
      const PicturePoint to = frame.to_picture(runway->end_x, runway->end_z);
      svg << "<line x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x << "\" y2=\"" << to.y
          << "\" stroke=\"" << runway_colour << "\" stroke-width=\"" << width << "\" stroke-linecap=\"round\"/>\n";
    }
  }
}

struct Name {
  std::string_view text;
  PicturePoint at;
  double font_size;
  bool airfield;
  int dot;  // radius of the place's dot, 0 for none
  bool leftward = false;  // written to the left of its place, near the map's right edge
};

double font_size_of(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::city: return 16;
    case PlaceKind::town: return 14;
    default: return least_font;
  }
}

// The names in the order they claim room: cities, airfields, towns, then villages.
std::vector<Name> names_in(const MapData& map, const std::vector<Airfield>& airfields, const MapFrame& frame) {
  std::vector<Name> names;
  const auto add_places = [&](auto wanted) {
    for (const PlaceRow& place : map.places) {
      if (!wanted(place.kind)) continue;
      const PicturePoint at = frame.to_picture(place.x, place.z);
      if (!inside(at, frame)) continue;
      names.push_back({place.name, at, font_size_of(place.kind), false, place.kind == PlaceKind::city ? 4 : 3});
    }
  };
  add_places([](PlaceKind kind) { return kind == PlaceKind::city; });
  for (const Airfield& airfield : airfields) names.push_back({airfield.name, airfield.at, least_font, true, 0});
  add_places([](PlaceKind kind) { return kind == PlaceKind::town; });
  add_places([](PlaceKind kind) { return kind == PlaceKind::village || kind == PlaceKind::place; });
  return names;
}

void draw_names(SvgWriter& svg, std::vector<Name> names, const MapFrame& frame) {
  NameSpace room;
  // The north arrow keeps its corner.
  const double arrow_x = frame.left + frame.size - north_arrow_inset;
  room.take({arrow_x - 16, frame.top + 14, arrow_x + 16, frame.top + 74});
  std::vector<const Name*> shown;
  for (Name& name : names) {
    const double width = text_width(name.text, name.font_size);
    // A name that would run past the map's right edge is written to the left of its place.
    name.leftward = name.at.x + 7 + width > frame.left + frame.size - 4;
    const Box box = name.leftward
                        ? Box{name.at.x - 7 - width, name.at.y - name.font_size - 2, name.at.x + 4, name.at.y + 4}
                        : Box{name.at.x - 4, name.at.y - name.font_size - 2, name.at.x + 7 + width, name.at.y + 4};
    // The same place twice (two sources) is drawn once.
    const bool again = std::any_of(shown.begin(), shown.end(), [&](const Name* other) {
      return other->text == name.text && std::abs(other->at.x - name.at.x) + std::abs(other->at.y - name.at.y) < 60;
    });
    if (!again && room.take(box)) shown.push_back(&name);
  }
  svg << "<g font-family=\"sans-serif\" stroke=\"" << background_colour
      << "\" stroke-width=\"3\" paint-order=\"stroke\" stroke-opacity=\"0.8\">\n";
  for (const Name* name : shown) {
    if (name->dot > 0) {
      svg << "<circle cx=\"" << name->at.x << "\" cy=\"" << name->at.y << "\" r=\"" << static_cast<double>(name->dot)
          << "\" fill=\"" << place_colour << "\" stroke=\"none\"/>\n";
    }
    svg << "<text x=\"" << (name->leftward ? name->at.x - 6 : name->at.x + 6) << "\" y=\"" << name->at.y - 3
        << "\" font-size=\"" << name->font_size << "\"" << (name->leftward ? " text-anchor=\"end\"" : "") << " fill=\"" << (name->airfield ? airfield_colour : place_colour) << "\""
        << (name->airfield ? " font-style=\"italic\"" : "") << (name->font_size > 15 ? " font-weight=\"bold\"" : "")
        << ">" << escape_markup(name->text) << "</text>\n";
  }
  svg << "</g>\n";
}

std::string date_text(std::int32_t date) {
  const auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  return two(date % 100) + "." + two(date / 100 % 100) + "." + std::to_string(date / 10000);
}

}  // namespace

std::optional<MapLayer> map_layer_of(const MissionTree& mission) {
  const MissionMapNames names = mission_map_names(mission);
  const MapData* map = mission_map(names);
  if (!map) return std::nullopt;
  MapLayer layer{map, mission_date(names.date.value), {}};
  if (layer.date) layer.front = front_line_for(*map, *layer.date);
  return layer;
}

void draw_map_layer(SvgWriter& svg, const MapLayer& layer, const MapFrame& frame) {
  draw_front(svg, layer.front, frame);
  const std::vector<Airfield> airfields = airfields_in(*layer.map, frame);
  draw_airfields(svg, airfields, frame);
  draw_names(svg, names_in(*layer.map, airfields, frame), frame);
}

void draw_map_layer_key(SvgWriter& svg, const MapLayer& layer, double top) {
  const FrontLine& line = layer.front;
  double y = top + 36;
  svg << "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"#1d1d1d\">\n<text x=\"" << legend_left << "\" y=\""
      << y << "\" font-weight=\"bold\">Map: " << escape_markup(layer.map->name) << "</text>\n";
  const auto row = [&](std::string_view text) {
    svg << "<text x=\"" << legend_left + 34 << "\" y=\"" << y + 5 << "\">" << escape_markup(text) << "</text>\n";
  };
  y += 24;
  svg << "<line x1=\"" << legend_left << "\" y1=\"" << y << "\" x2=\"" << legend_left + 26 << "\" y2=\"" << y
      << "\" stroke=\"" << runway_colour << "\" stroke-width=\"5\"/>\n";
  row("airfield runway");
  y += 22;
  svg << "<circle cx=\"" << legend_left + 13 << "\" cy=\"" << y << "\" r=\"3\" fill=\"" << place_colour << "\"/>\n";
  row("town or village");
  if (line.date == 0) {
    svg << "</g>\n";
    return;
  }
  for (const FrontSide side : {FrontSide::allied, FrontSide::axis, FrontSide::border}) {
    const bool drawn = std::any_of(line.pieces.begin(), line.pieces.end(),
                                   [&](const auto& piece) { return piece.front()->side == side; });
    if (!drawn) continue;
    y += 22;
    svg << "<line x1=\"" << legend_left << "\" y1=\"" << y << "\" x2=\"" << legend_left + 26 << "\" y2=\"" << y
        << "\" stroke=\"" << side_colour(side) << "\" stroke-width=\"4\" stroke-opacity=\"0.7\""
        << (side == FrontSide::border ? " stroke-dasharray=\"14 5\"" : "") << "/>\n";
    row(side == FrontSide::allied ? "allied front line, map data"
        : side == FrontSide::axis ? "axis front line, map data"
                                  : "front line, map data");
  }
  y += 24;
  svg << "<text x=\"" << legend_left << "\" y=\"" << y << "\" font-size=\"12\" fill=\"#555\">front of " << date_text(line.date)
      << ", the data's nearest</text>\n<text x=\"" << legend_left << "\" y=\"" << y + 16
      << "\" font-size=\"12\" fill=\"#555\">date to " << date_text(*layer.date) << "</text>\n</g>\n";
}

}  // namespace missiongen
