#pragma once

#include "geometry/position.h"

// The vector terms in which routes are laid out, shared by the player and AI bomber routes.
namespace missiongen {

// The horizontal part of a unit vector, deliberately not normalised again.
[[nodiscard]] inline Position flat(const Position& v) { return {v.x, 0, v.z}; }

// `v` turned about the origin by `degrees`.
[[nodiscard]] inline Position turned(const Position& v, double degrees) {
  Position result = v;
  result.rotate(Position(0, 0, 0, 0, degrees, 0));
  return result;
}

// `v` stretched horizontally by `k`; the height stays and the angles become 0.
[[nodiscard]] inline Position stretched(const Position& v, double k) { return v * Position(k, 1, k); }

}  // namespace missiongen
