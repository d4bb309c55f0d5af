#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace missiongen {

// A box on the map, in metres: X from min_x to max_x, Z from min_z to max_z.
struct MapBox {
  double min_x, min_z, max_x, max_z;
};

// Boxes in a grid of square cells: each box is listed in every cell it touches, widened
// by `reach`, so the cell of a point lists every box within `reach` of it (and others
// near), in the order the boxes were given. One lookup answers "what is near" instead of
// a scan of every box.
class NearbyGrid {
 public:
  NearbyGrid(const std::vector<MapBox>& boxes, double reach);

  // The numbers of the boxes listed in the cell of the point, in ascending order; none for
  // a point outside every widened box's cell. Boxes with a coordinate that is no finite
  // number are near nothing.
  [[nodiscard]] std::span<const std::uint32_t> near(double x, double z) const;

 private:
  bool everywhere_ = false;  // an endless reach: every box is near every point
  double min_x_ = 0, min_z_ = 0, cell_ = 1;
  std::size_t columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> starts_;  // per cell, where its list starts in boxes_; one more at the end
  std::vector<std::uint32_t> boxes_;
};

}  // namespace missiongen
