/*
 * Writes what surrounds the mission's symbols on the map picture: the kilometre grid, scale bar,
 * north arrow, title and legend as SVG, and the line of text with date and weather. The drawing
 * functions share no state but the frame and the writer, and each appends complete groups, so the
 * order of calls decides what is painted on top. Grid, scale bar and legend all ask grid_step for
 * the same span, which keeps the printed size of a square true to the lines drawn.
 */
#include "review/map_decorations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "data/weather.h"
#include "review/map_layout.h"
#include "review/markup_text.h"

namespace missiongen {
namespace {

// A missing block gives an empty text. One pair of enclosing quotes is dropped; the length check
// keeps a lone quote from being taken for both ends.
std::string options_text(const MissionBlock* options, std::string_view key) {
  if (!options) return {};
  std::string_view value = options->text(key);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// Whole kilometres, never "-0".
std::string kilometres(double metres) {
  // -400 m rounds to negative zero, which compares equal to 0 and is replaced by the plain one.
  const double km = std::round(metres / 1000);
  return format_fixed(km == 0 ? 0.0 : km, 0);
}

}  // namespace

std::string date_time_and_weather(const MissionBlock* options) {
  if (!options) return "no Options block";
  std::string line = options_text(options, "Date");
  const std::string time = options_text(options, "Time");
  const auto second_colon = time.rfind(':');
  // Seconds are cut only when the last colon lies beyond position 2: "16:16:00" has it at 5 and
  // becomes "16:16", while "16:16" has it at 2 and stays whole.
  line += " " + (second_colon != std::string::npos && second_colon > 2 ? time.substr(0, second_colon) : time);
  // The literal is split before the C, which is a hex digit and would otherwise be read as part of
  // the escape.
  if (!options->text("Temperature").empty()) line += ", " + options_text(options, "Temperature") + " \xC2\xB0" "C";
  // The sky folder's leading number is the cloud type the briefing words ("summer\02_Medium_04\sky.ini").
  const std::string clouds = options_text(options, "CloudConfig");
  const auto folder = clouds.find('\\');
  if (folder != std::string::npos) {
    // Without a second backslash the length comes out huge and substr stops at the end of the
    // text.
    const std::string name = clouds.substr(folder + 1, clouds.find('\\', folder + 1) - folder - 1);
    // Starts out of range, because from_chars leaves it untouched when the name has no leading
    // number; the folder name is then shown as it is. "02_Medium_04" gives 2, as reading stops at
    // the underscore.
    std::size_t type = CLOUD_DESCRIPTIONS.size();
    std::from_chars(name.data(), name.data() + name.size(), type);
    if (type < CLOUD_DESCRIPTIONS.size()) {
      line += ", clouds: " + std::string(CLOUD_DESCRIPTIONS[type]);
      if (type != 0) line += " at " + options_text(options, "CloudLevel") + " m";
    } else {
      line += ", clouds: " + name;
    }
  }
  const std::string precipitation = options_text(options, "PrecType");
  if (precipitation == "1") line += ", rain";
  if (precipitation == "2") line += ", snow";
  for (const MissionBlock& child : options->children) {
    if (child.type != "WindLayers" || child.fields().empty()) continue;
    // Only the block's first row is used. "0 : 164 : 7" gives 164 for the direction and 7 for the
    // speed, which is copied as text.
    const std::string_view row = child.fields().begin()->value;  // "height : towards : speed"
    const auto a = row.find(':'), b = row.rfind(':');
    if (a == std::string_view::npos || a == b) continue;
    const auto trim = [](std::string_view text) { return trimmed(text, " "); };
    const std::string_view towards = trim(row.substr(a + 1, b - a - 1));
    double degrees = 0;
    const auto read = std::from_chars(towards.data(), towards.data() + towards.size(), degrees);
    // from_chars also accepts "inf" and "nan", and a huge value would not fit the int below, so
    // both are refused before rounding.
    if (read.ec != std::errc() || !std::isfinite(degrees) || std::abs(degrees) > 1e6) continue;
    line += ", wind " + std::string(trim(row.substr(b + 1))) + " m/s from " +
            std::to_string(wind_from_degrees(static_cast<int>(std::lround(degrees)))) + "\xC2\xB0";
  }
  return line;
}


// The factors 2, 2.5, 2 repeat, giving 1, 2, 5, 10, 20 km and so on. A span of 60 km passes 1, 2
// and 5 km (60, 30 and 12 squares) and stops at 10 km. The step is never below 1 km, so labels in
// whole kilometres are exact.
double grid_step(double span) {
  double step = 1000;
  // Bounded, so that a span of no finite size ends too.
  for (int i = 0; span / step > 10 && i < 64; ++i) step *= (i % 3 == 1) ? 2.5 : 2;
  return step;
}

namespace {

// The grid lines from `first` to `last`, `step` apart. Counted rather than stepped, so that
// the loop ends for any frame: far from the origin a step added may change nothing.
std::vector<double> grid_lines(double first, double last, double step) {
  std::vector<double> lines;
  // The first multiple of the step not below `first`. From 12300 to 47000 by 5000 it is 15000, and
  // the count is floor(6.4) + 1 = 7, ending at 45000.
  const double start = std::ceil(first / step) * step;
  const double count = std::floor((last - start) / step) + 1;
  if (!(count >= 1)) return lines;  // also a NaN from a frame of no finite size
  // Capped while still a double, since converting one too large for an int is undefined.
  const int shown = static_cast<int>(std::min(count, 40.0));
  for (int i = 0; i < shown; ++i) lines.push_back(start + i * step);
  return lines;
}

}  // namespace

void draw_grid(SvgWriter& svg, const MapFrame& frame) {
  const double step = grid_step(frame.span);
  // In the mission's coordinates x runs north and z east. The frame is known by its north and west
  // edges, so the norths are counted up from its south edge.
  const std::vector<double> norths = grid_lines(frame.north - frame.span, frame.north, step);
  const std::vector<double> easts = grid_lines(frame.west, frame.west + frame.span, step);
  svg << "<g stroke=\"#c9c1a8\" stroke-width=\"1\">\n";
  for (const double x : norths) {
    // Only one half of the converted point is used, so any value does for the other coordinate; a
    // frame edge is at hand.
    const double y = frame.to_picture(x, frame.west).y;
    svg << "<line x1=\"" << frame.left << "\" y1=\"" << y << "\" x2=\"" << frame.left + frame.size << "\" y2=\"" << y
        << "\"/>\n";
  }
  for (const double z : easts) {
    const double x = frame.to_picture(frame.north, z).x;
    svg << "<line x1=\"" << x << "\" y1=\"" << frame.top << "\" x2=\"" << x << "\" y2=\"" << frame.top + frame.size
        << "\"/>\n";
  }
  // The labels come in a second group after all the lines, so no line is painted over them.
  svg << "</g>\n<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#6b6350\">\n";
  for (const double x : norths) {
    svg << "<text x=\"" << frame.left + 3 << "\" y=\"" << frame.to_picture(x, frame.west).y - 3 << "\">"
        << kilometres(x) << " km N</text>\n";
  }
  for (const double z : easts) {
    svg << "<text x=\"" << frame.to_picture(frame.north, z).x + 3 << "\" y=\"" << frame.top + frame.size - 4
        << "\">" << kilometres(z) << " km E</text>\n";
  }
  svg << "</g>\n";
}

void draw_scale_bar_and_north_arrow(SvgWriter& svg, const MapFrame& frame) {
  const double step = grid_step(frame.span);
  // One grid step in pixels, so the bar is as long as the side of a grid square; its dark and
  // white halves each stand for half of that.
  const double length = step * frame.scale();
  // Beside the map, under the legend: it hides neither the grid's labels nor an icon.
  const double x0 = legend_left + 8;
  const double y0 = frame.top + frame.size - 14;
  svg << "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"#222\">\n"
      << "<rect x=\"" << x0 - 8 << "\" y=\"" << y0 - 22 << "\" width=\"" << length + 16
      << "\" height=\"36\" fill=\"#ffffff\" fill-opacity=\"0.85\"/>\n"
      << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << length / 2 << "\" height=\"6\" fill=\"#222\"/>\n"
      << "<rect x=\"" << x0 + length / 2 << "\" y=\"" << y0 << "\" width=\"" << length / 2
      << "\" height=\"6\" fill=\"#fff\" stroke=\"#222\"/>\n"
      << "<text x=\"" << x0 << "\" y=\"" << y0 - 5 << "\">" << format_fixed(step / 1000, 0) << " km</text>\n";
  // draw_names in map_layer.cpp keeps a box around this arrow free of place names, worked out from
  // the same inset. Moving or enlarging the arrow means changing that box too.
  const double ax = frame.left + frame.size - north_arrow_inset;
  const double ay = frame.top + 20;
  svg << "<polygon points=\"" << ax << "," << ay << " " << ax - 10 << "," << ay + 30 << " " << ax << "," << ay + 22
      << " " << ax + 10 << "," << ay + 30 << "\" fill=\"#222\"/>\n"
      << "<text x=\"" << ax << "\" y=\"" << ay + 48 << "\" text-anchor=\"middle\" font-weight=\"bold\">N</text>\n"
      << "</g>\n";
}

void draw_title(SvgWriter& svg, std::string_view name, std::string_view subtitle) {
  svg << "<g font-family=\"sans-serif\" fill=\"#1d1d1d\">\n<text x=\"" << map_left << "\" y=\"36\" font-size=\"24\" "
      << "font-weight=\"bold\">" << escape_markup(name) << "</text>\n<text x=\"" << map_left
      << "\" y=\"66\" font-size=\"15\">" << escape_markup(subtitle) << "</text>\n</g>\n";
}

// `y` is the middle of the current row's sample and moves down row by row. Two symbol rows and a
// square take 30 + 30 + 26, so the result is map_top + 10 + 30 + 86 + 10, the baseline of the grid
// size text.
double draw_legend(SvgWriter& svg, const std::vector<LegendRow>& rows, const MapFrame& frame) {
  double y = map_top + 10;
  svg << "<g font-family=\"sans-serif\" font-size=\"14\" fill=\"#1d1d1d\">\n<text x=\"" << legend_left << "\" y=\"" << y
      << "\" font-weight=\"bold\">Legend</text>\n";
  y += 30;
  for (const LegendRow& row : rows) {
    switch (row.kind) {
      case LegendRow::symbol:
        draw_symbol(svg, row.shape, legend_left + 12, y, row.colour);
        break;
      case LegendRow::later_symbol:
        // The group fades the sample alone; the row's text is written after it closes and keeps
        // its full strength.
        svg << "<g opacity=\"" << later_opacity << "\">\n";
        draw_symbol(svg, row.shape, legend_left + 12, y, row.colour);
        svg << "</g>\n";
        break;
      case LegendRow::square:
        // Eight pixels wide from legend_left + 8, so its centre lines up with the symbols at
        // legend_left + 12.
        svg << "<rect x=\"" << legend_left + 8 << "\" y=\"" << y - 4 << "\" width=\"8\" height=\"8\" fill=\"" << row.colour
            << "\"/>\n";
        break;
      case LegendRow::front_line:
        svg << "<line x1=\"" << legend_left << "\" y1=\"" << y << "\" x2=\"" << legend_left + 26 << "\" y2=\"" << y
            << "\" stroke=\"" << front_colour << "\" stroke-width=\"3\" stroke-dasharray=\"12 4 3 4\"/>\n";
        break;
    }
    svg << "<text x=\"" << legend_left + 34 << "\" y=\"" << y + 5 << "\">" << escape_markup(row.text) << "</text>\n";
    y += row.kind == LegendRow::symbol || row.kind == LegendRow::later_symbol ? 30 : 26;
  }
  svg << "<text x=\"" << legend_left << "\" y=\"" << y + 10 << "\" font-size=\"12\" fill=\"#555\">grid squares of "
      << format_fixed(grid_step(frame.span) / 1000, 0) << " km</text>\n</g>\n";
  return y + 10;
}

}  // namespace missiongen
