#include "review/nearby_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace missiongen {
namespace {

double distance_to_box(const MapBox& box, double x, double z) {
  const double dx = std::max({box.min_x - x, 0.0, x - box.max_x});
  const double dz = std::max({box.min_z - z, 0.0, z - box.max_z});
  return std::hypot(dx, dz);
}

// Every box within reach of a point is in the point's cell, in the order given, whatever
// the reach, the size of the boxes and where the point is (on an edge, outside all).
TEST(NearbyGrid, ACellListsEveryBoxWithinReachInOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 300'000), size(0, 3'000);
  for (const double reach : {0.0, 150.0, 5'000.0, 400'000.0}) {
    std::vector<MapBox> boxes;
    for (int i = 0; i < 300; ++i) {
      const double x = place(random), z = place(random);
      boxes.push_back({x, z, x + (i % 7 == 0 ? 0 : size(random)), z + size(random)});
    }
    const NearbyGrid grid(boxes, reach);
    std::uniform_real_distribution<double> anywhere(-10'000, 310'000);
    for (int i = 0; i < 3'000; ++i) {
      // Half the points just within or beyond a box's reach, on a corner's diagonal.
      const MapBox& box = boxes[i % boxes.size()];
      const double off = reach / std::sqrt(2.0) * (i % 4 == 0 ? 0.999 : 1.001);
      const double x = i % 2 ? anywhere(random) : box.max_x + off, z = i % 2 ? anywhere(random) : box.min_z - off;
      const auto near = grid.near(x, z);
      ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
      for (std::uint32_t b = 0; b < boxes.size(); ++b) {
        if (distance_to_box(boxes[b], x, z) > reach) continue;
        EXPECT_TRUE(std::binary_search(near.begin(), near.end(), b)) << "box " << b << " reach " << reach;
      }
    }
  }
}

TEST(NearbyGrid, AnEndlessReachListsEveryBoxAndNoNumberNone) {
  const std::vector<MapBox> boxes{{0, 0, 10, 10}, {NAN, 0, 5, 5}, {1e6, 1e6, 1e6, 1e6}};
  EXPECT_EQ(NearbyGrid(boxes, INFINITY).near(-1e9, 3).size(), 3u);
  EXPECT_TRUE(NearbyGrid(boxes, NAN).near(5, 5).empty());
  const NearbyGrid grid(boxes, 100);
  ASSERT_EQ(grid.near(5, 5).size(), 1u);
  EXPECT_EQ(grid.near(5, 5)[0], 0u);
  EXPECT_TRUE(grid.near(NAN, 5).empty());
  EXPECT_TRUE(grid.near(5e5, 5e5).empty());
}

}  // namespace
}  // namespace missiongen
