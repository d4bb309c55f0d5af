#pragma once

#include <string_view>

#include "review/svg_writer.h"

namespace missiongen {

// How the picture draws a map icon. Every shape is filled with the icon's colour, so the
// icon's place shows its colour.
enum class SymbolShape { dot, waypoint, airfield, air_start, patrol, target, depot, bridge };

struct IconSymbol {
  int icon_id;
  SymbolShape shape;
  std::string_view name;  // shown in the legend
};

// The icons of the simulator's set that missions use most; the generator writes 0, 201,
// 901, 904, 905 for flight plans and 501 to 511 for objectives. Any other IconId is drawn
// as a plain dot.
inline constexpr IconSymbol ICON_SYMBOLS[] = {
    {201, SymbolShape::patrol, "patrol area"},
    {501, SymbolShape::target, "vehicles"},
    {503, SymbolShape::target, "armour"},
    {505, SymbolShape::target, "artillery"},
    {507, SymbolShape::depot, "depot, garrison or HQ"},
    {508, SymbolShape::target, "train"},
    {509, SymbolShape::target, "objective"},
    {510, SymbolShape::bridge, "bridge"},
    {511, SymbolShape::target, "airfield target"},
    {901, SymbolShape::waypoint, "waypoint"},
    {904, SymbolShape::airfield, "take-off and landing"},
    {905, SymbolShape::air_start, "air start"},
};

inline constexpr IconSymbol PLAIN_ICON_SYMBOL{0, SymbolShape::dot, "map point"};

// The symbol of an IconId: its row of ICON_SYMBOLS, or the plain dot.
[[nodiscard]] constexpr const IconSymbol& icon_symbol(long long icon_id) {
  for (const IconSymbol& symbol : ICON_SYMBOLS) {
    if (symbol.icon_id == icon_id) return symbol;
  }
  return PLAIN_ICON_SYMBOL;
}

// Draws a symbol centred on (x, y), filled with `colour` and outlined with `outline`
// (white, or dark for a light colour so that it shows on the light background).
void draw_symbol(SvgWriter& svg, SymbolShape shape, double x, double y, std::string_view colour,
                 std::string_view outline = "#fff");

// The outline for a symbol or line of colour "rgb(r,g,b)" or "#rrggbb": dark when the colour
// is light, white otherwise.
[[nodiscard]] std::string_view outline_for(std::string_view colour);

// How a line from an icon to its target is drawn, by the icon's LineType: 0 thin, 1 bold,
// 13 dotted, 14 a route leg with an arrow at the target; any other type dashed.
struct LineStyle {
  double width;
  std::string_view dash;  // SVG stroke-dasharray, empty for solid
  bool arrow;
};

[[nodiscard]] constexpr LineStyle line_style(long long line_type) {
  switch (line_type) {
    case 0: return {2.0, "", false};
    case 1: return {4.0, "", false};
    case 13: return {2.5, "2 5", false};
    case 14: return {2.5, "", true};
    default: return {2.5, "10 6", false};
  }
}

}  // namespace missiongen
