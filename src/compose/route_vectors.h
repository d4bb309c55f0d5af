#pragma once

#include "geometry/position.h"

// The vector terms in which routes are laid out, shared by the player and AI bomber routes.
namespace missiongen {

// The horizontal part of a unit vector, deliberately not normalised again.
[[nodiscard]] inline Position flat(const Position& vector) { return {vector.x, 0, vector.z}; }

// `vector` turned about the origin by `degrees`.
[[nodiscard]] inline Position turned(const Position& vector, double degrees) {
  Position result = vector;
  result.rotate(Position(0, 0, 0, 0, degrees, 0));
  return result;
}

// `vector` stretched horizontally by `factor`; the height stays and the angles become 0.
[[nodiscard]] inline Position stretched(const Position& vector, double factor) {
  return vector * Position(factor, 1, factor);
}

}  // namespace missiongen
