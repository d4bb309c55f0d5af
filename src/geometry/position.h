#pragma once

#include <string>

namespace missiongen {

// An angle in degrees reduced into [0, 360): the floored remainder by 360. A zero result
// is +0.0, so that it is written as 0.000; a tiny negative angle gives exactly 360.
[[nodiscard]] double reduce_angle(double degrees);

// A pose: x, y, z in metres (y is the height) and rx, ry, rz in degrees (ry is the
// heading, measured in the x-z plane from +x towards +z). The same type serves as a
// point, a vector, a set of per-axis scale factors and a pivot.
struct Position {
  double x = 0;
  double y = 0;
  double z = 0;
  double rx = 0;
  double ry = 0;
  double rz = 0;

  Position() = default;
  // One value alone is explicit so that a stray number never turns into a pose.
  explicit Position(double x_) : x(x_) {}
  Position(double x_, double y_, double z_ = 0, double rx_ = 0, double ry_ = 0, double rz_ = 0)
      : x(x_), y(y_), z(z_), rx(rx_), ry(ry_), rz(rz_) {}

  // All six fields equal, exactly.
  [[nodiscard]] bool operator==(const Position&) const = default;

  // All six fields negated; the angles are not reduced.
  [[nodiscard]] Position operator-() const;
  // x, y, z summed or differenced; each angle summed or differenced and reduced.
  [[nodiscard]] Position operator+(const Position& other) const;
  [[nodiscard]] Position operator-(const Position& other) const;
  // Component-wise on x, y, z; the angles of the result are 0.
  [[nodiscard]] Position operator*(const Position& other) const;
  // Component-wise on x, y, z; the angles of the result are 0. A zero x, y or z in
  // `other` stops the run.
  [[nodiscard]] Position operator/(const Position& other) const;
  // Absolute values of x, y, z; the angles of the result are 0.
  [[nodiscard]] Position abs() const;

  // Adds v's x, y, z to this pose; v's angles play no part. Returns this pose.
  Position& translate(const Position& v);
  // Turns this pose about the vertical axis through `pivot` by pivot.ry and adds pivot.ry
  // to the heading, reduced. Only pivot's x, z and ry count. Returns this pose.
  Position& rotate(const Position& pivot);

  // The heading of (x, z) seen as a vector, in [0, 360); 0 for the zero vector.
  [[nodiscard]] double direction() const;
  // sqrt(x² + y² + z²): the height counts.
  [[nodiscard]] double mag() const;
  // (x, y, z) divided by mag(), angles 0. A pose of length 0 stops the run.
  [[nodiscard]] Position norm() const;

  // "(x, y, z, rx, ry, rz)", each in its shortest round-trip decimal form.
  [[nodiscard]] std::string to_string() const;
  // "Position: (x, y, z, rx, ry, rz)", each cut towards zero to an integer.
  [[nodiscard]] std::string diagnostic() const;
};

// A number cut towards zero for diagnostics; out-of-range values are clamped and NaN
// gives 0, so that printing never has undefined behaviour.
[[nodiscard]] long long cut_towards_zero(double value);

}  // namespace missiongen
