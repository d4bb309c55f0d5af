/*
 * Draws one map symbol as SVG shapes centred on a picture point. Each case writes its own outline
 * with fixed pixel sizes, and the shared `fill` text gives the solid parts the icon's colour and a
 * white edge.
 */
#include "tools/map_symbols.h"

#include <string>

namespace missiongen {

void draw_symbol(SvgWriter& svg, SymbolShape shape, double x, double y, std::string_view colour) {
  // `colour` goes into the attributes unescaped, so it must be a plain SVG colour such as
  // "rgb(255,0,0)".
  const std::string fill = "fill=\"" + std::string(colour) + "\" stroke=\"#fff\" stroke-width=\"1.5\"";
  // There is no default case: a shape added to the enum draws nothing until it gets a case here.
  switch (shape) {
    case SymbolShape::dot:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"5\" " << fill << "/>\n";
      break;
    case SymbolShape::waypoint:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"7\" " << fill << "/>\n";
      break;
    case SymbolShape::airfield:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"13\" fill=\"none\" stroke=\"" << colour
          << "\" stroke-width=\"3\"/>\n<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"8\" " << fill << "/>\n";
      break;
    case SymbolShape::air_start:
      // Picture y grows downwards, so y - 11 is the apex: at (100,100) the corners are (100,89),
      // (90,108) and (110,108).
      svg << "<polygon points=\"" << x << "," << y - 11 << " " << x - 10 << "," << y + 8 << " " << x + 10 << ","
          << y + 8 << "\" " << fill << "/>\n";
      break;
    case SymbolShape::patrol:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"12\" fill=\"none\" stroke=\"" << colour
          << "\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"6\" "
          << fill << "/>\n";
      break;
    case SymbolShape::target:
      svg << "<polygon points=\"" << x << "," << y - 11 << " " << x + 11 << "," << y << " " << x << "," << y + 11
          << " " << x - 11 << "," << y << "\" " << fill << "/>\n";
      break;
    case SymbolShape::depot:
      svg << "<rect x=\"" << x - 8 << "\" y=\"" << y - 8 << "\" width=\"16\" height=\"16\" " << fill << "/>\n";
      break;
    case SymbolShape::bridge:
      svg << "<rect x=\"" << x - 11 << "\" y=\"" << y - 5 << "\" width=\"22\" height=\"10\" " << fill << "/>\n";
      break;
  }
}

}  // namespace missiongen
