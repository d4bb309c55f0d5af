/*
 * Turns a mission into an SVG picture as one side sees it. A single walk over the blocks copies
 * what will be drawn into a MapContent; the frame is then fitted around those positions and
 * converts map coordinates to picture points for the drawing functions. Gathering must be complete
 * before drawing starts, because one more position can change the frame. The drawing functions
 * append to the same SVG text, where later shapes cover earlier ones, so the order of calls in
 * draw_map_picture decides what lies on top.
 */
#include "tools/map_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "base/generation_error.h"
#include "tools/map_decorations.h"
#include "tools/map_layer.h"
#include "tools/map_layout.h"
#include "tools/map_symbols.h"
#include "tools/markup_text.h"
#include "tools/svg_writer.h"

namespace missiongen {
namespace {

std::string rgb(long long red, long long green, long long blue) {
  // Each channel is held within 0 to 255: 300 becomes 255 and -5 becomes 0.
  const auto clamp = [](long long v) { return std::to_string(std::clamp(v, 0LL, 255LL)); };
  return "rgb(" + clamp(red) + "," + clamp(green) + "," + clamp(blue) + ")";
}

// One icon that the chosen side sees, copied out of its block. Other icons name it in their
// `targets` by `index`; `x` grows to the north and `z` to the east, as frame_around uses them.
struct Icon {
  long long index = 0;
  double x = 0;
  double z = 0;
  std::vector<long long> targets;
  long long icon_id = 0;
  long long line_type = 0;
  std::string colour;
  std::string caption;
};

// A position as drawn: one beyond any map (the check reports it) at the edge of the
// possible range, so the frame around it stays one that can be drawn.
double drawn_coordinate(const MissionBlock& block, std::string_view key, std::string_view source) {
  const double value = block.number(key, source);
  // A NaN compares false with both limits, so the clamp below could not bound it and it would
  // reach the SVG as a coordinate.
  if (std::isnan(value)) return 0;
  return std::clamp(value, -farthest_coordinate, farthest_coordinate);
}

// `colour` is only a view of the text that side_colour returns, so that text must outlive the
// object.
struct PlacedObject {
  double x;
  double z;
  std::string_view colour;
};

// What the picture shows, gathered in one walk over the blocks.
struct MapContent {
  std::vector<Icon> icons;
  std::vector<PlacedObject> objects;
  std::vector<std::vector<std::pair<double, double>>> front_lines;
};

std::string label_text(const LabelTable* labels, const MissionBlock& block, std::string_view key,
                       std::string_view source) {
  // No labels table, no such field and a number the table does not hold all give an empty text.
  // Callers read that as "no caption" or "use the fallback name". The tags are gone from the
  // result, but it still needs escaping before it is drawn.
  if (!labels || !block.field(key)) return {};
  const std::string* text = labels->find(block.integer(key, source));
  return text ? plain_label_text(*text) : std::string();
}

bool sees(const MissionBlock& icon, long long coalition, std::string_view source) {
  const MissionField* coalitions = icon.field("Coalitions");
  // An icon without a Coalitions list is shown to neither side.
  if (!coalitions) return false;
  const auto list = field_index_list(*coalitions, source);
  return std::find(list.begin(), list.end(), coalition) != list.end();
}

// Country number -> coalition number, from the Options block's Countries table.
std::map<long long, long long> country_coalitions(const MissionBlock* options, std::string_view source) {
  std::map<long long, long long> coalitions;
  if (!options) return coalitions;
  for (const MissionBlock& child : options->children) {
    if (child.type != "Countries") continue;
    for (const MissionField& row : child.fields) {
      const auto colon = row.value.find(':');
      // A table row has no key and holds a colon in its value; other fields are skipped. The row
      // "101:1" puts country 101 into coalition 1, and a later row for the same country replaces
      // the earlier one.
      if (!row.key.empty() || colon == std::string_view::npos) continue;
      // Source and line number go into the text that parse_int puts in front of its message, so a
      // bad row can be found in the file.
      const std::string what = std::string(source) + ":" + std::to_string(row.line) + ": Countries row";
      coalitions[parse_int(row.value.substr(0, colon), what)] = parse_int(row.value.substr(colon + 1), what);
    }
  }
  return coalitions;
}

std::string_view side_colour(long long coalition) {
  // Coalition 1 is allied and 2 is axis; every other number, 0 included, is drawn as neutral.
  return coalition == 1 ? allied_colour : coalition == 2 ? axis_colour : neutral_colour;
}

const MissionBlock* options_block(const MissionTree& mission) {
  // Takes the first Options block directly under the root. The pointer leads into the mission's
  // tree, so it is valid only as long as that tree; null means there is no such block.
  for (const MissionBlock& block : mission.root().children) {
    if (block.type == "Options") return &block;
  }
  return nullptr;
}

void gather_front_lines(const MissionBlock& block, std::string_view source, MapContent& content) {
  // The children that have a position become the points of one line, in the order they stand in
  // the group.
  std::vector<std::pair<double, double>> points;
  for (const MissionBlock& child : block.children) {
    if (child.field("XPos") && child.field("ZPos")) {
      points.emplace_back(drawn_coordinate(child, "XPos", source), drawn_coordinate(child, "ZPos", source));
    }
  }
  // A single point makes no line, so groups with fewer than two points are left out, and the frame
  // does not count them either.
  if (points.size() >= 2) content.front_lines.push_back(std::move(points));
}

MapContent gather(const MissionTree& mission, const LabelTable* labels, const PictureOptions& options) {
  MapContent content;
  const std::string_view source = mission.source();
  const long long coalition = coalition_of(options.side);
  // Built before the walk, so that an object can be coloured wherever it stands in relation to the
  // Options block.
  const auto coalitions = country_coalitions(options_block(mission), source);
  for_each_block(mission.root(), [&](const MissionBlock& block, int) {
    if (block.type == "MCU_Icon") {
      // A missing Enabled field counts as enabled. Icons dropped here never reach the content, so
      // they neither widen the frame nor serve as the end of another icon's line.
      if (block.text("Enabled", "1") == "0" || !sees(block, coalition, source)) return;
      Icon icon;
      icon.index = block.integer("Index", source);
      icon.x = drawn_coordinate(block, "XPos", source);
      icon.z = drawn_coordinate(block, "ZPos", source);
      if (block.field("Targets")) icon.targets = block.index_list("Targets", source);
      icon.icon_id = block.field("IconId") ? block.integer("IconId", source) : 0;
      icon.line_type = block.field("LineType") ? block.integer("LineType", source) : 0;
      // A missing colour channel counts as 0, so an icon with none of the three is black.
      const auto colour = [&](std::string_view key) { return block.field(key) ? block.integer(key, source) : 0; };
      icon.colour = rgb(colour("RColor"), colour("GColor"), colour("BColor"));
      icon.caption = label_text(labels, block, "LCName", source);
      content.icons.push_back(std::move(icon));
      return;
    }
    // Everything below is drawn only on request; the icons above are gathered either way.
    if (!options.objects) return;
    // Name still carries its quotation marks here, so the prefix begins with one.
    if (block.type == "Group" && block.text("Name").starts_with("\"Lines_")) {
      gather_front_lines(block, source, content);
    } else if (!block.type.starts_with("MCU_") && block.field("Country") && block.field("XPos") &&
               block.field("ZPos")) {
      // A country that the Countries table does not list falls back to coalition 0, the neutral
      // colour.
      const auto found = coalitions.find(block.integer("Country", source));
      const long long side = found == coalitions.end() ? 0 : found->second;
      content.objects.push_back(
          {drawn_coordinate(block, "XPos", source), drawn_coordinate(block, "ZPos", source), side_colour(side)});
    }
  });
  return content;
}

// Fits a square around all gathered positions. With x from 10000 to 50000 and z from 20000 to
// 40000, and least_span no larger than 40000, the span is 40000 * 1.15 = 46000, `north` is 30000 +
// 23000 = 53000 and `west` is 30000 - 23000 = 7000.
MapFrame frame_around(const MapContent& content) {
  double x_min = INFINITY, x_max = -INFINITY, z_min = INFINITY, z_max = -INFINITY;
  const auto include = [&](double x, double z) {
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    z_min = std::min(z_min, z);
    z_max = std::max(z_max, z);
  };
  for (const Icon& icon : content.icons) include(icon.x, icon.z);
  for (const PlacedObject& object : content.objects) include(object.x, object.z);
  for (const auto& line : content.front_lines) {
    for (const auto& [x, z] : line) include(x, z);
  }
  // The minimum is still above the maximum only when nothing was included; the origin then stands
  // in, which keeps infinities out of the frame.
  if (x_min > x_max) include(0, 0);
  MapFrame frame;
  // The larger extent serves both axes, so the scale is the same in each. least_span keeps a lone
  // point from giving a span of 0, and the factor leaves a margin at the edges.
  frame.span = std::max({x_max - x_min, z_max - z_min, least_span}) * 1.15;
  frame.north = (x_min + x_max) / 2 + frame.span / 2;
  frame.west = (z_min + z_max) / 2 - frame.span / 2;
  frame.left = map_left;
  frame.top = map_top;
  frame.size = map_size;
  return frame;
}

void draw_objects_and_front(SvgWriter& svg, const MapContent& content, const MapFrame& frame) {
  for (const PlacedObject& object : content.objects) {
    const PicturePoint at = frame.to_picture(object.x, object.z);
    // The square is 4 wide, so stepping back by 2 centres it on the position.
    svg << "<rect x=\"" << at.x - 2 << "\" y=\"" << at.y - 2 << "\" width=\"4\" height=\"4\" fill=\"" << object.colour
        << "\"/>\n";
  }
  for (const auto& line : content.front_lines) {
    svg << "<polyline fill=\"none\" stroke=\"" << front_colour
        << "\" stroke-width=\"3\" stroke-dasharray=\"12 4 3 4\" points=\"";
    for (const auto& [x, z] : line) {
      const PicturePoint at = frame.to_picture(x, z);
      svg << at.x << "," << at.y << " ";
    }
    svg << "\"/>\n";
  }
}

void draw_icons(SvgWriter& svg, const MapContent& content, const MapFrame& frame) {
  std::map<long long, const Icon*> by_index;
  // Where two icons share an Index, emplace keeps the first. The pointers stay valid because
  // `content` is not changed while drawing.
  for (const Icon& icon : content.icons) by_index.emplace(icon.index, &icon);
  for (const Icon& icon : content.icons) {
    const LineStyle style = line_style(icon.line_type);
    for (long long target_index : icon.targets) {
      const auto target = by_index.find(target_index);
      // A target may be hidden from this side, disabled or no icon at all; no line is drawn then,
      // nor from an icon to itself.
      if (target == by_index.end() || target->second == &icon) continue;
      const PicturePoint from = frame.to_picture(icon.x, icon.z);
      const PicturePoint to = frame.to_picture(target->second->x, target->second->z);
      svg << "<line x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x << "\" y2=\"" << to.y
          << "\" stroke=\"" << icon.colour << "\" stroke-width=\"" << style.width << "\"";
      if (!style.dash.empty()) svg << " stroke-dasharray=\"" << style.dash << "\"";
      svg << "/>\n";
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      // Short legs get no arrow, and the test also keeps the division by `length` away from zero.
      if (style.arrow && length > 40) {
        // The arrow sits halfway along the leg, so the target's symbol stays clear.
        const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
        // The tip lies 7 beyond the middle and the base 7 before it. For a leg from (0,0) to
        // (100,0) the tip is at (57,0) and the base corners are at (43,6) and (43,-6).
        const double mx = (from.x + to.x) / 2 + ux * 7, my = (from.y + to.y) / 2 + uy * 7;
        svg << "<polygon points=\"" << mx << "," << my << " " << mx - ux * 14 - uy * 6 << "," << my - uy * 14 + ux * 6
            << " " << mx - ux * 14 + uy * 6 << "," << my - uy * 14 - ux * 6 << "\" fill=\"" << icon.colour << "\"/>\n";
      }
    }
  }
  // Symbols come in a pass of their own after all the lines, and captions after all the symbols,
  // so no line crosses a symbol or caption drawn here.
  for (const Icon& icon : content.icons) {
    const PicturePoint at = frame.to_picture(icon.x, icon.z);
    draw_symbol(svg, icon_symbol(icon.icon_id).shape, at.x, at.y, icon.colour);
  }
  // With paint-order set to stroke, the outline in the background colour lies beneath the letters
  // and keeps captions readable over lines and symbols.
  svg << "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"#1d1d1d\" stroke=\"" << background_colour
      << "\" stroke-width=\"3\" paint-order=\"stroke\">\n";
  for (const Icon& icon : content.icons) {
    if (icon.caption.empty()) continue;
    const PicturePoint at = frame.to_picture(icon.x, icon.z);
    svg << "<text x=\"" << at.x + 15 << "\" y=\"" << at.y - 8 << "\">" << escape_markup(icon.caption) << "</text>\n";
  }
  svg << "</g>\n";
}

// The symbols of the icons shown, in the order of their IconId.
std::vector<const IconSymbol*> symbols_shown(const MapContent& content) {
  std::vector<const IconSymbol*> shown;
  for (const Icon& icon : content.icons) {
    // Duplicates are found by address, which relies on icon_symbol returning a reference to the
    // same entry for the same id.
    const IconSymbol* symbol = &icon_symbol(icon.icon_id);
    if (std::find(shown.begin(), shown.end(), symbol) == shown.end()) shown.push_back(symbol);
  }
  std::sort(shown.begin(), shown.end(), [](const IconSymbol* a, const IconSymbol* b) { return a->icon_id < b->icon_id; });
  return shown;
}

std::string mission_title(const MissionTree& mission, const LabelTable* labels, const PictureOptions& options) {
  const MissionBlock* block = options_block(mission);
  std::string name = block ? label_text(labels, *block, "LCName", mission.source()) : std::string();
  // The configured name steps in when there is no Options block, no labels table, no matching
  // label or an empty one.
  return name.empty() ? options.mission_name : name;
}

}  // namespace

MapPicture draw_map_picture(const MissionTree& mission, const LabelTable* labels, const PictureOptions& options) {
  const MapContent content = gather(mission, labels, options);
  MapPicture picture;
  picture.frame = frame_around(content);
  picture.width = picture_width;
  picture.height = picture_height;
  std::string& out = picture.svg;
  SvgWriter svg(out);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture_width << "\" height=\"" << picture_height
      << "\" viewBox=\"0 0 " << picture_width << " " << picture_height << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<clipPath id=\"map-area\"><rect x=\"" << map_left << "\" y=\"" << map_top << "\" width=\"" << map_size
      << "\" height=\"" << map_size << "\"/></clipPath>\n"
      << "<rect x=\"" << map_left << "\" y=\"" << map_top << "\" width=\"" << map_size << "\" height=\"" << map_size
      << "\" fill=\"" << background_colour << "\" stroke=\"#6b6350\"/>\n<g clip-path=\"url(#map-area)\">\n";
  // Grid, map layer, objects and icons are painted from the bottom up, all inside the clipped
  // group, so whatever reaches beyond the map area is cut off.
  draw_grid(svg, picture.frame);
  if (options.map) draw_map_layer(svg, mission, picture.frame);
  draw_objects_and_front(svg, content, picture.frame);
  draw_icons(svg, content, picture.frame);
  // Closing the clipped group here lets the scale bar, title and legend stand outside the map
  // area.
  svg << "</g>\n";
  draw_scale_bar_and_north_arrow(svg, picture.frame);
  draw_title(svg, mission_title(mission, labels, options),
             date_time_and_weather(options_block(mission)) + " \xE2\x80\x94 " +
                 (options.side == PictureSide::allied ? "allied" : "axis") + " briefing map");
  draw_legend(svg, symbols_shown(content), options.objects, picture.frame);
  if (options.map) draw_map_layer_key(svg, mission);
  svg << "</svg>\n";
  return picture;
}

}  // namespace missiongen
