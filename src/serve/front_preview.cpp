/*
 * Draws a small SVG of a map with its front line on one day. The day comes from the date text, or
 * failing that from the first day of a period of the map's record. front_preview_svg() needs both
 * that record and the map's facts, fixes the day, then lets draw_map_layer() fill the picture
 * between the opening and closing tags.
 */
#include "serve/front_preview.h"

#include <algorithm>
#include <charconv>

#include "data/map_facts.h"
#include "data/maps.h"
#include "review/map_layer.h"
#include "review/svg_writer.h"

namespace missiongen {
namespace {

constexpr double picture_size = 360;

// DD.MM.YYYY as 19420915, or none.
std::optional<std::int32_t> day_of(std::string_view date) {
  // The length and both dots are checked first, so the fixed offsets used below stay inside the
  // text.
  if (date.size() != 10 || date[2] != '.' || date[5] != '.') return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(date.data() + at, date.data() + at + length, value);
    // The number must fill its whole field: "1x" stops the parse after one character and gives
    // none.
    if (error != std::errc() || end != date.data() + at + length) return std::nullopt;
    return value;
  };
  const auto day = number(0, 2), month = number(3, 2), year = number(6, 4);
  if (!day || !month || !year) return std::nullopt;
  // 15.09.1942 becomes 19420000 + 900 + 15 = 19420915, so days compare in calendar order as plain
  // integers.
  return *year * 10000 + *month * 100 + *day;
}

}  // namespace

std::optional<std::string> front_preview_svg(std::string_view map_name, std::string_view letter, std::string_view date) {
  const auto known = std::find_if(known_maps().begin(), known_maps().end(),
                                  [&](const MapRecord& map) { return map.name == map_name; });
  const MapData* facts = find_map_data(map_name);
  if (known == known_maps().end() || facts == nullptr) return std::nullopt;
  std::optional<std::int32_t> day = day_of(date);
  if (!day) {
    // The chosen period's first day; with "X" and a random date, the first period's.
    const auto period = period_of(*known, letter);
    day = period ? period->first : known->periods.front().first;
  }
  MapLayer layer{facts, day, front_line_for(*facts, *day)};
  MapFrame frame;
  // The larger extent is taken so that a map that is not square still fits the square picture.
  frame.span = std::max(facts->extent_x, facts->extent_z);
  frame.north = facts->extent_x;
  frame.size = picture_size;
  std::string out;
  SvgWriter svg(out);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture_size << "\" height=\"" << picture_size
      << "\" viewBox=\"0 0 " << picture_size << " " << picture_size << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#f4f1e8\"/>\n";
  draw_map_layer(svg, layer, frame);
  svg << "</svg>\n";
  return out;
}

}  // namespace missiongen
