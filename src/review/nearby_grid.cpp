#include "review/nearby_grid.h"

#include <algorithm>
#include <cmath>

namespace missiongen {
namespace {

// Rounding in a distance computed from a box's corners stays far below a metre: a box
// widened by one metre more holds every point the reach holds.
constexpr double rounding_margin = 1.0;
// About as many cells as boxes, and never so many that the grid outweighs the boxes.
constexpr double fewest_metres_per_cell = 2000.0;
constexpr std::size_t most_cells_per_side = 256;

}  // namespace

NearbyGrid::NearbyGrid(const std::vector<MapBox>& boxes, double reach) {
  if (boxes.empty() || std::isnan(reach)) return;  // no distance is within a reach that is no number
  if (std::isinf(reach)) {
    // Everything is within reach: one cell, everywhere.
    everywhere_ = true;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) boxes_.push_back(i);
    return;
  }
  const auto finite = [](const MapBox& box) {
    return std::isfinite(box.min_x) && std::isfinite(box.min_z) && std::isfinite(box.max_x) && std::isfinite(box.max_z);
  };
  const double widen = std::max(reach, 0.0) + rounding_margin;
  double max_x = -INFINITY, max_z = -INFINITY;
  min_x_ = INFINITY;
  min_z_ = INFINITY;
  for (const MapBox& box : boxes) {
    if (!finite(box)) continue;  // no distance to it is within any reach
    min_x_ = std::min(min_x_, box.min_x - widen);
    min_z_ = std::min(min_z_, box.min_z - widen);
    max_x = std::max(max_x, box.max_x + widen);
    max_z = std::max(max_z, box.max_z + widen);
  }
  if (!std::isfinite(min_x_) || !std::isfinite(min_z_) || !std::isfinite(max_x) || !std::isfinite(max_z)) return;
  const double span = std::max(max_x - min_x_, max_z - min_z_);
  cell_ = std::max({2 * widen, fewest_metres_per_cell, span / static_cast<double>(most_cells_per_side)});
  columns_ = static_cast<std::size_t>((max_x - min_x_) / cell_) + 1;
  rows_ = static_cast<std::size_t>((max_z - min_z_) / cell_) + 1;
  const auto cells_of = [&](const MapBox& box, auto&& each_cell) {
    if (!finite(box)) return;
    const auto first_column = static_cast<std::size_t>((box.min_x - widen - min_x_) / cell_);
    const auto last_column = std::min(columns_ - 1, static_cast<std::size_t>((box.max_x + widen - min_x_) / cell_));
    const auto first_row = static_cast<std::size_t>((box.min_z - widen - min_z_) / cell_);
    const auto last_row = std::min(rows_ - 1, static_cast<std::size_t>((box.max_z + widen - min_z_) / cell_));
    for (std::size_t row = first_row; row <= last_row; ++row) {
      for (std::size_t column = first_column; column <= last_column; ++column) each_cell(row * columns_ + column);
    }
  };
  // Counted first, then filled: one list for all the cells.
  starts_.assign(columns_ * rows_ + 1, 0);
  for (const MapBox& box : boxes) cells_of(box, [&](std::size_t cell) { ++starts_[cell + 1]; });
  for (std::size_t cell = 1; cell < starts_.size(); ++cell) starts_[cell] += starts_[cell - 1];
  boxes_.resize(starts_.back());
  std::vector<std::uint32_t> filled(starts_.begin(), starts_.end() - 1);
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    cells_of(boxes[i], [&](std::size_t cell) { boxes_[filled[cell]++] = i; });
  }
}

std::span<const std::uint32_t> NearbyGrid::near(double x, double z) const {
  if (everywhere_) return boxes_;
  if (columns_ == 0 || !(x >= min_x_) || !(z >= min_z_)) return {};
  const double column = (x - min_x_) / cell_, row = (z - min_z_) / cell_;
  if (!(column < static_cast<double>(columns_)) || !(row < static_cast<double>(rows_))) return {};
  const std::size_t cell = static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column);
  return std::span<const std::uint32_t>(boxes_).subspan(starts_[cell], starts_[cell + 1] - starts_[cell]);
}

}  // namespace missiongen
