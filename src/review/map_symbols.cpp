/*
 * Turns an icon's shape and colours into SVG markup and picks an outline that contrasts with a
 * colour. Neither function keeps state: outline_for works from the colour text alone, and
 * draw_symbol appends to the writer it is given. SVG paints later elements over earlier ones, so
 * rings are written before the discs inside them.
 */
#include "review/map_symbols.h"

#include <charconv>
#include <string>

namespace missiongen {

// A channel that does not read stays 0, and text in neither form counts as black, so it gets the
// white outline. "rgb(255,255,0)" has brightness 226 and gets the dark one.
std::string_view outline_for(std::string_view colour) {
  int channels[3] = {0, 0, 0};
  if (colour.starts_with("rgb(")) {
    const char* at = colour.data() + 4;
    const char* end = colour.data() + colour.size();
    for (int& channel : channels) {
      at = std::from_chars(at, end, channel).ptr;
      if (at != end && *at == ',') ++at;
    }
  } else if (colour.starts_with('#') && colour.size() == 7) {
    // For i = 1 this reads characters 3 and 4, the green pair.
    for (int i = 0; i < 3; ++i) std::from_chars(colour.data() + 1 + 2 * i, colour.data() + 3 + 2 * i, channels[i], 16);
  }
  // Perceived brightness (ITU-R BT.601 weights), 0 to 255.
  const double brightness = 0.299 * channels[0] + 0.587 * channels[1] + 0.114 * channels[2];
  return brightness > 200 ? "#333333" : "#fff";
}

void draw_symbol(SvgWriter& svg, SymbolShape shape, double x, double y, std::string_view colour,
                 std::string_view outline) {
  const std::string fill =
      "fill=\"" + std::string(colour) + "\" stroke=\"" + std::string(outline) + "\" stroke-width=\"1.5\"";
  // A ring is drawn over a wider ring of the outline colour, so a light ring still shows.
  const auto ring = [&](double r, double width, std::string_view dash) {
    // The extra 3 pixels leave 1.5 on either side: a ring of radius 13 and width 3 covers 11.5 to
    // 14.5, its backing 10 to 16. The dash goes on the upper ring alone, so its gaps show the
    // outline colour.
    svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"none\" stroke=\"" << outline
        << "\" stroke-width=\"" << width + 3 << "\"/>\n<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r
        << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"";
    if (!dash.empty()) svg << " stroke-dasharray=\"" << dash << "\"";
    svg << "/>\n";
  };
  switch (shape) {
    case SymbolShape::dot:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"5\" " << fill << "/>\n";
      break;
    case SymbolShape::waypoint:
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"7\" " << fill << "/>\n";
      break;
    case SymbolShape::airfield:
      ring(13, 3, "");
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"8\" " << fill << "/>\n";
      break;
    case SymbolShape::air_start:
      // SVG's y grows downward, so y - 11 is the apex.
      svg << "<polygon points=\"" << x << "," << y - 11 << " " << x - 10 << "," << y + 8 << " " << x + 10 << ","
          << y + 8 << "\" " << fill << "/>\n";
      break;
    case SymbolShape::patrol:
      ring(12, 2, "4 3");
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"6\" " << fill << "/>\n";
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
