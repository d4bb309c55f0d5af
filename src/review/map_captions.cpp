/*
 * Finds places for the map's captions and draws them as SVG. Placement is greedy: symbols are
 * marked as taken first, then each caption in turn takes the first free place and blocks it for
 * those after it, so the order of the list matters. draw_captions uses the places by index, one
 * per caption, and writes the leader lines first so that the text lies over them.
 */
#include "review/map_captions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "review/map_layout.h"
#include "review/markup_text.h"

namespace missiongen {
namespace {

// The SVG text group in draw_captions writes 13 on its own; both must change together, and
// character_width with them.
constexpr double font_size = 13;
constexpr double character_width = 7.4;  // a generous average for 13 px sans-serif
constexpr double symbol_half = 14;       // half the size of the largest symbol
constexpr double gap = 3;                // kept free around a caption
// 14 + 3 + 1 = 18, just beyond the 17 pixels that a symbol and its gap take up to one side.
constexpr double beside = symbol_half + gap + 1;  // from a symbol's centre to a caption beside it

// In picture pixels with y growing downwards, so top is the smaller number.
struct Box {
  double left, top, right, bottom;
  // Boxes closer than the gap count as overlapping: 2 pixels apart is too close, exactly 3 is
  // free.
  [[nodiscard]] bool overlaps(const Box& other) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
           other.top < bottom + gap;
  }
};

double text_width(const std::string& text) {
  std::size_t characters = 0;
  // Skips UTF-8 continuation bytes, so a letter of two bytes counts once. Five characters give 5 *
  // 7.4 = 37 pixels.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return static_cast<double>(characters) * character_width;
}

// The box of a caption whose baseline starts at (x, y).
Box caption_box(double x, double y, double width) { return {x, y - font_size + 2, x + width, y + 4}; }

// Baseline starts for a caption of `width` around `at`, `distance` pixels clear of its centre.
std::vector<PicturePoint> places_around(PicturePoint at, double width, double distance) {
  // At distance 18 the rise is 9.9: the first place starts at (x + 18, y - 4.9), and its box lies
  // between 15.9 and 0.9 pixels above the centre. The list is in order of preference, as the
  // caller takes the first free place.
  const double rise = distance * 0.55;
  return {
      {at.x + distance, at.y - rise + 5},           // right, a little up
      {at.x + distance, at.y + rise + 9},           // right, a little down
      {at.x - distance - width, at.y - rise + 5},   // left, a little up
      {at.x - distance - width, at.y + rise + 9},   // left, a little down
      {at.x - width / 2, at.y - distance - 2},      // above
      {at.x - width / 2, at.y + distance + 12},     // below
  };
}

}  // namespace

std::vector<CaptionPlace> place_captions(const std::vector<MapCaption>& captions,
                                         const std::vector<PicturePoint>& symbols, const MapFrame& frame) {
  std::vector<Box> taken;
  taken.reserve(symbols.size() + captions.size());
  for (const PicturePoint& at : symbols) {
    taken.push_back({at.x - symbol_half, at.y - symbol_half, at.x + symbol_half, at.y + symbol_half});
  }
  const Box area{frame.left, frame.top, frame.left + frame.size, frame.top + frame.size};
  // A box may touch the edge of the area but not cross it. `taken` is captured by reference, so
  // each call sees the captions placed so far.
  const auto free = [&](const Box& box) {
    if (box.left < area.left || box.top < area.top || box.right > area.right || box.bottom > area.bottom) return false;
    return std::none_of(taken.begin(), taken.end(), [&](const Box& other) { return other.overlaps(box); });
  };
  std::vector<CaptionPlace> places;
  places.reserve(captions.size());
  for (const MapCaption& caption : captions) {
    const double width = text_width(caption.text);
    std::optional<CaptionPlace> chosen;
    // All six places at one distance are tried before the next, so a caption stays as near as it
    // can.
    for (const double distance : {beside, 40.0, 70.0, 110.0}) {
      for (const PicturePoint& start : places_around(caption.anchor, width, distance)) {
        if (free(caption_box(start.x, start.y, width))) {
          // Anything beyond the first distance gets a leader line.
          chosen = CaptionPlace{start.x, start.y, distance > beside};
          break;
        }
      }
      if (chosen) break;
    }
    // Reached after all 24 places failed; neither the taken boxes nor the area's edge are checked
    // here.
    if (!chosen) chosen = CaptionPlace{caption.anchor.x + beside, caption.anchor.y - 8, false};
    // Recorded even for a forced place, so that later captions keep clear of it.
    taken.push_back(caption_box(chosen->x, chosen->y, width));
    places.push_back(*chosen);
  }
  return places;
}

void draw_captions(SvgWriter& svg, const std::vector<MapCaption>& captions, const std::vector<PicturePoint>& symbols,
                   const MapFrame& frame) {
  const std::vector<CaptionPlace> places = place_captions(captions, symbols, frame);
  svg << "<g stroke=\"#4a4a4a\" stroke-width=\"1\">\n";
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (!places[i].leader) continue;
    // From the symbol's edge to the nearest point of the caption's box.
    const Box box = caption_box(places[i].x, places[i].y, text_width(captions[i].text));
    const PicturePoint at = captions[i].anchor;
    // Clamping the centre into the box gives the box's nearest point, or the centre itself when it
    // lies inside.
    const double to_x = std::clamp(at.x, box.left, box.right), to_y = std::clamp(at.y, box.top, box.bottom);
    const double length = std::hypot(to_x - at.x, to_y - at.y);
    // Also keeps the division below from a length of zero.
    if (length < 1) continue;
    // The line starts 11 pixels from the centre. From (100, 100) towards (140, 87) the length is
    // about 42.1, so it starts near (110.5, 96.6).
    const double from_x = at.x + (to_x - at.x) / length * 11, from_y = at.y + (to_y - at.y) / length * 11;
    svg << "<line class=\"leader\" x1=\"" << from_x << "\" y1=\"" << from_y << "\" x2=\"" << to_x << "\" y2=\"" << to_y
        << "\"" << (captions[i].later ? " opacity=\"0.5\"" : "") << "/>\n";
  }
  // The stroke in the background colour is painted before the fill, giving each letter a rim that
  // keeps it readable over lines.
  svg << "</g>\n<g font-family=\"sans-serif\" font-size=\"13\" fill=\"#1d1d1d\" stroke=\"" << background_colour
      << "\" stroke-width=\"3\" paint-order=\"stroke\">\n";
  for (std::size_t i = 0; i < captions.size(); ++i) {
    // Escaped only now: the width was measured on the plain text, where & is one character and not
    // the five of its escape.
    svg << "<text x=\"" << places[i].x << "\" y=\"" << places[i].y << "\""
        << (captions[i].later ? " fill-opacity=\"0.6\"" : "") << ">" << escape_markup(captions[i].text) << "</text>\n";
  }
  svg << "</g>\n";
}

}  // namespace missiongen
