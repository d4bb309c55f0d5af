/*
 * Turns a mission's block tree into one SVG briefing map for one side. A single walk copies what
 * may be drawn into a MissionContent. The war is judged from that whole content, and then a
 * SideContent picks out what the chosen side sees, as pointers into it, so the MissionContent must
 * stay alive and unchanged while the picture is drawn. The frame is fitted round the side's
 * content before any drawing, because every drawing step converts mission metres to pixels through
 * it. The steps then write to one SVG stream, where later output covers earlier, so their order is
 * the stacking order.
 */
#include "review/map_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "review/map_captions.h"
#include "review/map_decorations.h"
#include "review/map_layer.h"
#include "review/map_layout.h"
#include "review/map_symbols.h"
#include "review/markup_text.h"
#include "review/svg_writer.h"

namespace missiongen {
namespace {

// Each channel is clamped on its own, so a mission's 300, -5, 128 becomes rgb(255,0,128) and the
// result is always a valid colour.
std::string rgb(long long red, long long green, long long blue) {
  const auto clamp = [](long long v) { return std::to_string(std::clamp(v, 0LL, 255LL)); };
  return "rgb(" + clamp(red) + "," + clamp(green) + "," + clamp(blue) + ")";
}

// One MCU_Icon block, with positions in metres: x grows to the north and z to the east, as
// frame_around uses them.
struct Icon {
  long long index = 0;
  double x = 0;
  double z = 0;
  // Coalition numbers the icon shows to. An icon with an empty list appears in neither side's
  // picture.
  std::vector<long long> coalitions;
  // Index values of other icons to draw a line to, not positions in the icons vector;
  // draw_icon_lines looks them up.
  std::vector<long long> targets;
  long long icon_id = 0;
  long long line_type = 0;
  bool later = false;  // starts disabled; a trigger shows it during the mission
  std::string colour;
  std::string caption;
};

// A position as drawn: one beyond any map (the check reports it) at the edge of the
// possible range, so the frame around it stays one that can be drawn.
double drawn_coordinate(const MissionBlock& block, std::string_view key, std::string_view source) {
  const double value = block.number(key, source);
  // std::clamp hands a NaN back unchanged, as both of its comparisons are false, and the NaN would
  // then be written into the SVG as a coordinate. Infinities need no such case: the clamp brings
  // them to the limit.
  if (std::isnan(value)) return 0;
  return std::clamp(value, -farthest_coordinate, farthest_coordinate);
}

struct PlacedObject {
  double x;
  double z;
  long long country;
};

// An airfield that offers planes: where players of a dogfight spawn.
struct Spawn {
  double x;
  double z;
  long long country;
  // A single plane that starts on the ground makes this false, and the spawn is then drawn as an
  // airfield.
  bool in_air;  // every plane it offers starts in the air
  std::string name;
};

// What the mission holds that the picture may show, gathered in one walk over the blocks.
struct MissionContent {
  // SideContent points into this vector and the two after it, so nothing may be added to them once
  // content_of_side has run.
  std::vector<Icon> icons;
  std::vector<PlacedObject> objects;
  std::vector<Spawn> spawns;
  // Filled only when the caller asks for objects; each line holds at least two (x, z) points in
  // the order of the group's children.
  std::vector<std::vector<std::pair<double, double>>> front_lines;
  std::map<long long, long long> coalition_of_country;  // the Options block's Countries table
};

// What the picture of one side draws.
struct SideContent {
  // Borrowed from the MissionContent, in the mission's order.
  std::vector<const Icon*> icons;
  // Objects of both sides and neutral ones. The colour views refer to the constants of the layout
  // header, so they outlive the content.
  std::vector<std::pair<const PlacedObject*, std::string_view>> objects;  // with their colour
  std::vector<const Spawn*> spawns;
  // Null when objects are not asked for, which differs from an empty list; test it before use.
  const std::vector<std::vector<std::pair<double, double>>>* front_lines = nullptr;
};

// Gives an empty string when there is no label table, the block lacks the field or the table lacks
// the number. Callers read empty as "no caption" and need no check of their own.
std::string label_text(const LabelTable* labels, const MissionBlock& block, std::string_view key,
                       std::string_view source) {
  if (!labels || !block.field(key)) return {};
  const std::string* text = labels->find(block.integer(key, source));
  return text ? plain_label_text(*text) : std::string();
}

// Country number -> coalition number, from the Options block's Countries table.
std::map<long long, long long> country_coalitions(const MissionBlock* options, std::string_view source) {
  std::map<long long, long long> coalitions;
  if (!options) return coalitions;
  // A row counts when it has no key and its value holds a colon: "201:2" stores coalition 2 for
  // country 201. Other fields of the block are passed over, and a later row for the same country
  // replaces the earlier one.
  for (const MissionBlock& child : options->children) {
    if (child.type != "Countries") continue;
    for (const MissionField& row : child.fields()) {
      const auto colon = row.value.find(':');
      if (!row.key.empty() || colon == std::string_view::npos) continue;
      const std::string what = std::string(source) + ":" + std::to_string(row.line) + ": Countries row";
      coalitions[parse_int(row.value.substr(0, colon), what)] = parse_int(row.value.substr(colon + 1), what);
    }
  }
  return coalitions;
}

// Looks only at the direct children of the root and takes the first match. The pointer leads into
// the mission's tree and is null when there is no such block, so callers must test it.
const MissionBlock* options_block(const MissionTree& mission) {
  for (const MissionBlock& block : mission.root().children) {
    if (block.type == "Options") return &block;
  }
  return nullptr;
}

// The order of the children is the order of the line's points, so it must not be sorted. A child
// without both coordinates is skipped, and a group left with fewer than two points adds nothing,
// as one point makes no line.
void gather_front_lines(const MissionBlock& block, std::string_view source, MissionContent& content) {
  std::vector<std::pair<double, double>> points;
  for (const MissionBlock& child : block.children) {
    if (child.field("XPos") && child.field("ZPos")) {
      points.emplace_back(drawn_coordinate(child, "XPos", source), drawn_coordinate(child, "ZPos", source));
    }
  }
  if (points.size() >= 2) content.front_lines.push_back(std::move(points));
}

Icon read_icon(const MissionBlock& block, const LabelTable* labels, std::string_view source) {
  Icon icon;
  icon.index = block.integer("Index", source);
  icon.x = drawn_coordinate(block, "XPos", source);
  icon.z = drawn_coordinate(block, "ZPos", source);
  if (const auto coalitions = block.field("Coalitions")) icon.coalitions = field_index_list(*coalitions, source);
  if (block.field("Targets")) icon.targets = block.index_list("Targets", source);
  // The optional fields fall back to 0, while the index and the position above are read without a
  // test for their presence.
  icon.icon_id = block.field("IconId") ? block.integer("IconId", source) : 0;
  icon.line_type = block.field("LineType") ? block.integer("LineType", source) : 0;
  // Only the text "0" marks the icon as shown later; a block without the field counts as enabled.
  icon.later = block.text("Enabled", "1") == "0";
  // A missing channel counts as 0, so an icon with no colour fields at all is drawn black.
  const auto colour = [&](std::string_view key) { return block.field(key) ? block.integer(key, source) : 0; };
  icon.colour = rgb(colour("RColor"), colour("GColor"), colour("BColor"));
  icon.caption = label_text(labels, block, "LCName", source);
  return icon;
}

// An Airfield block with at least one plane in its Planes list; nothing otherwise.
std::optional<Spawn> read_spawn(const MissionBlock& block, std::string_view source) {
  if (!block.field("XPos") || !block.field("ZPos")) return std::nullopt;
  std::size_t planes = 0, in_air = 0;
  for (const MissionBlock& list : block.children) {
    if (list.type != "Planes") continue;
    for (const MissionBlock& plane : list.children) {
      if (plane.type != "Plane") continue;
      ++planes;
      // The comparison adds 1 or 0, so in_air counts the planes whose StartInAir is "0", the value
      // taken here to mean a start in the air.
      in_air += plane.text("StartInAir") == "0";
    }
  }
  // This must come before the comparison below: with no planes, 0 == 0 would make the airfield an
  // air start.
  if (planes == 0) return std::nullopt;
  std::string name(block.text("Name"));
  // The size test keeps a name of one lone quote from being taken as its own opening and closing
  // quote.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  // With three planes, three air starts give an air start spawn and two give an airfield. A
  // missing country becomes 0, which belongs to no side unless the Countries table lists it.
  return Spawn{drawn_coordinate(block, "XPos", source), drawn_coordinate(block, "ZPos", source),
               block.field("Country") ? block.integer("Country", source) : 0, in_air == planes, std::move(name)};
}

// The objects flag holds back only the front lines here. Placed objects are gathered in any case,
// because is_first_war reads their countries even when they are not drawn.
MissionContent gather(const MissionTree& mission, const LabelTable* labels, bool objects) {
  MissionContent content;
  const std::string_view source = mission.source();
  content.coalition_of_country = country_coalitions(options_block(mission), source);
  for_each_block(mission.root(), [&](const MissionBlock& block, int) {
    if (block.type == "MCU_Icon") {
      content.icons.push_back(read_icon(block, labels, source));
      return;
    }
    // There is no return after this case: an airfield with a country is also kept as a placed
    // object, whether or not it offers planes.
    if (block.type == "Airfield") {
      if (auto spawn = read_spawn(block, source)) content.spawns.push_back(std::move(*spawn));
    }
    // Names are compared with their opening quote still on. A group that matches is kept out of
    // the placed objects even when its lines are not gathered.
    if (block.type == "Group" && block.text("Name").starts_with("\"Lines_")) {
      if (objects) gather_front_lines(block, source, content);
    } else if (!block.type.starts_with("MCU_") && block.field("Country") && block.field("XPos") &&
               block.field("ZPos")) {
      content.objects.push_back(
          {drawn_coordinate(block, "XPos", source), drawn_coordinate(block, "ZPos", source), block.integer("Country", source)});
    }
  });
  return content;
}

// The simulator numbers countries by war and side: 1xx allies and 2xx axis of the second
// war, 3xx allies and 4xx central powers of the first.
bool first_war_country(long long country) { return country >= 300 && country < 500; }

// One sign of the first war anywhere is enough: an icon's coalition 3 or 4, either column of the
// Countries table, or the country of an object or spawn. The answer holds for the whole mission
// and decides which coalition number content_of_side looks for, so a wrong answer would leave a
// side without its icons.
bool is_first_war(const MissionContent& content) {
  const auto first_war_coalition = [](long long coalition) { return coalition == 3 || coalition == 4; };
  for (const Icon& icon : content.icons) {
    if (std::any_of(icon.coalitions.begin(), icon.coalitions.end(), first_war_coalition)) return true;
  }
  for (const auto& [country, coalition] : content.coalition_of_country) {
    if (first_war_coalition(coalition) || first_war_country(country)) return true;
  }
  return std::any_of(content.objects.begin(), content.objects.end(),
                     [](const PlacedObject& object) { return first_war_country(object.country); }) ||
         std::any_of(content.spawns.begin(), content.spawns.end(),
                     [](const Spawn& spawn) { return first_war_country(spawn.country); });
}

// The side a country fights on: its coalition from the Countries table (1 and 3 allied,
// 2 and 4 axis), or, for a country the table lacks, its number's hundreds.
std::optional<PictureSide> side_of_country(const MissionContent& content, long long country) {
  // The table wins over the number: country 201 listed with coalition 1 is allied, while unlisted
  // it gives 201 / 100 = 2, axis. A listed coalition outside 1 to 4 means no side and does not
  // fall back to the hundreds.
  const auto found = content.coalition_of_country.find(country);
  const long long group = found != content.coalition_of_country.end() ? found->second : country / 100;
  if (group == 1 || group == 3) return PictureSide::allied;
  if (group == 2 || group == 4) return PictureSide::axis;
  return std::nullopt;
}

std::string_view colour_of(std::optional<PictureSide> side) {
  if (!side) return neutral_colour;
  return *side == PictureSide::allied ? allied_colour : axis_colour;
}

// Icons are chosen by coalition number and spawns by the side of their country. Objects and front
// lines are not filtered by side; the objects are told apart by colour instead.
SideContent content_of_side(const MissionContent& content, PictureSide side, bool first_war, bool objects) {
  SideContent shown;
  const long long coalition = coalition_of(side, first_war);
  for (const Icon& icon : content.icons) {
    if (std::find(icon.coalitions.begin(), icon.coalitions.end(), coalition) != icon.coalitions.end()) {
      shown.icons.push_back(&icon);
    }
  }
  for (const Spawn& spawn : content.spawns) {
    // An empty optional never equals a side, so the spawn of a neutral country is left out of both
    // pictures.
    if (side_of_country(content, spawn.country) == side) shown.spawns.push_back(&spawn);
  }
  if (objects) {
    for (const PlacedObject& object : content.objects) {
      shown.objects.emplace_back(&object, colour_of(side_of_country(content, object.country)));
    }
    shown.front_lines = &content.front_lines;
  }
  return shown;
}

// Whether the mission draws a front of its own: front-line icons (line type 13) or the
// objects of its line group.
bool draws_own_front(const MissionContent& content) {
  // Judged over the whole mission and not the side drawn. Without objects the front lines stay
  // empty, so only the icons of line type 13 count then.
  return !content.front_lines.empty() ||
         std::any_of(content.icons.begin(), content.icons.end(), [](const auto& icon) { return icon.line_type == 13; });
}

MapFrame frame_around(const SideContent& content) {
  // The limits start inside out, so the first point included sets all four.
  double x_min = INFINITY, x_max = -INFINITY, z_min = INFINITY, z_max = -INFINITY;
  const auto include = [&](double x, double z) {
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    z_min = std::min(z_min, z);
    z_max = std::max(z_max, z);
  };
  for (const Icon* icon : content.icons) include(icon->x, icon->z);
  for (const Spawn* spawn : content.spawns) include(spawn->x, spawn->z);
  for (const auto& [object, colour] : content.objects) include(object->x, object->z);
  if (content.front_lines) {
    for (const auto& line : *content.front_lines) {
      for (const auto& [x, z] : line) include(x, z);
    }
  }
  // With no point at all the limits are still infinite and the centre below would come out as NaN.
  // Including the origin gives a frame of 5000 * 1.15 = 5750 metres round it.
  if (x_min > x_max) include(0, 0);
  MapFrame frame;
  // The frame is square, so the wider extent sets the span, and the factor leaves a margin. For x
  // from 10000 to 30000 and z from 40000 to 50000 the span is 20000 * 1.15 = 23000, north is 20000
  // + 11500 = 31500 and west is 45000 - 11500 = 33500. The least span also keeps a single point
  // from giving a span of zero.
  frame.span = std::max({x_max - x_min, z_max - z_min, least_span}) * 1.15;
  frame.north = (x_min + x_max) / 2 + frame.span / 2;
  frame.west = (z_min + z_max) / 2 - frame.span / 2;
  frame.left = map_left;
  frame.top = map_top;
  frame.size = map_size;
  return frame;
}

void draw_objects_and_front(SvgWriter& svg, const SideContent& content, const MapFrame& frame) {
  for (const auto& [object, colour] : content.objects) {
    const PicturePoint at = frame.to_picture(object->x, object->z);
    // Taking 2 from each coordinate centres the 4 pixel square on the object.
    svg << "<rect x=\"" << at.x - 2 << "\" y=\"" << at.y - 2 << "\" width=\"4\" height=\"4\" fill=\"" << colour
        << "\"/>\n";
  }
  if (!content.front_lines) return;
  for (const auto& line : *content.front_lines) {
    svg << "<polyline fill=\"none\" stroke=\"" << front_colour
        << "\" stroke-width=\"3\" stroke-dasharray=\"12 4 3 4\" points=\"";
    for (const auto& [x, z] : line) {
      const PicturePoint at = frame.to_picture(x, z);
      svg << at.x << "," << at.y << " ";
    }
    svg << "\"/>\n";
  }
}

SymbolShape spawn_shape(const Spawn& spawn) { return spawn.in_air ? SymbolShape::air_start : SymbolShape::airfield; }

void draw_spawns(SvgWriter& svg, const SideContent& content, PictureSide side, const MapFrame& frame) {
  // One colour serves them all, since content_of_side has already dropped the spawns of other
  // sides.
  const std::string_view colour = side == PictureSide::allied ? allied_colour : axis_colour;
  for (const Spawn* spawn : content.spawns) {
    const PicturePoint at = frame.to_picture(spawn->x, spawn->z);
    draw_symbol(svg, spawn_shape(*spawn), at.x, at.y, colour);
  }
}

// Opens a group drawn in the lighter style of an icon shown during the mission.
void open_icon_group(SvgWriter& svg, const Icon& icon) {
  // Both branches open exactly one group, and the caller must write the closing tag after its
  // shapes.
  if (icon.later) {
    svg << "<g class=\"later\" opacity=\"" << later_opacity << "\">\n";
  } else {
    svg << "<g>\n";
  }
}

void draw_icon_lines(SvgWriter& svg, const SideContent& content, const MapFrame& frame) {
  std::map<long long, const Icon*> by_index;
  // Holds only the icons this side sees. When two share an index, emplace keeps the first, and
  // lines to that index end there.
  for (const Icon* icon : content.icons) by_index.emplace(icon->index, icon);
  for (const Icon* icon : content.icons) {
    const LineStyle style = line_style(icon->line_type);
    const std::string_view outline = outline_for(icon->colour);
    for (long long target_index : icon->targets) {
      const auto target = by_index.find(target_index);
      // No line is drawn to a target that is not among this side's icons, nor from an icon to
      // itself.
      if (target == by_index.end() || target->second == icon) continue;
      const PicturePoint from = frame.to_picture(icon->x, icon->z);
      const PicturePoint to = frame.to_picture(target->second->x, target->second->z);
      open_icon_group(svg, *icon);
      const auto line = [&](std::string_view colour, double width) {
        svg << "<line x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x << "\" y2=\"" << to.y
            << "\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"";
        if (!style.dash.empty()) svg << " stroke-dasharray=\"" << style.dash << "\"";
        svg << "/>\n";
      };
      // A light line gets a dark casing so that it shows on the light background.
      if (outline != "#fff") line(outline, style.width + 3);
      // Drawn after the casing, which is 3 pixels wider, so 1.5 pixels of the casing stay visible
      // on each side.
      line(icon->colour, style.width);
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      // The length test also guards the division below: two icons at the same point have a length
      // of 0.
      if (style.arrow && length > 40) {
        // The arrow sits halfway along the leg, so the target's symbol stays clear.
        const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
        // The tip lies 7 pixels past the middle and the base 7 before it, with corners 6 to either
        // side along the perpendicular (-uy, ux). A leg from (0,0) to (100,0) gives the tip (57,0)
        // and the corners (43,6) and (43,-6).
        const double mx = (from.x + to.x) / 2 + ux * 7, my = (from.y + to.y) / 2 + uy * 7;
        svg << "<polygon points=\"" << mx << "," << my << " " << mx - ux * 14 - uy * 6 << "," << my - uy * 14 + ux * 6
            << " " << mx - ux * 14 + uy * 6 << "," << my - uy * 14 - ux * 6 << "\" fill=\"" << icon->colour
            << "\" stroke=\"" << outline << "\"/>\n";
      }
      svg << "</g>\n";
    }
  }
}

// Runs after draw_icon_lines so that the symbols cover the ends of the lines that meet at them.
void draw_icon_symbols(SvgWriter& svg, const SideContent& content, const MapFrame& frame) {
  for (const Icon* icon : content.icons) {
    const PicturePoint at = frame.to_picture(icon->x, icon->z);
    open_icon_group(svg, *icon);
    draw_symbol(svg, icon_symbol(icon->icon_id).shape, at.x, at.y, icon->colour, outline_for(icon->colour));
    svg << "</g>\n";
  }
}

// The captions of the side's spawns and icons, with their places; placed before the map's
// own names, which keep clear of them.
struct PlacedCaptions {
  // Holds a point for every spawn and icon, captioned or not, so its entries do not match those of
  // captions by position.
  std::vector<PicturePoint> symbols;
  std::vector<MapCaption> captions;
  std::vector<CaptionPlace> places;
};

PlacedCaptions place_all_captions(const SideContent& content, const MapFrame& frame) {
  PlacedCaptions placed;
  for (const Spawn* spawn : content.spawns) {
    placed.symbols.push_back(frame.to_picture(spawn->x, spawn->z));
    // The caption is anchored at the point just added. The last value marks a caption of something
    // shown later, which a spawn is not.
    if (!spawn->name.empty()) placed.captions.push_back({placed.symbols.back(), spawn->name, false});
  }
  for (const Icon* icon : content.icons) {
    placed.symbols.push_back(frame.to_picture(icon->x, icon->z));
    if (!icon->caption.empty()) {
      placed.captions.push_back({placed.symbols.back(), player_caption(icon->caption), icon->later});
    }
  }
  // Placement waits until all symbols are known, because it is given the full list of them along
  // with the captions.
  placed.places = place_captions(placed.captions, placed.symbols, frame);
  return placed;
}

// The legend rows of what the picture draws: the icons' symbols in the order of their
// IconId, the spawns, the lighter style, the object colours and the front line.
std::vector<LegendRow> legend_rows(const SideContent& content, PictureSide side) {
  std::vector<const IconSymbol*> symbols;
  bool later = false;
  for (const Icon* icon : content.icons) {
    const IconSymbol* symbol = &icon_symbol(icon->icon_id);
    // Symbols are compared by address, so icons for which icon_symbol returns the same entry share
    // one legend row.
    if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
    later = later || icon->later;
  }
  std::sort(symbols.begin(), symbols.end(), [](const IconSymbol* a, const IconSymbol* b) { return a->icon_id < b->icon_id; });
  std::vector<LegendRow> rows;
  for (const IconSymbol* symbol : symbols) rows.push_back({LegendRow::symbol, symbol->shape, legend_colour, symbol->name});
  const std::string_view side_colour = side == PictureSide::allied ? allied_colour : axis_colour;
  const auto has_spawn = [&](bool in_air) {
    return std::any_of(content.spawns.begin(), content.spawns.end(), [&](const Spawn* s) { return s->in_air == in_air; });
  };
  if (has_spawn(false)) rows.push_back({LegendRow::symbol, SymbolShape::airfield, side_colour, "spawn airfield"});
  if (has_spawn(true)) rows.push_back({LegendRow::symbol, SymbolShape::air_start, side_colour, "air start spawn"});
  if (later) rows.push_back({LegendRow::later_symbol, SymbolShape::target, legend_colour, "shown during the mission"});
  // A colour gets a row only if some object is drawn in it. Objects carry only their colour here,
  // so the three colours must stay different from one another for the rows to be right.
  for (const auto& colour_and_text : {std::pair{allied_colour, "allied object"}, std::pair{axis_colour, "axis object"},
                                       std::pair{neutral_colour, "neutral object"}}) {
    const std::string_view colour = colour_and_text.first;
    const bool drawn = std::any_of(content.objects.begin(), content.objects.end(),
                                   [&](const auto& object) { return object.second == colour; });
    if (drawn) rows.push_back({LegendRow::square, SymbolShape::dot, colour, colour_and_text.second});
  }
  // Covers only the front lines placed as objects in the mission; a front from the map layer is
  // explained by draw_map_layer_key.
  if (content.front_lines && !content.front_lines->empty()) {
    rows.push_back({LegendRow::front_line, SymbolShape::dot, front_colour, "front line"});
  }
  return rows;
}

std::string empty_reason(PictureSide side, bool first_war) {
  const std::string name(name_of(side));
  return "no map icon of the mission shows to the " + name + " coalition (" +
         std::to_string(coalition_of(side, first_war)) + (first_war ? ", first war" : ", second war") +
         ") and no " + name + " airfield offers planes to spawn in";
}

// Centred on the map area at (470, 530), with the heading 12 pixels above that height and the
// reason 16 below. The reason is escaped because it goes into the markup as text.
void draw_empty_note(SvgWriter& svg, PictureSide side, std::string_view reason) {
  const double x = map_left + map_size / 2, y = map_top + map_size / 2;
  svg << "<g font-family=\"sans-serif\" fill=\"#1d1d1d\" text-anchor=\"middle\">\n<text class=\"empty\" x=\"" << x
      << "\" y=\"" << y - 12 << "\" font-size=\"20\" font-weight=\"bold\">Nothing of the " << name_of(side)
      << " side to draw</text>\n<text x=\"" << x << "\" y=\"" << y + 16 << "\" font-size=\"14\">"
      << escape_markup(reason) << "</text>\n</g>\n";
}

// The mission's own label comes first; the name from the options is used when there is no Options
// block or the label comes out empty.
std::string mission_title(const MissionTree& mission, const LabelTable* labels, const PictureOptions& options) {
  const MissionBlock* block = options_block(mission);
  std::string name = block ? label_text(labels, *block, "LCName", mission.source()) : std::string();
  return name.empty() ? options.mission_name : name;
}

}  // namespace

MapPicture draw_map_picture(const MissionTree& mission, const LabelTable* labels, const PictureOptions& options) {
  const MissionContent mission_content = gather(mission, labels, options.objects);
  MapPicture picture;
  picture.side = options.side;
  picture.first_war = is_first_war(mission_content);
  const SideContent content = content_of_side(mission_content, options.side, picture.first_war, options.objects);
  // Objects and front lines do not count here: a picture that shows only those still gets a
  // reason, and with it the note drawn further down.
  if (content.icons.empty() && content.spawns.empty()) picture.empty_reason = empty_reason(options.side, picture.first_war);
  picture.frame = frame_around(content);
  picture.width = picture_width;
  picture.height = picture_height;
  // Two pictures may share one page: the clip path's id names the side.
  const std::string clip = "map-area-" + std::string(name_of(options.side));
  SvgWriter svg(picture.svg);
  // The clip path matches the map area's rectangle, so anything drawn inside the group is cut at
  // the edge of the map and cannot run into the title or the legend.
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture_width << "\" height=\"" << picture_height
      << "\" viewBox=\"0 0 " << picture_width << " " << picture_height << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<clipPath id=\"" << clip << "\"><rect x=\"" << map_left << "\" y=\"" << map_top << "\" width=\"" << map_size
      << "\" height=\"" << map_size << "\"/></clipPath>\n"
      << "<rect x=\"" << map_left << "\" y=\"" << map_top << "\" width=\"" << map_size << "\" height=\"" << map_size
      << "\" fill=\"" << background_colour << "\" stroke=\"#6b6350\"/>\n<g clip-path=\"url(#" << clip << ")\">\n";
  // Bottom to top: the grid, the map's own features, what the mission places, the spawns,
  // the icons' lines, their symbols, the captions.
  draw_grid(svg, picture.frame);
  // Stays empty when the options ask for no map or when map_layer_of finds none; the steps that
  // use it test for that.
  std::optional<MapLayer> layer = options.map ? map_layer_of(mission) : std::nullopt;
  // One front: the mission's own (its front-line icons, what the game shows, or its line
  // group); the data's front of the date only where the mission draws none.
  if (layer && draws_own_front(mission_content)) layer->front = {};
  // Placed here but drawn last: the layer needs the boxes the captions take up to keep its own
  // names out of them, while the captions themselves belong on top.
  const PlacedCaptions captions = place_all_captions(content, picture.frame);
  if (layer) {
    draw_map_layer(svg, *layer, picture.frame, taken_boxes(captions.captions, captions.symbols, captions.places));
  }
  draw_objects_and_front(svg, content, picture.frame);
  draw_spawns(svg, content, options.side, picture.frame);
  draw_icon_lines(svg, content, picture.frame);
  draw_icon_symbols(svg, content, picture.frame);
  draw_captions(svg, captions.captions, captions.places);
  // Ends the clipped group. The note, scale bar, title and legend that follow are not cut to the
  // map area.
  svg << "</g>\n";
  if (!picture.empty_reason.empty()) draw_empty_note(svg, options.side, picture.empty_reason);
  draw_scale_bar_and_north_arrow(svg, picture.frame);
  draw_title(svg, mission_title(mission, labels, options),
             date_time_and_weather(options_block(mission)) + " \xE2\x80\x94 " + std::string(name_of(options.side)) +
                 " briefing map");
  // The legend must be drawn before the layer's key, which starts at the height returned here.
  const double legend_bottom = draw_legend(svg, legend_rows(content, options.side), picture.frame);
  if (layer) draw_map_layer_key(svg, *layer, picture.frame, legend_bottom);
  svg << "</svg>\n";
  return picture;
}

}  // namespace missiongen
