/*
 * Does the arithmetic on poses: sums, per-axis scaling, turning about a pivot, headings and
 * lengths, and their text forms. Sums, differences and rotate pass angles through reduce_angle,
 * while scaling, abs and norm leave them at 0. Divisions by zero are refused with a
 * GenerationError that shows the poses through to_string.
 */
#include "geometry/position.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/generation_error.h"

namespace missiongen {
namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr double radians_per_degree = std::numbers::pi / 180.0;

void append_shortest(std::string& out, double value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 32
  // are enough. to_chars writes no closing zero; the end pointer marks the length.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) throw GenerationError("number cannot be written: " + std::to_string(value));
  out.append(buffer, end);
}

}  // namespace

double reduce_angle(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  // fmod takes the sign of its first argument: -450 gives -90, which becomes 270 here.
  if (reduced < 0) reduced += 360.0;
  // fmod keeps the sign of a zero (-360 gives -0.0); written out that would be -0.000.
  if (reduced == 0) reduced = 0.0;
  return reduced;
}

Position Position::operator-() const { return {-x, -y, -z, -rx, -ry, -rz}; }

Position Position::operator+(const Position& other) const {
  return {x + other.x,
          y + other.y,
          z + other.z,
          reduce_angle(rx + other.rx),
          reduce_angle(ry + other.ry),
          reduce_angle(rz + other.rz)};
}

// Headings wrap instead of going negative: 10 - 350 is -340, reduced to 20.
Position Position::operator-(const Position& other) const {
  return {x - other.x,
          y - other.y,
          z - other.z,
          reduce_angle(rx - other.rx),
          reduce_angle(ry - other.ry),
          reduce_angle(rz - other.rz)};
}

Position Position::operator*(const Position& other) const { return {x * other.x, y * other.y, z * other.z}; }

Position Position::operator/(const Position& other) const {
  // Tested beforehand because a floating-point division by zero would quietly give inf or NaN. A
  // -0.0 compares equal to 0 and is refused as well.
  if (other.x == 0 || other.y == 0 || other.z == 0) {
    throw GenerationError("cannot divide " + to_string() + " by " + other.to_string() +
                          ": its x, y or z is 0");
  }
  return {x / other.x, y / other.y, z / other.z};
}

Position Position::abs() const { return {std::abs(x), std::abs(y), std::abs(z)}; }

Position& Position::translate(const Position& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  return *this;
}

Position& Position::rotate(const Position& pivot) {
  // Read the pivot before writing: it may be this very pose.
  const double theta = pivot.ry * radians_per_degree;
  const double turn = pivot.ry;
  const double x0 = x - pivot.x;
  const double z0 = z - pivot.z;
  // With the pivot at the origin and a turn of 90, the offset (10, 0) becomes about (0, 10): +x
  // turns towards +z.
  const double x1 = x0 * std::cos(theta) - z0 * std::sin(theta);
  const double z1 = x0 * std::sin(theta) + z0 * std::cos(theta);
  // Kept in this form rather than pivot + turned offset: the written values round on it.
  x = x - (x0 - x1);
  z = (z + z1) - z0;
  ry = reduce_angle(ry + turn);
  return *this;
}

double Position::direction() const {
  if (x == 0) {
    if (z > 0) return 90;
    if (z < 0) return 270;
    return 0;
  }
  // With x == 0 handled above, z / x is defined in every branch below, and x / z is used only
  // where z is not 0. Each quadrant adds the size of its atan to the axis it starts from: (-1, 1)
  // gives 90 + 45 = 135, and (1, -1) gives 270 + 45 = 315.
  if (x > 0) {
    if (z > 0) return std::atan(z / x) * degrees_per_radian;
    if (z < 0) return 270 + std::abs(std::atan(x / z) * degrees_per_radian);
    return 0;
  }
  if (z > 0) return 90 + std::abs(std::atan(x / z) * degrees_per_radian);
  if (z < 0) return 180 + std::abs(std::atan(z / x) * degrees_per_radian);
  return 180;
}

double Position::mag() const { return std::sqrt(x * x + y * y + z * z); }

Position Position::norm() const {
  const double length = mag();
  // Also catches components so small that their squares vanish: no inf or NaN leaves here.
  if (length == 0) throw GenerationError("cannot normalise " + to_string() + ": its length is 0");
  return {x / length, y / length, z / length};
}

std::string Position::to_string() const {
  std::string out = "(";
  const double fields[] = {x, y, z, rx, ry, rz};
  for (std::size_t i = 0; i < 6; ++i) {
    if (i > 0) out += ", ";
    append_shortest(out, fields[i]);
  }
  out += ')';
  return out;
}

std::string Position::diagnostic() const {
  std::string out = "Position: (";
  const double fields[] = {x, y, z, rx, ry, rz};
  for (std::size_t i = 0; i < 6; ++i) {
    if (i > 0) out += ", ";
    // Fractions are dropped, not rounded: 2.9 prints as 2 and -2.9 as -2.
    out += std::to_string(cut_towards_zero(fields[i]));
  }
  out += ')';
  return out;
}

long long cut_towards_zero(double value) {
  // Must come first: every ordered comparison with NaN is false, so it would pass both range
  // checks and reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  constexpr auto lowest = std::numeric_limits<long long>::min();
  constexpr auto highest = std::numeric_limits<long long>::max();
  // 2^63 is exactly representable; anything at or beyond it would overflow the cast.
  if (value >= 9223372036854775808.0) return highest;
  // Strictly less, since -2^63 itself fits a long long and may be cast.
  if (value < -9223372036854775808.0) return lowest;
  return static_cast<long long>(value);
}

}  // namespace missiongen
