#include "review/map_captions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The boxes taken so far (symbols and placed captions), filed in a grid of square cells over
// the map area, so that a caption's trial places are tested against the boxes near them
// alone. A box goes into every cell its reach (the box and its gap) touches; a box whose
// reach leaves the area is filed in the border cells it would cross. Whether two boxes
// overlap is still decided by Box::overlaps, so the places chosen are those of testing every
// box: a box that overlaps a trial box inside the area shares a cell with it.
class TakenBoxes {
 public:
  TakenBoxes(const Box& area, std::size_t expected) : left_(area.left), top_(area.top) {
    // About one box a cell, within bounds: cells no smaller than a symbol, at most 512 a side.
    const double size = std::max(area.right - area.left, area.bottom - area.top);
    const double wanted = size / std::sqrt(static_cast<double>(std::max<std::size_t>(expected, 1)));
    cell_ = std::max({2 * symbol_half, wanted, size / static_cast<double>(max_cells)});
    if (!std::isfinite(cell_) || cell_ <= 0) cell_ = 1;
    columns_ = cells_across(area.right - area.left);
    rows_ = cells_across(area.bottom - area.top);
    cells_.resize(columns_ * rows_);
    boxes_.reserve(expected);
  }

  void add(const Box& box) {
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    const Cells reach = cells_of(box.left - gap, box.top - gap, box.right + gap, box.bottom + gap);
    for (std::size_t row = reach.first_row; row <= reach.last_row; ++row) {
      for (std::size_t column = reach.first_column; column <= reach.last_column; ++column) {
        cells_[row * columns_ + column].push_back(index);
      }
    }
  }

  // REQUIRES: `box` lies inside the area.
  [[nodiscard]] bool overlaps_any(const Box& box) const {
    const Cells under = cells_of(box.left, box.top, box.right, box.bottom);
    for (std::size_t row = under.first_row; row <= under.last_row; ++row) {
      for (std::size_t column = under.first_column; column <= under.last_column; ++column) {
        const std::vector<std::uint32_t>& cell = cells_[row * columns_ + column];
        if (std::any_of(cell.begin(), cell.end(), [&](std::uint32_t i) { return boxes_[i].overlaps(box); })) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  struct Cells {
    std::size_t first_column, last_column, first_row, last_row;
  };

  std::size_t cells_across(double length) const {
    const double cells = std::ceil(length / cell_);
    if (!(cells >= 1)) return 1;
    return cells < max_cells ? static_cast<std::size_t>(cells) : max_cells;
  }
  // The cell of an offset from the area's edge, clamped to the grid; one that is no number
  // goes to the first.
  std::size_t cell_of(double offset, std::size_t count) const {
    const double at = offset / cell_;
    if (!(at > 0)) return 0;
    return at >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(at);
  }
  // The cells a rectangle touches. The clamping keeps the order of coordinates, so two
  // rectangles that meet touch a cell in common.
  Cells cells_of(double left, double top, double right, double bottom) const {
    return {cell_of(left - left_, columns_), cell_of(right - left_, columns_), cell_of(top - top_, rows_),
            cell_of(bottom - top_, rows_)};
  }

  static constexpr std::size_t max_cells = 512;  // a side
  double left_, top_;
  double cell_ = 1;
  std::size_t columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<Box> boxes_;
};

}  // namespace

std::vector<CaptionPlace> place_captions(const std::vector<MapCaption>& captions,
                                         const std::vector<PicturePoint>& symbols, const MapFrame& frame) {
  const Box area{frame.left, frame.top, frame.left + frame.size, frame.top + frame.size};
  TakenBoxes taken(area, symbols.size() + captions.size());
  for (const PicturePoint& at : symbols) {
    taken.add({at.x - symbol_half, at.y - symbol_half, at.x + symbol_half, at.y + symbol_half});
  }
  const auto free = [&](const Box& box) {
    if (box.left < area.left || box.top < area.top || box.right > area.right || box.bottom > area.bottom) return false;
    return !taken.overlaps_any(box);
  };
  std::vector<CaptionPlace> places;
  places.reserve(captions.size());
  for (const MapCaption& caption : captions) {
    const double width = text_width(caption.text);
    std::optional<CaptionPlace> chosen;
    for (const double distance : {beside, 40.0, 70.0, 110.0}) {
      for (const PicturePoint& start : places_around(caption.anchor, width, distance)) {
        if (free(caption_box(start.x, start.y, width))) {
          chosen = CaptionPlace{start.x, start.y, distance > beside};
          break;
        }
      }
      if (chosen) break;
    }
    if (!chosen) chosen = CaptionPlace{caption.anchor.x + beside, caption.anchor.y - 8, false};
    taken.add(caption_box(chosen->x, chosen->y, width));
    places.push_back(*chosen);
  }
  return places;
}

std::vector<PictureBox> taken_boxes(const std::vector<MapCaption>& captions, const std::vector<PicturePoint>& symbols,
                                    const std::vector<CaptionPlace>& places) {
  std::vector<PictureBox> boxes;
  boxes.reserve(symbols.size() + places.size());
  for (const PicturePoint& at : symbols) {
    boxes.push_back({at.x - symbol_half, at.y - symbol_half, at.x + symbol_half, at.y + symbol_half});
  }
  for (std::size_t i = 0; i < captions.size() && i < places.size(); ++i) {
    const Box box = caption_box(places[i].x, places[i].y, text_width(captions[i].text));
    boxes.push_back({box.left - gap, box.top - gap, box.right + gap, box.bottom + gap});
  }
  return boxes;
}

void draw_captions(SvgWriter& svg, const std::vector<MapCaption>& captions, const std::vector<PicturePoint>& symbols,
                   const MapFrame& frame) {
  draw_captions(svg, captions, place_captions(captions, symbols, frame));
}

std::string player_caption(std::string_view label) {
  if (label == "Objective_allied") return "Allied objective";
  if (label == "Objective_axis") return "Axis objective";
  // A template's name for a thing, not a caption written for players.
  if (label.find(' ') != std::string_view::npos) return std::string(label);
  std::string words(label);
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

void draw_captions(SvgWriter& svg, const std::vector<MapCaption>& captions, const std::vector<CaptionPlace>& places) {
  svg << "<g stroke=\"#4a4a4a\" stroke-width=\"1\">\n";
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (!places[i].leader) continue;
    // From the symbol's edge to the nearest point of the caption's box.
    const Box box = caption_box(places[i].x, places[i].y, text_width(captions[i].text));
    const PicturePoint at = captions[i].anchor;
    const double to_x = std::clamp(at.x, box.left, box.right), to_y = std::clamp(at.y, box.top, box.bottom);
    const double length = std::hypot(to_x - at.x, to_y - at.y);
    if (length < 1) continue;
    const double from_x = at.x + (to_x - at.x) / length * 11, from_y = at.y + (to_y - at.y) / length * 11;
    svg << "<line class=\"leader\" x1=\"" << from_x << "\" y1=\"" << from_y << "\" x2=\"" << to_x << "\" y2=\"" << to_y
        << "\"" << (captions[i].later ? " opacity=\"0.5\"" : "") << "/>\n";
  }
  svg << "</g>\n<g font-family=\"sans-serif\" font-size=\"13\" fill=\"#1d1d1d\" stroke=\"" << background_colour
      << "\" stroke-width=\"3\" paint-order=\"stroke\">\n";
  for (std::size_t i = 0; i < captions.size(); ++i) {
    svg << "<text x=\"" << places[i].x << "\" y=\"" << places[i].y << "\""
        << (captions[i].later ? " fill-opacity=\"0.6\"" : "") << ">" << escape_markup(captions[i].text) << "</text>\n";
  }
  svg << "</g>\n";
}

}  // namespace missiongen
