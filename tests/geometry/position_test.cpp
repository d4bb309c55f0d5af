/*
 * Pins down the arithmetic of Position, three coordinates and three angles in degrees. The
 * operations differ in what they do to angles: sums, differences and rotate reduce them, negation
 * and translate do not, and products, quotients, abs and norm set them to zero. translate and
 * rotate change the receiver and return it, while the operators give new values. Comparisons are
 * exact except where roots, sines or cosines bring in rounding.
 */
#include "geometry/position.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(Position, SumsAndDifferencesReduceAnglesButNotCoordinates) {
  // The same numbers stand in x and ry to show the difference: 350 + 20 stays 370 as a coordinate
  // but becomes 10 as a heading.
  const Position sum = Position(350, 0, 0, 0, 350, 0) + Position(20, 0, 0, 0, 20, 0);
  EXPECT_EQ(sum, Position(370, 0, 0, 0, 10, 0));

  const Position difference = Position(0, 0, 0, 0, 10, 0) - Position(0, 0, 0, 0, 30, 0);
  EXPECT_EQ(difference, Position(0, 0, 0, 0, 340, 0));

  // Equal headings must give +0.0, or the heading would be written as -0.000.
  const Position same = Position(5, 0, 0, 45, 90, 180) - Position(1, 0, 0, 45, 90, 180);
  EXPECT_EQ(same.ry, 0.0);
  // -0.0 == 0.0 holds, so an equality check cannot see the sign; signbit can.
  EXPECT_FALSE(std::signbit(same.rx));
  EXPECT_FALSE(std::signbit(same.ry));
  EXPECT_FALSE(std::signbit(same.rz));
  // The floating-point remainder of -360 by 360 is -0.0, so reducing must clear the sign as well.
  EXPECT_FALSE(std::signbit((Position(0, 0, 0, 0, -360, 0) + Position()).ry));

  // A tiny negative angle plus 360 rounds to 360 exactly.
  EXPECT_EQ((Position() - Position(0, 0, 0, 0, 1e-20, 0)).ry, 360.0);
  // A reduced angle can therefore be 360 itself, and code that uses one must not count on it being
  // below 360.
  EXPECT_EQ(reduce_angle(-1e-20), 360.0);
  EXPECT_EQ(reduce_angle(725), 5.0);
  EXPECT_EQ(reduce_angle(-30), 330.0);
}

TEST(Position, NegationDoesNotReduce) {
  EXPECT_EQ(-Position(1, -2, 3, 10, 90, 0), Position(-1, 2, -3, -10, -90, 0));
}

TEST(Position, EqualityIsExactOverAllSixFields) {
  EXPECT_EQ(Position(1, 2, 3, 4, 5, 6), Position(1, 2, 3, 4, 5, 6));
  EXPECT_NE(Position(1, 2, 3, 4, 5, 6), Position(1, 2, 3, 4, 5, 6.000001));
  EXPECT_NE(Position(1, 2, 3), Position(1, 2, 3, 0, 0, 1));
}

TEST(Position, ProductsQuotientsAndAbsoluteValuesHaveZeroAngles) {
  const Position p(2, -3, 4, 10, 20, 30);
  const Position q(5, 6, -8, 40, 50, 60);
  EXPECT_EQ(p * q, Position(10, -18, -32, 0, 0, 0));
  EXPECT_EQ(Position(10, -18, -32, 1, 2, 3) / q, Position(2, -3, 4, 0, 0, 0));
  EXPECT_EQ(p.abs(), Position(2, 3, 4, 0, 0, 0));
  // Operands stay as they were.
  EXPECT_EQ(p, Position(2, -3, 4, 10, 20, 30));
}

TEST(Position, DivisionByZeroComponentAndNormOfZeroStopTheRun) {
  const Position p(1, 1, 1);
  // Plain double division would give an infinity here and carry on, so each component of the
  // divisor needs its own check.
  EXPECT_THROW((void)(p / Position(0, 1, 1)), GenerationError);
  EXPECT_THROW((void)(p / Position(1, 0, 1)), GenerationError);
  EXPECT_THROW((void)(p / Position(1, 1, 0)), GenerationError);
  // The angles do not count towards the length, so this is still a zero vector.
  EXPECT_THROW((void)Position(0, 0, 0, 10, 20, 30).norm(), GenerationError);
}

TEST(Position, MagnitudeAndNormAreThreeDimensional) {
  const Position v(3, 4, 12, 0, 45, 0);
  EXPECT_EQ(v.mag(), 13.0);
  const Position unit = v.norm();
  EXPECT_DOUBLE_EQ(unit.x, 3.0 / 13);
  EXPECT_DOUBLE_EQ(unit.y, 4.0 / 13);
  EXPECT_DOUBLE_EQ(unit.z, 12.0 / 13);
  EXPECT_EQ(unit.ry, 0.0);
}

TEST(Position, TranslateChangesAndReturnsTheReceiverOnly) {
  Position p(1, 2, 3, 10, 20, 30);
  const Position v(10, 20, 30, 90, 90, 90);
  Position& result = p.translate(v);
  EXPECT_EQ(&result, &p);
  EXPECT_EQ(p, Position(11, 22, 33, 10, 20, 30));
  EXPECT_EQ(v, Position(10, 20, 30, 90, 90, 90));
}

TEST(Position, RotateTurnsAboutThePivotAndAddsItsHeading) {
  Position p(100, 5, 0, 7, 300, 8);
  Position& result = p.rotate(Position(0, 0, 0, 0, 90, 0));
  EXPECT_EQ(&result, &p);
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_EQ(p.y, 5);
  EXPECT_NEAR(p.z, 100, 1e-9);
  EXPECT_EQ(p.rx, 7);
  EXPECT_EQ(p.ry, 30);  // 300 + 90, reduced
  EXPECT_EQ(p.rz, 8);

  // The pivot's place counts, its height and other angles do not.
  Position q(10, 1, 0);
  // The offset from the pivot is (5, 0) in x and z; a quarter turn makes it (0, 5), and adding the
  // pivot's place gives (5, 5).
  q.rotate(Position(5, 99, 0, 45, 90, 45));
  EXPECT_NEAR(q.x, 5, 1e-9);
  EXPECT_EQ(q.y, 1);
  EXPECT_NEAR(q.z, 5, 1e-9);
  EXPECT_EQ(q.rx, 0);
}

TEST(Position, RotateByZeroStillReducesTheHeading) {
  Position p(123.25, 4, -56.5, 0, -90, 0);
  p.rotate(Position(1000, 0, -2000));
  EXPECT_EQ(p, Position(123.25, 4, -56.5, 0, 270, 0));
}

TEST(Position, RotateAboutItselfKeepsItsPlace) {
  Position p(10, 0, 20, 0, 100, 0);
  // Receiver and pivot are one object, so what rotate writes also shows in its argument. The
  // heading must come out as 100 + 100.
  p.rotate(p);
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.z, 20, 1e-9);
  EXPECT_EQ(p.ry, 200);
}

TEST(Position, DirectionFollowsTheHeadingTable) {
  struct Case {
    double x, z, heading;
  };
  // Headings run from +x towards +z, and negative results get a full turn: (0, -5) lies at -90, so
  // 270. The origin has no direction and gives 0.
  const Case cases[] = {
      {1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, 0, 0},    {0, -5, 270},
      {0, 5, 90},   {-3, 0, 180}, {3, 0, 0},     {1, std::sqrt(3.0), 60},     {-std::sqrt(3.0), -1, 210},
  };
  for (const auto& c : cases) {
    // Height and angles play no part.
    EXPECT_NEAR(Position(c.x, 77, c.z, 1, 2, 3).direction(), c.heading, 1e-9) << c.x << ", " << c.z;
  }
}

TEST(Position, TextForms) {
  EXPECT_EQ(Position(1, 2.5, -0.1, 0, 90, 0.1 + 0.2).to_string(), "(1, 2.5, -0.1, 0, 90, 0.30000000000000004)");
  // Values are cut towards zero, not rounded: -1.9 shows as -1, and -0.5 as 0 without a sign.
  EXPECT_EQ(Position(1.9, -1.9, 0.5, 359.99, -0.5, 2).diagnostic(), "Position: (1, -1, 0, 359, 0, 2)");
}

}  // namespace
}  // namespace missiongen
