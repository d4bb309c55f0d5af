#include "review/map_layer.h"

#include <algorithm>
#include <cmath>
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

// Picture coordinates, with y growing downwards. The comparisons are strict, so boxes that merely
// touch do not overlap.
struct Box {
  double left, top, right, bottom;
  [[nodiscard]] bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// The names already placed; a name that would overlap one of them is left out.
class NameSpace {
 public:
  // Tests and reserves in one step. On a refusal nothing is stored, so a name left out does not
  // block the names after it.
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

// An estimate, as no font is measured: 0.56 of the font size for each character. UTF-8
// continuation bytes are not counted, so an accented letter of two bytes counts once. Six
// characters at size 12 give about 40 pixels.
double text_width(std::string_view text, double font_size) {
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return 0.56 * font_size * static_cast<double>(characters);
}

bool inside(const PicturePoint& at, const MapFrame& frame) {
  return at.x >= frame.left && at.x <= frame.left + frame.size && at.y >= frame.top && at.y <= frame.top + frame.size;
}

// The border side, which belongs to neither party, falls through to the neutral front colour.
std::string_view side_colour(FrontSide side) {
  return side == FrontSide::allied ? allied_colour : side == FrontSide::axis ? axis_colour : front_colour;
}

void draw_front(SvgWriter& svg, const FrontLine& line, const MapFrame& frame) {
  for (const auto& piece : line.pieces) {
    // A line needs two points; the check also makes the call of front() below valid.
    if (piece.size() < 2) continue;
    // The whole piece is drawn in the style of its first point's side.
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

// One airfield gathered from the data's rows. `at` is where its name goes and what decides whether
// it is on the map; the runways point at rows of the map's data.
struct Airfield {
  std::string_view name;
  PicturePoint at;
  std::vector<const AirfieldRow*> runways;
};

// The data can hold several rows for one airfield, such as one for each runway. They are joined by
// name, and the first usable row sets the position.
std::vector<Airfield> airfields_in(const MapData& map, const MapFrame& frame) {
  std::vector<Airfield> airfields;
  std::map<std::string_view, std::size_t> by_name;
  for (const AirfieldRow& row : map.airfields) {
    // NaN differs from itself, so this is false when either coordinate is NaN. The airfield is
    // then placed at the start of its runway, or skipped if the row has no runway either.
    const bool has_point = row.airfield_x == row.airfield_x && row.airfield_z == row.airfield_z;
    if (!has_point && !row.has_runway()) continue;
    const PicturePoint at = has_point ? frame.to_picture(row.airfield_x, row.airfield_z)
                                      : frame.to_picture(row.start_x, row.start_z);
    // The map holds indices rather than pointers, because push_back may move the airfields.
    // emplace leaves a known name's index alone, so later rows only add their runways.
    const auto [found, added] = by_name.emplace(row.airfield, airfields.size());
    if (added) airfields.push_back({row.airfield, at, {}});
    if (row.has_runway()) airfields[found->second].runways.push_back(&row);
  }
  // Done after the joining, since erasing shifts the indices held by name. An airfield whose
  // position is outside the frame goes with all its runways.
  std::erase_if(airfields, [&](const Airfield& airfield) { return !inside(airfield.at, frame); });
  return airfields;
}

void draw_airfields(SvgWriter& svg, const std::vector<Airfield>& airfields, const MapFrame& frame) {
  // A runway is about 50 m wide; at a small scale it stays a visible stroke.
  const double width = std::max(3.0, 50 * frame.scale());
  for (const Airfield& airfield : airfields) {
    // With no runway to draw, a small ring marks the place.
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
  std::vector<PicturePoint> spots;  // where it may stand, the best first
  double font_size;
  bool airfield;
  int dot;  // radius of the place's dot, 0 for none
  bool leftward = false;  // written to the left of its place, near the map's right edge
  PicturePoint at{};      // the spot where it is drawn
};

double font_size_of(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::city: return 16;
    case PlaceKind::town: return 14;
    default: return least_font;
  }
}

// Rows of one name and kind this close (metres) to one another, directly or through a chain of
// such rows, are one place: the data gives a large city as a string of points along it.
constexpr double same_place_reach = 4000;

// The places of the map inside the frame, each once: the rows that make one place, the
// row nearest to their middle first (where the name goes if it finds room).
std::vector<std::vector<const PlaceRow*>> distinct_places(const MapData& map, const MapFrame& frame) {
  std::map<std::pair<std::string_view, PlaceKind>, std::vector<const PlaceRow*>> by_name;
  for (const PlaceRow& place : map.places) by_name[{place.name, place.kind}].push_back(&place);
  std::vector<std::vector<const PlaceRow*>> places;
  for (auto& [name, rows] : by_name) {
    std::vector<bool> joined(rows.size(), false);
    for (std::size_t first = 0; first < rows.size(); ++first) {
      if (joined[first]) continue;
      // The rows reachable from `first` in steps of at most same_place_reach.
      std::vector<const PlaceRow*> one_place{rows[first]};
      joined[first] = true;
      for (std::size_t next = 0; next < one_place.size(); ++next) {
        for (std::size_t other = 0; other < rows.size(); ++other) {
          if (joined[other]) continue;
          const double dx = rows[other]->x - one_place[next]->x, dz = rows[other]->z - one_place[next]->z;
          if (dx * dx + dz * dz > same_place_reach * same_place_reach) continue;
          joined[other] = true;
          one_place.push_back(rows[other]);
        }
      }
      double mean_x = 0, mean_z = 0;
      for (const PlaceRow* row : one_place) {
        mean_x += row->x;
        mean_z += row->z;
      }
      mean_x /= static_cast<double>(one_place.size());
      mean_z /= static_cast<double>(one_place.size());
      std::erase_if(one_place, [&](const PlaceRow* row) { return !inside(frame.to_picture(row->x, row->z), frame); });
      if (one_place.empty()) continue;
      const auto from_middle = [&](const PlaceRow* row) { return std::hypot(row->x - mean_x, row->z - mean_z); };
      std::stable_sort(one_place.begin(), one_place.end(),
                       [&](const PlaceRow* a, const PlaceRow* b) { return from_middle(a) < from_middle(b); });
      places.push_back(std::move(one_place));
    }
  }
  // The data's order of the first rows, so that the names claim room in a fixed order.
  std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
  return places;
}

// The names in the order they claim room: cities, airfields, towns, then villages.
std::vector<Name> names_in(const MapData& map, const std::vector<Airfield>& airfields, const MapFrame& frame) {
  std::vector<Name> names;
  const std::vector<std::vector<const PlaceRow*>> places = distinct_places(map, frame);
  const auto add_places = [&](auto wanted) {
    for (const std::vector<const PlaceRow*>& rows : places) {
      const PlaceRow* place = rows.front();
      if (!wanted(place->kind)) continue;
      std::vector<PicturePoint> spots;
      for (const PlaceRow* row : rows) spots.push_back(frame.to_picture(row->x, row->z));
      names.push_back({place->name, spots, font_size_of(place->kind), false, place->kind == PlaceKind::city ? 4 : 3});
    }
  };
  add_places([](PlaceKind kind) { return kind == PlaceKind::city; });
  for (const Airfield& airfield : airfields) names.push_back({airfield.name, {airfield.at}, least_font, true, 0});
  add_places([](PlaceKind kind) { return kind == PlaceKind::town; });
  add_places([](PlaceKind kind) { return kind == PlaceKind::village || kind == PlaceKind::place; });
  return names;
}

void draw_names(SvgWriter& svg, std::vector<Name> names, const MapFrame& frame,
                const std::vector<PictureBox>& kept_clear) {
  NameSpace room;
  // The mission's symbols and captions come first: a name they would cover is left out.
  for (const PictureBox& box : kept_clear) room.take({box.left, box.top, box.right, box.bottom});
  // The north arrow keeps its corner.
  const double arrow_x = frame.left + frame.size - north_arrow_inset;
  room.take({arrow_x - 16, frame.top + 14, arrow_x + 16, frame.top + 74});
  std::vector<const Name*> shown;
  for (Name& name : names) {
    const double width = text_width(name.text, name.font_size);
    for (const PicturePoint& at : name.spots) {
      // A name that would run past the map's right edge is written to the left of its place.
      const bool leftward = at.x + 7 + width > frame.left + frame.size - 4;
      const Box box = leftward ? Box{at.x - 7 - width, at.y - name.font_size - 2, at.x + 4, at.y + 4}
                               : Box{at.x - 4, at.y - name.font_size - 2, at.x + 7 + width, at.y + 4};
      // The same place twice (two sources) is drawn once.
      const bool again = std::any_of(shown.begin(), shown.end(), [&](const Name* other) {
        return other->text == name.text && std::abs(other->at.x - at.x) + std::abs(other->at.y - at.y) < 60;
      });
      if (again) break;
      if (room.take(box)) {
        name.at = at;
        name.leftward = leftward;
        shown.push_back(&name);
        break;
      }
    }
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

// Whether the segment from `a` to `b` touches the map area (clipped against each edge in turn).
bool segment_crosses(PicturePoint a, PicturePoint b, const MapFrame& frame) {
  double enter = 0, leave = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const auto clip = [&](double towards, double room) {  // keeps the part where towards * t <= room
    if (towards == 0) return room >= 0;
    const double t = room / towards;
    if (towards < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    return enter <= leave;
  };
  return clip(-dx, a.x - frame.left) && clip(dx, frame.left + frame.size - a.x) && clip(-dy, a.y - frame.top) &&
         clip(dy, frame.top + frame.size - a.y);
}

bool crosses(const std::vector<const FrontPoint*>& piece, const MapFrame& frame) {
  for (std::size_t i = 1; i < piece.size(); ++i) {
    if (segment_crosses(frame.to_picture(piece[i - 1]->x, piece[i - 1]->z), frame.to_picture(piece[i]->x, piece[i]->z),
                        frame)) {
      return true;
    }
  }
  return false;
}

// Splits the number by decimal places: 19420815 gives 15, then 8 padded to "08", then 1942, hence
// "15.08.1942".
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
  // Without a readable date no front is looked up; it stays empty, and the rest of the layer is
  // still drawn.
  if (layer.date) layer.front = front_line_for(*map, *layer.date);
  return layer;
}

void draw_map_layer(SvgWriter& svg, const MapLayer& layer, const MapFrame& frame,
                    const std::vector<PictureBox>& kept_clear) {
  draw_front(svg, layer.front, frame);
  const std::vector<Airfield> airfields = airfields_in(*layer.map, frame);
  draw_airfields(svg, airfields, frame);
  draw_names(svg, names_in(*layer.map, airfields, frame), frame, kept_clear);
}

void draw_map_layer_key(SvgWriter& svg, const MapLayer& layer, const MapFrame& frame, double top) {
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
  // Only the sides of the front that cross the map area are drawn, and named.
  std::vector<FrontSide> shown;
  for (const auto& piece : line.pieces) {
    if (piece.size() >= 2 && crosses(piece, frame)) shown.push_back(piece.front()->side);
  }
  if (line.date == 0 || shown.empty()) {
    svg << "</g>\n";
    return;
  }
  for (const FrontSide side : {FrontSide::allied, FrontSide::axis, FrontSide::border}) {
    if (std::find(shown.begin(), shown.end(), side) == shown.end()) continue;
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
