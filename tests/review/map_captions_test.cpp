/*
 * Checks place_captions against a plain reference that compares each candidate box with the whole
 * list of boxes already taken. Both get the same captions, symbols and frame, and their results
 * are compared index by index, so caption order matters: an earlier caption claims its room first
 * and pushes later ones away. The reference repeats the layout numbers (gap, symbol size,
 * character width, distances), so a change to the placement rules has to be made in both.
 */
#include "review/map_captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace missiongen {
namespace {

// The placement as map_captions.h states it, testing every box taken so far: the grid of
// the placement itself must choose the same places, byte for byte in the picture.
std::vector<CaptionPlace> places_testing_every_box(const std::vector<MapCaption>& captions,
                                                   const std::vector<PicturePoint>& symbols, const MapFrame& frame) {
  struct Box {
    double left, top, right, bottom;
  };
  // beside is 14 + 3 + 1 = 18, so a caption starting there lies 4 px from its own symbol's edge,
  // just over the gap.
  constexpr double gap = 3, half = 14, beside = half + gap + 1;
  // Strict comparisons let boxes exactly 3 px apart pass. A NaN edge makes its comparison false,
  // so such a box overlaps nothing.
  const auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
  };
  std::vector<Box> taken;
  // Every symbol is taken before the first caption, so captions also avoid the symbols of captions
  // placed later.
  for (const PicturePoint& at : symbols) taken.push_back({at.x - half, at.y - half, at.x + half, at.y + half});
  const Box area{frame.left, frame.top, frame.left + frame.size, frame.top + frame.size};
  std::vector<CaptionPlace> places;
  for (const MapCaption& caption : captions) {
    std::size_t characters = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts as one character, 7.4
    // px wide.
    for (const char c : caption.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double width = static_cast<double>(characters) * 7.4;
    // y is the text's baseline: the box reaches 11 px above it and 4 px below.
    const auto box_at = [&](double x, double y) { return Box{x, y - 13 + 2, x + width, y + 4}; };
    std::optional<CaptionPlace> chosen;
    // Nearest distance first, and within it the order of starts decides; the first free place
    // wins. Beyond 18 px the caption gets a leader.
    for (const double distance : {beside, 40.0, 70.0, 110.0}) {
      const PicturePoint at = caption.anchor;
      const double rise = distance * 0.55;
      const PicturePoint starts[] = {
          {at.x + distance, at.y - rise + 5},         {at.x + distance, at.y + rise + 9},
          {at.x - distance - width, at.y - rise + 5}, {at.x - distance - width, at.y + rise + 9},
          {at.x - width / 2, at.y - distance - 2},    {at.x - width / 2, at.y + distance + 12}};
      for (const PicturePoint& start : starts) {
        const Box box = box_at(start.x, start.y);
        // Written as a negation so that a NaN coordinate counts as inside; an infinite one fails
        // and ends in the fallback.
        const bool inside =
            !(box.left < area.left || box.top < area.top || box.right > area.right || box.bottom > area.bottom);
        if (inside && std::none_of(taken.begin(), taken.end(), [&](const Box& b) { return overlap(b, box); })) {
          chosen = CaptionPlace{start.x, start.y, distance > beside};
          break;
        }
      }
      if (chosen) break;
    }
    // The fallback is tested against neither the map area nor the taken boxes. A name of 119
    // characters, 880.6 px wide, ends here on the 880 px map.
    if (!chosen) chosen = CaptionPlace{caption.anchor.x + beside, caption.anchor.y - 8, false};
    // Fallback boxes are taken too, so later captions keep clear of them.
    taken.push_back(box_at(chosen->x, chosen->y));
    places.push_back(*chosen);
  }
  return places;
}

// Layouts that stress the grid of placed boxes: crowded clusters, icons on and beyond the
// map's edges, captions wider than the map, and positions that are no number or far out.
TEST(MapCaptions, TheGridChoosesThePlacesOfTestingEveryBox) {
  MapFrame frame;
  frame.left = 30;
  frame.top = 90;
  frame.size = 880;
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Layout {
    const char* name;
    std::size_t count;
    double spread;  // pixels around the centres
    std::size_t longest_name;
  };
  const Layout layouts[] = {
      {"one crowded spot", 400, 20, 12},    {"forty clusters", 4000, 40, 12}, {"spread over the map", 3000, 500, 12},
      {"beyond the edges", 2000, 900, 12}, {"wide captions", 300, 300, 200},
  };
  for (const Layout& layout : layouts) {
    // A fixed seed per layout repeats the same captions on each run.
    std::mt19937_64 random(layout.count);
    std::normal_distribution<double> spread(0, layout.spread);
    std::vector<MapCaption> captions;
    std::vector<PicturePoint> symbols;
    for (std::size_t i = 0; i < layout.count; ++i) {
      const double centre = static_cast<double>(random() % 40);
      // The remainder keeps the 40 centres within the map: centre 10 gives 970 - 880 = 90 px from
      // the left edge.
      const PicturePoint at{frame.left + std::fmod(centre * 97, 880) + spread(random),
                            frame.top + std::fmod(centre * 211, 880) + spread(random)};
      symbols.push_back(at);
      captions.push_back({at, std::string(random() % layout.longest_name, 'n') + std::to_string(i), false});
    }
    for (const PicturePoint odd : {PicturePoint{nan, 400}, PicturePoint{400, nan}, PicturePoint{inf, 400},
                                   PicturePoint{-inf, -inf}, PicturePoint{1e300, -1e300},
                                   PicturePoint{frame.left, frame.top}}) {
      symbols.push_back(odd);
      captions.push_back({odd, "odd", false});
    }
    const std::vector<CaptionPlace> places = place_captions(captions, symbols, frame);
    const std::vector<CaptionPlace> expected = places_testing_every_box(captions, symbols, frame);
    ASSERT_EQ(places.size(), expected.size()) << layout.name;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      // NaN never equals itself, so two NaNs are matched explicitly; other coordinates must be
      // exactly equal, without tolerance.
      const bool same = (places[i].x == expected[i].x || (std::isnan(places[i].x) && std::isnan(expected[i].x))) &&
                        (places[i].y == expected[i].y || (std::isnan(places[i].y) && std::isnan(expected[i].y))) &&
                        places[i].leader == expected[i].leader;
      differing += !same;
    }
    EXPECT_EQ(differing, 0u) << layout.name;
  }
}

}  // namespace
}  // namespace missiongen
