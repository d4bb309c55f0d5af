/*
 * Tests how a flight's route is drawn, computed and written into mission text, using small
 * templates assembled in memory. The geometry tests pass hand-picked draws to the waypoint
 * functions, while the draw tests measure ranges over many seeds and pin the exact values of one
 * seed. The route-laying tests go through Fixture: its constructor sets a scenario and a target, a
 * test may then edit the inputs, and lay() seeds the generator, runs lay_route and keeps the
 * result for the checks. The flight plan test hands the icons of a laid route to the writer, and
 * the trigger tests work on routes filled in by hand.
 */
#include "compose/routes.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::block;
using testing::group;

// AttackArea has to stay last: blue_flight() takes it out with pop_back() when a test wants a
// strike command without it.
const std::vector<std::string> STRIKE_FIELDS = {"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0",
                                                "AttackArea = 500"};

// Blue Flight with decoys before each anchor: a "Time = 0" before "attack_timer", strike
// fields before "wp_3" and a "Zone = " before "FlightDetected".
std::string blue_flight(bool with_attack_timer = true, bool with_wp_3 = true, bool with_area = true) {
  std::string children;
  children += block({.keyword = "MCU_Timer", .name = "take_off_timer", .index = 2, .fields = {"Time = 0"}});
  // Leaving a block out does not renumber the rest: index 3 simply goes unused, so every other
  // block has the same index in all variants.
  if (with_attack_timer) {
    children += block({.keyword = "MCU_Timer", .name = "attack_timer", .index = 3, .fields = {"Time = 0"}});
  }
  children += block({.keyword = "MCU_CMD_AttackArea", .name = "escort_attack", .index = 4, .fields = STRIKE_FIELDS});
  // Home for every laid route. The height of 50 differs from the 800 expected of wp_0 after
  // laying, so a height copied straight from the template would show up.
  children += block({.keyword = "MCU_Waypoint",
                     .name = "wp_0",
                     .index = 5,
                     .at = Position(1000, 50, 2000, 0, 90, 0),
                     .fields = {"Speed = 300"}});
  children += block({.keyword = "MCU_Waypoint", .name = "wp_1", .index = 6, .fields = {"Speed = 300"}});
  children += block({.keyword = "MCU_Waypoint", .name = "wp_2", .index = 7, .fields = {"Speed = 300"}});
  if (with_wp_3) children += block({.keyword = "MCU_Waypoint", .name = "wp_3", .index = 8, .fields = {"Speed = 300"}});
  std::vector<std::string> strike = STRIKE_FIELDS;
  // Only the strike command loses its area. The earlier escort_attack block still holds
  // "AttackArea = 500", so the fault is reported only if the search really starts after "wp_3".
  if (!with_area) strike.pop_back();
  children += block({.keyword = "MCU_CMD_AttackArea", .name = "strike", .index = 9, .fields = strike});
  children += block({.keyword = "MCU_Waypoint", .name = "wp_4", .index = 10, .fields = {"Speed = 300"}});
  children += block({.keyword = "MCU_Waypoint", .name = "wp_5", .index = 11, .fields = {"Speed = 300"}});
  children +=
      block({.keyword = "MCU_CheckZone", .name = "check_bomber_present", .index = 12, .fields = {"Zone = 3000"}});
  children += block({.keyword = "MCU_CheckZone", .name = "FlightDetected", .index = 13, .fields = {"Zone = 5000"}});
  // This zone follows FlightDetected and is expected to receive the same radius, whereas
  // check_bomber_present, which comes before it, must keep 3000.
  children += block({.keyword = "MCU_CheckZone", .name = "escort_zone", .index = 14, .fields = {"Zone = 7000"}});
  return group("Blue_flight_allied_2", children);
}

// The template flight plan: icon i has Index 100 + i and labels 10 + 2i, 11 + 2i.
std::string flight_plan(int icons) {
  std::string children;
  for (int i = 0; i < icons; ++i) {
    children += block({.keyword = "MCU_Icon",
                       .index = 100 + i,
                       .targets = "[]",
                       .objects = "[]",
                       .fields = {"Enabled = 1", "LCName = " + std::to_string(10 + 2 * i),
                                  "LCDesc = " + std::to_string(11 + 2 * i), "IconId = 901", "Coalitions = [1]"}});
  }
  return group("Flight_Plan_allied", children);
}

// Label 0 and labels 10 to 23 cover exactly seven icons of flight_plan(): the last, i = 6, uses 10
// + 12 = 22 and 11 + 12 = 23. A change to the label numbers there needs the same change here.
std::string labels_text() {
  std::string labels = "0:<name>\n";
  for (int number = 10; number < 24; ++number) labels += std::to_string(number) + ":template\n";
  return labels;
}

// Patrol points 1..4 of the allied side, with axis points beside them.
std::string helper_group(const std::vector<Position>& allied_points) {
  std::string points;
  int index = 40;
  for (std::size_t n = 0; n < allied_points.size(); ++n) {
    points += block({.keyword = "MCU_Waypoint",
                     .name = "patrol_allied_" + std::to_string(n + 1),
                     .index = index++,
                     .at = allied_points[n]});
  }
  // The axis points lie far from the allied ones, so a patrol that picked a point of the wrong
  // side would get coordinates that no test expects.
  points +=
      block({.keyword = "MCU_Waypoint", .name = "patrol_axis_1", .index = index++, .at = Position(90000, 0, 90000)});
  points +=
      block({.keyword = "MCU_Waypoint", .name = "patrol_axis_2", .index = index, .at = Position(91000, 0, 91000)});
  return group("Helpers_B", group("helpers_patrols", points));
}

// Points 2 and 3 are both 2500 in x, 20 in y and 5000 in z away from (27500, 100, 10000), the
// place used to test ties. The x values all differ, which lets tests tell the points apart by x
// alone.
const std::vector<Position> PATROL_POINTS = {
    {20000, 100, 10000}, {25000, 120, 15000}, {30000, 80, 5000}, {22000, 90, 30000}};

Templates templates_with(std::string joined, std::string helpers) {
  return Templates(std::move(joined), std::move(helpers), "", "");
}

std::string joined_templates(int flight_plan_icons) {
  return "# Mission File Version = 1.0;\n\n" + flight_plan(flight_plan_icons) + "# end of file";
}

// What laying the allied side's route reads, and the route it laid.
struct Fixture {
  // Seven icons are one more than a route needs, so by default a spare icon is left over.
  Templates templates = templates_with(joined_templates(7), helper_group(PATROL_POINTS));
  std::string labels = labels_text();
  // This seed matters only to tests that use the generator without calling lay(), since lay()
  // replaces it.
  RandomSource random{1};
  SideSettings side;
  PlacedObjectives objectives;
  AttackProfile attack;
  // Empty by default, which makes a patrol choose its own main location. A test sets it to act as
  // the side that is laid second.
  std::optional<Position> other_main_location;
  std::string lead = blue_flight();
  LaidRoute laid;

  // The scenario comes in as a plain number so that case tables can list it. The numbers are cast
  // without a check, so they must match the Scenario enum.
  explicit Fixture(int scenario, std::string target_type = "bridge") {
    // With the objective at height 100 this gives a strike height of 600, below the Bombing floor
    // of 1500, so the tests can see whether the floor was applied.
    attack.altitude = 500;
    side.drawn.scenario = static_cast<Scenario>(scenario);
    objectives.types = {TargetType(std::move(target_type))};
    objectives.groups = {group("objective_bridge_allied_1", block({.keyword = "Bridge",
                                                                   .name = "primary_objective",
                                                                   .index = 30,
                                                                   .at = Position(30000, 100, 2000, 0, 45, 0)}))};
    // Deliberately 500 away from the primary_objective point in x and z, so that the icon on the
    // site and the waypoint on the strike point cannot be mistaken for each other.
    objectives.objective_centre = {30500, 0, 2500};
  }

  // Reseeding on each call makes the result depend on the seed and the inputs, not on earlier
  // draws. The labels are written back, so a second call starts from the edited labels unless the
  // test resets them. The lead is not: the changed flight is in laid.lead_flight and `lead` stays
  // the input.
  void lay(int seed = 1) {
    random = RandomSource(static_cast<std::uint64_t>(seed));
    laid = lay_route(random, templates, side, objectives, attack, other_main_location, lead, labels);
    labels = laid.labels;
  }
  // The reference points into `laid`, so another lay() changes what it shows.
  [[nodiscard]] const std::array<Position, 6>& wp() const { return laid.route.wp; }
};

// The value of the first `key` after the first `anchor`.
std::string value_after(std::string_view text, std::string_view anchor, std::string_view key) {
  // Starting the search at the anchor is what skips equal keys in earlier blocks. For
  // "FlightDetected" and "Zone = " it passes over the 3000 of check_bomber_present and returns
  // "5000" from the unedited flight.
  return find_substr(text, key, ";", text.find(anchor));
}

// Compares all six fields and goes on after a mismatch, so one run shows every wrong field. Fields
// 0 to 2 in the message are x, y, z and 3 to 5 are the angles.
void expect_near(const Position& actual, const Position& expected, const char* what) {
  const double got[] = {actual.x, actual.y, actual.z, actual.rx, actual.ry, actual.rz};
  const double want[] = {expected.x, expected.y, expected.z, expected.rx, expected.ry, expected.rz};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " field " << i;
}

TEST(RouteGeometry, StrikeRouteFliesOutOnTheSideItDrewAndBackOnTheOther) {
  // A level run of 20 km along +x. Worked out by hand: the legs out and in reach 5000 m
  // and 8000 m from home and target, the approach 7000 m, the home approach 4200 m.
  const Position wp_0{0, 800, 0, 0, 90, 0};
  // The angle of 45 differs from home's 90, which shows where each waypoint takes its angles from:
  // wp_1 and wp_5 follow home, wp_2 and wp_4 follow the target.
  const Position wp_3{20000, 800, 0, 0, 45, 0};
  for (const int side : {1, -1}) {
    // The draws are side, distance_2, distance_4, turn_1, turn_2, turn_4, turn_5. With 20000 m to
    // the target the legs are 3000 + 0.1 * 20000 = 5000 for wp_1, 5000 + 0.1 * 20000 = 7000 for
    // wp_2, 3000 + 0.25 * 20000 = 8000 for wp_4 and 3000 + 0.06 * 20000 = 4200 for wp_5.
    const RouteDraws draws{side, 5000, 3000, 60, 90, 30, 90};
    const Route route = strike_waypoints(wp_0, wp_3, draws);
    EXPECT_DOUBLE_EQ(route.target_distance, 20000);
    expect_near(route.wp[1], {2500, 800, side * 4330.127018922, 0, 90, 0}, "wp_1");
    expect_near(route.wp[2], {20000, 800, side * 7000.0, 0, 45, 0}, "wp_2");
    // Measured back from the target: 20000 - 8000 * cos 30 = 13071.797 in x, and 8000 * sin 30 =
    // 4000 in z on the side opposite to the way out.
    expect_near(route.wp[4], {13071.796769724, 800, side * -4000.0, 0, 45, 0}, "wp_4");
    expect_near(route.wp[5], {0, 800, side * -4200.0, 0, 90, 0}, "wp_5");
    EXPECT_EQ(route.wp[0], wp_0);
    EXPECT_EQ(route.wp[3], wp_3);
  }
}

TEST(RouteGeometry, AClimbingStrikeRouteComesHomeHalfwayDown) {
  // 15 km out and 2 km up, 15132.746 m in all: the flat direction keeps the unit
  // vector's shortened x (0.991228), the first leg runs 3000 + 1513.275 m and the home
  // approach 3000 + 907.965 m, 1000 m up.
  const Position wp_0{0, 800, 0, 0, 90, 0};
  const Position wp_3{15000, 2800, 0};
  // Zero turns keep every point on the line to the target, so x alone shows the shortened leg:
  // 4513.275 * 0.991228 = 4473.684 for wp_1 and 3907.965 * 0.991228 = 3873.684 for wp_5.
  const Route route = strike_waypoints(wp_0, wp_3, RouteDraws{1, 5000, 3000, 0, 0, 0, 0});
  EXPECT_NEAR(route.target_distance, 15132.745950422, 1e-6);
  expect_near(route.wp[1], {4473.683702048, 800, 0, 0, 90, 0}, "wp_1");
  expect_near(route.wp[5], {3873.683702048, 1800, 0, 0, 90, 0}, "wp_5");
}

TEST(RouteGeometry, PatrolRouteReturnsOffTheLineToTheSecondPoint) {
  // Out 20 km along +x to the first point, the second 10 km along +z. Worked out by
  // hand: 4600 m out, an approach of 8000 m, home again from 4000 m.
  const Position wp_0{0, 800, 0, 0, 270, 0};
  const Position wp_3{20000, 800, 0};
  const Position wp_4{0, 800, 10000};
  for (const int side : {1, -1}) {
    // distance_4 and turn_4 are zero because wp_4 is given here, not computed. The approach is
    // 6000 + 0.1 * 20000 = 8000, and at 60 degrees wp_2 lies 8000 * cos 60 = 4000 short of the
    // first point.
    const Route route = patrol_waypoints(wp_0, wp_3, wp_4, RouteDraws{side, 6000, 0, 90, 60, 0, 30});
    EXPECT_DOUBLE_EQ(route.target_distance, 20000);
    expect_near(route.wp[1], {0, 800, side * 4600.0, 0, 270, 0}, "wp_1");
    expect_near(route.wp[2], {16000, 800, side * 6928.203230276}, "wp_2");
    // The way home uses its own line, 10000 m from home to wp_4: 3000 + 0.1 * 10000 = 4000, turned
    // by 30 degrees, gives 2000 sideways in x and 3464.1 along z.
    expect_near(route.wp[5], {side * 2000.0, 800, 3464.101615138, 0, 270, 0}, "wp_5");
    EXPECT_EQ(route.wp[3], wp_3);
    EXPECT_EQ(route.wp[4], wp_4);
  }
}

// The turn in degrees from the flat direction of `reference` to that of `leg`; positive
// turns +x towards +z, as the route's rotation does.
double turn_between(const Position& leg, const Position& reference) {
  // The first argument is the flat cross product and the second the dot product, so neither vector
  // needs unit length. A reference of (1, 0) and a leg of (0, 1) in x and z give atan2(1, 0),
  // which is +90 degrees.
  return std::atan2(reference.x * leg.z - reference.z * leg.x, reference.x * leg.x + reference.z * leg.z) * 180 /
         std::numbers::pi;
}

double flat_length(const Position& p) { return std::hypot(p.x, p.z); }

// What the laid routes show across many seeds, measured on their waypoints: each leg
// turned off its line by an angle of its range, out on one side and back on the other,
// both sides taken, and every range used from end to end (not a narrower or shifted one).
TEST(RouteDrawsTest, LaidRoutesTurnWithinTheirRangesOnBothSidesAcrossSeeds) {
  // `least` and `most` start at opposite infinities so that the first recorded value replaces
  // both. A measure that is never recorded therefore fails the end checks.
  struct Measure {
    double low, high;
    double least = std::numeric_limits<double>::infinity(), most = -std::numeric_limits<double>::infinity();
  };
  std::map<std::string, Measure> measures{
      {"strike wp_1 turn", {15, 35}},  {"strike wp_2 turn", {35, 50}},     {"strike wp_4 turn", {15, 35}},
      {"strike wp_5 turn", {20, 60}},  {"strike approach", {4000, 6000}},  {"strike way back", {2000, 6000}},
      {"patrol wp_1 turn", {15, 35}},  {"patrol wp_2 turn", {20, 45}},     {"patrol wp_5 turn", {20, 50}},
      {"patrol approach", {5000, 8000}},
  };
  // The small margin absorbs rounding, since turns and distances are recovered from coordinates.
  // The lookup uses at(), so a misspelled name throws instead of adding a measure without a range.
  const auto record = [&](const char* name, double value, std::uint64_t seed) {
    Measure& measure = measures.at(name);
    EXPECT_GE(value, measure.low - 1e-6) << name << " seed " << seed;
    EXPECT_LE(value, measure.high + 1e-6) << name << " seed " << seed;
    measure.least = std::min(measure.least, value);
    measure.most = std::max(measure.most, value);
  };
  std::set<int> strike_sides, patrol_sides;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Fixture strike(2);
    strike.lay(static_cast<int>(seed));
    const auto& wp = strike.wp();
    const Position line = wp[3] - wp[0];
    // Legs are laid along the 3D unit vector but lose its vertical part, so their flat length is
    // `shrink` times the intended one. Dividing a measured length by `shrink` gives back the
    // length that was meant.
    const double m = line.mag(), shrink = flat_length(line) / m;
    // The drawn side is not read from the result but inferred from the turn of wp_1. The signs in
    // the records below then demand that the way home lies on the other side.
    const int side = turn_between(wp[1] - wp[0], line) > 0 ? 1 : -1;
    strike_sides.insert(side);
    record("strike wp_1 turn", side * turn_between(wp[1] - wp[0], line), seed);
    // Taken from wp_2 towards the target, so a point on the outbound side gives a turn of the
    // opposite sign, hence the minus. The wp_4 leg is measured the same way from the other side
    // and needs none.
    record("strike wp_2 turn", -side * turn_between(wp[3] - wp[2], line), seed);
    record("strike wp_4 turn", side * turn_between(wp[3] - wp[4], line), seed);
    record("strike wp_5 turn", -side * turn_between(wp[5] - wp[0], line), seed);
    // Taking off the part that grows with distance leaves the drawn number: an intended approach
    // of 7000 with m = 20000 gives 7000 - 2000 = 5000, within 4000 to 6000.
    record("strike approach", flat_length(wp[3] - wp[2]) / shrink - 0.1 * m, seed);
    record("strike way back", flat_length(wp[3] - wp[4]) / shrink - 0.25 * m, seed);
    // The legs next to home have no drawn length, only a drawn turn, so they can be checked
    // exactly instead of against a range.
    EXPECT_NEAR(flat_length(wp[1] - wp[0]), shrink * (3000 + 0.1 * m), 1e-6) << seed;
    EXPECT_NEAR(flat_length(wp[5] - wp[0]), shrink * (3000 + 0.06 * m), 1e-6) << seed;

    Fixture patrol(1);
    patrol.lay(static_cast<int>(seed));
    const auto& pw = patrol.wp();
    // A patrol has two lines from home, to its first and to its second point. Each has its own
    // length and slope, so the checks below must not mix `mo` with `mb`.
    const Position out = pw[3] - pw[0], back = pw[4] - pw[0];
    const double mo = out.mag(), mb = back.mag();
    const int patrol_side = turn_between(pw[1] - pw[0], out) > 0 ? 1 : -1;
    patrol_sides.insert(patrol_side);
    record("patrol wp_1 turn", patrol_side * turn_between(pw[1] - pw[0], out), seed);
    record("patrol wp_2 turn", -patrol_side * turn_between(pw[3] - pw[2], out), seed);
    // The way home is laid off the line to the second patrol point.
    record("patrol wp_5 turn", -patrol_side * turn_between(pw[5] - pw[0], back), seed);
    record("patrol approach", flat_length(pw[3] - pw[2]) / (flat_length(out) / mo) - 0.1 * mo, seed);
    EXPECT_NEAR(flat_length(pw[1] - pw[0]), flat_length(out) / mo * (3000 + 0.08 * mo), 1e-6) << seed;
    EXPECT_NEAR(flat_length(pw[5] - pw[0]), flat_length(back) / mb * (3000 + 0.1 * mb), 1e-6) << seed;
  }
  EXPECT_EQ(strike_sides, (std::set<int>{-1, 1}));
  EXPECT_EQ(patrol_sides, (std::set<int>{-1, 1}));
  for (const auto& [name, measure] : measures) {
    // The extremes must come within a tenth of each end: for 15 to 35 that means at most 17 and at
    // least 33. With even draws, the chance that 200 seeds all miss such a tenth is 0.9 to the
    // power 200, so a failure points to a changed range.
    const double tenth = (measure.high - measure.low) / 10;
    EXPECT_LE(measure.least, measure.low + tenth) << name;
    EXPECT_GE(measure.most, measure.high - tenth) << name;
  }
}

TEST(RouteDrawsTest, FixedSeedKeepsItsDraws) {
  // Recorded for seed 11: another order or range of the draws gives a seed other routes.
  RandomSource random(11);
  // Both routes draw from one generator, so the order of these two calls matters: an extra draw in
  // the strike route would also shift the patrol numbers.
  const RouteDraws strike = draw_strike_route(random);
  const RouteDraws patrol = draw_patrol_route(random);
  EXPECT_EQ((std::vector<int>{strike.out_side, strike.distance_2, strike.distance_4, strike.turn_1, strike.turn_2,
                              strike.turn_4, strike.turn_5}),
            (std::vector<int>{1, 5547, 3512, 29, 35, 20, 56}));
  EXPECT_EQ((std::vector<int>{patrol.out_side, patrol.distance_2, patrol.turn_1, patrol.turn_2, patrol.turn_5}),
            (std::vector<int>{-1, 6590, 33, 27, 23}));
}

TEST(LayRoute, StrikeRouteRunsFromHomeToTheStrikePointAndIsWrittenIntoBlueFlight) {
  Fixture fixture(2);
  fixture.lay(5);
  const auto& wp = fixture.wp();
  // Home keeps Blue Flight's place and angles at 800 m; the strike point is the
  // objective's point raised by 500 and then to the Bombing floor.
  EXPECT_EQ(wp[0], Position(1000, 800, 2000, 0, 90, 0));
  EXPECT_EQ(wp[3], Position(30000, 1500, 2000, 0, 45, 0));
  EXPECT_DOUBLE_EQ(fixture.laid.route.target_distance, (wp[3] - wp[0]).mag());
  // The first waypoint stays at home's height, those around the target take the strike height, and
  // wp_5 lies halfway down: (800 + 1500) / 2 = 1150.
  EXPECT_DOUBLE_EQ(wp[1].y, 800);
  EXPECT_DOUBLE_EQ(wp[2].y, 1500);
  EXPECT_DOUBLE_EQ(wp[4].y, 1500);
  EXPECT_DOUBLE_EQ(wp[5].y, 1150);
  // The flight text holds coordinates with three decimals, so the expected values go through the
  // same formatting before the exact comparison.
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string name = "wp_" + std::to_string(i);
    const Position written = get_coords(fixture.laid.lead_flight, name);
    EXPECT_EQ(written.x, parse_double(format_fixed3(wp[i].x), "x")) << name;
    EXPECT_EQ(written.z, parse_double(format_fixed3(wp[i].z), "z")) << name;
  }
  EXPECT_FALSE(fixture.laid.route.patrol_start);
  // The detection trigger goes on the route laid: at its approach point or over the target.
  const double detected = get_coords(fixture.laid.lead_flight, "FlightDetected").x;
  // Either point is accepted because the choice depends on the draw. The margin covers the
  // rounding to three decimals in the text.
  EXPECT_TRUE(std::abs(detected - wp[2].x) < 1e-3 || std::abs(detected - wp[3].x) < 1e-3) << detected;
}

TEST(LayRoute, StrikeSettingsFollowScenarioAndTargetType) {
  struct Case {
    int scenario;
    const char* type;
    double strike_altitude;  // objective at 100, altitude_target 500
    const char* timer;
    const char* air;
    const char* ground;
    const char* ground_targets;
    const char* area;
  };
  // The rows show which input decides: a balloon gives the same timer and flags in scenarios 2 and
  // 3, while a bridge is attacked differently in each. Ships and vehicles differ from a bridge
  // only in the wider area.
  for (const Case& c : {
           Case{2, "bridge", 1500, "400", "0", "1", "0", "500"},
           Case{4, "bridge", 1500, "400", "0", "1", "0", "500"},  // laid as Bombing
           Case{2, "balloon", 600, "600", "1", "0", "0", "500"},  // no floor for balloons
           Case{3, "balloon", 600, "600", "1", "0", "0", "500"},
           Case{3, "bridge", 600, "700", "0", "0", "1", "500"},
           Case{3, "ships", 600, "700", "0", "0", "1", "5000"},
           Case{3, "vehicles", 600, "700", "0", "0", "1", "5000"},
           Case{5, "bridge", 600, "0", "0", "0", "0", "500"},  // transports keep the template's fields
       }) {
    Fixture fixture(c.scenario, c.type);
    fixture.lay();
    const std::string& blue = fixture.laid.lead_flight;
    const std::string what = std::to_string(c.scenario) + " " + c.type;
    EXPECT_DOUBLE_EQ(fixture.wp()[3].y, c.strike_altitude) << what;
    EXPECT_EQ(value_after(blue, "attack_timer", "Time = "), c.timer) << what;
    // The quotes make the anchor match the whole block name rather than any text that contains the
    // word.
    EXPECT_EQ(value_after(blue, "\"strike\"", "AttackAir = "), c.air) << what;
    EXPECT_EQ(value_after(blue, "\"strike\"", "AttackGround = "), c.ground) << what;
    EXPECT_EQ(value_after(blue, "\"strike\"", "AttackGTargets = "), c.ground_targets) << what;
    EXPECT_EQ(value_after(blue, "\"strike\"", "AttackArea = "), c.area) << what;
    // The fields before the anchors keep their values.
    EXPECT_EQ(value_after(blue, "take_off_timer", "Time = "), "0") << what;
    EXPECT_EQ(value_after(blue, "escort_attack", "AttackGround = "), "0") << what;
    // Every replacement keeps the field's own ";".
    EXPECT_EQ(count_occurrences(blue, ";\n"), count_occurrences(blue_flight(), ";\n")) << what;
  }
}

TEST(LayRoute, HigherStrikePointIsNotLoweredToTheFloor) {
  Fixture fixture(2);
  fixture.attack.altitude = 3000;
  fixture.lay();
  // 100 + 3000 = 3100 is already above 1500, so the floor acts as a minimum and not as a fixed
  // height.
  EXPECT_DOUBLE_EQ(fixture.wp()[3].y, 3100);
}

TEST(LayRoute, StrikeIconsAndLabels) {
  Fixture fixture(3);
  fixture.lay();
  const auto& icons = fixture.laid.flight_plan.icons;
  ASSERT_EQ(icons.size(), 6u);
  const int ids[] = {904, 901, 901, 0, 901, 901};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(icons[i].index, std::to_string(100 + i));
    EXPECT_EQ(icons[i].lcname, std::to_string(10 + 2 * i));
    EXPECT_EQ(icons[i].lcdesc, std::to_string(11 + 2 * i));
    EXPECT_EQ(icons[i].coalitions, "[1]");
    EXPECT_EQ(icons[i].icon_id, ids[i]);
    EXPECT_EQ(icons[i].targets, std::vector<std::string>{"0"});
    EXPECT_EQ(icons[i].ltype, 14);
    // Icon 3 is left out because it does not sit on its waypoint; it is checked separately below.
    if (i != 3) {
      EXPECT_EQ(icons[i].x, fixture.wp()[i].x);
      EXPECT_EQ(icons[i].z, fixture.wp()[i].z);
    }
  }
  // The primary icon marks the objective's site, not the strike point.
  EXPECT_EQ(icons[3].x, 30500);
  EXPECT_EQ(icons[3].z, 2500);
  // Labels 22 and 23 belong to the spare seventh icon and must keep their template text. Label 17
  // is emptied but its line remains.
  EXPECT_EQ(fixture.labels,
            "0:<name>\n10:Airfield\n11:Landing site\n12:WP 1\n13:Waypoint\n14:WP 2\n15:Waypoint\n16:Primary\n17:\n"
            "18:WP 4\n19:Waypoint\n20:WP 5\n21:Waypoint\n22:template\n23:template\n");
  // The seventh icon is kept for an air start; a group of six has none to spare.
  ASSERT_TRUE(fixture.laid.flight_plan.next_icon);
  EXPECT_EQ(fixture.laid.flight_plan.next_icon->index, "106");
  EXPECT_EQ(fixture.laid.flight_plan.group_name, "Flight_Plan_allied");
  Fixture six(3);
  // Six is the smallest number that works: a plan with five icons stops the run, as the template
  // fault cases show.
  six.templates = templates_with(joined_templates(6), helper_group(PATROL_POINTS));
  six.lay();
  EXPECT_FALSE(six.laid.flight_plan.next_icon);
}

TEST(LayRoute, PatrolStartsNearTheOtherSidesMainLocation) {
  Fixture fixture(1);
  // Points 2 and 3 are equally near; the lower number wins.
  fixture.other_main_location = Position(27500, 100, 10000);
  std::set<double> second_points;
  for (int seed = 1; seed <= 12; ++seed) {
    // The previous pass has already rewritten the labels, so each seed gets the template text
    // again.
    fixture.labels = labels_text();
    fixture.lay(seed);
    // The height is the point's own 120 plus the attack altitude of 500.
    expect_near(fixture.wp()[3], {25000, 620, 15000}, "wp_3");
    EXPECT_NE(fixture.wp()[4].x, 25000);
    second_points.insert(fixture.wp()[4].x);
    EXPECT_FALSE(fixture.laid.route.patrol_start.has_value());
  }
  // The second point is drawn from the three that remain, and the twelve seeds together must reach
  // each of them. A first point that could be drawn twice would already fail the check in the
  // loop.
  EXPECT_EQ(second_points, (std::set<double>{20000, 30000, 22000}));
  EXPECT_EQ(fixture.labels,
            "0:<name>\n10:Start\n11:Take-off and land here\n12:WP 1\n13:Waypoint\n14:WP 2\n15:Waypoint\n16:Patrol\n"
            "17:Cycle between the waypoints\n18:Patrol\n19:Cycle between the waypoints\n20:WP 5\n21:Waypoint\n"
            "22:template\n23:template\n");
  const int ids[] = {904, 901, 901, 201, 201, 901};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(fixture.laid.flight_plan.icons[i].icon_id, ids[i]);
  EXPECT_EQ(fixture.laid.flight_plan.icons[3].x, 25000);
}

TEST(LayRoute, PatrolOfTheFirstSideSetsItsOwnMainLocation) {
  for (int seed = 1; seed <= 6; ++seed) {
    Fixture fixture(1);
    fixture.lay(seed);
    // The fatal form is needed because the next line dereferences the optional.
    ASSERT_TRUE(fixture.laid.route.patrol_start.has_value());
    const Position& main = *fixture.laid.route.patrol_start;
    // The stored main location is the bare patrol point; the attack altitude is added only to the
    // waypoint.
    EXPECT_EQ(fixture.wp()[3], Position(main.x, main.y + 500, main.z));
    EXPECT_NE(fixture.wp()[4], fixture.wp()[3]);
    // Waypoints go into the lead flight, patrol points included.
    EXPECT_EQ(get_coords(fixture.laid.lead_flight, "wp_3").x, main.x);
  }
}

TEST(LayRoute, TemplateFaultsStopTheRun) {
  struct Case {
    int scenario;
    // A plain function pointer is enough because the lambdas capture nothing; each one changes the
    // fixture it is given.
    void (*edit)(Fixture&);
    const char* message;
  };
  for (const Case& c : {
           Case{1,
                [](Fixture& f) { f.templates = templates_with(joined_templates(7), helper_group({PATROL_POINTS[0]})); },
                "group \"Helpers_B\" holds 1 patrol points \"patrol_allied_<n>\"; a patrol needs two"},
           Case{2, [](Fixture& f) { f.templates = templates_with("# end of file", helper_group(PATROL_POINTS)); },
                "group \"Flight_Plan_allied\" not found in the joined template"},
           Case{2, [](Fixture& f) { f.templates = templates_with(joined_templates(5), helper_group(PATROL_POINTS)); },
                "group \"Flight_Plan_allied\" has too few \"MCU_Icon\" blocks for the flight plan"},
           Case{1, [](Fixture& f) { f.lead = replace_all(blue_flight(), "wp_0", "wp_9"); },
                "waypoint \"wp_0\" not found in Blue Flight of the allied side"},
           Case{3, [](Fixture& f) { f.lead = blue_flight(false); },
                "\"attack_timer\" not found in Blue Flight of the allied side"},
           Case{2, [](Fixture& f) { f.lead = blue_flight(true, false); },
                "\"wp_3\" not found in Blue Flight of the allied side"},
           Case{3, [](Fixture& f) { f.lead = blue_flight(true, true, false); },
                "\"AttackArea = 500\" not found after \"wp_3\" in Blue Flight of the allied side"},
           Case{2, [](Fixture& f) { f.objectives.groups.clear(); },
                "point \"primary_objective\" not found in the main objective of allied"},
       }) {
    Fixture fixture(c.scenario);
    // The edit runs after the constructor and before lay(), so each case starts from a complete
    // setup with a single fault in it.
    c.edit(fixture);
    EXPECT_EQ(error_of([&] { fixture.lay(); }), c.message);
  }
  // Transports need no strike fields.
  Fixture transport(5);
  // Without the timer and the area, scenario 3 fails in the cases above. Here lay() must finish,
  // which error_of reports as "no error".
  transport.lead = blue_flight(false, true, false);
  EXPECT_EQ(error_of([&] { transport.lay(); }), "no error");
}

TEST(WriteFlightPlan, IconsFormARingAndAnAirStartIconStandsApart) {
  for (const bool air_start : {false, true}) {
    Fixture fixture(2);
    fixture.lay();
    std::vector<MCU_Icon> plan_icons = fixture.laid.flight_plan.icons;
    if (air_start) {
      // Its target "0" and index 106 set this icon apart from the ring; the writer must leave that
      // target alone.
      plan_icons.push_back(MCU_Icon{.index = "106",
                                    .targets = {"0"},
                                    .icon_id = 905,
                                    .coalitions = "[1]",
                                    .x = 1,
                                    .z = 2,
                                    .lcname = "22",
                                    .lcdesc = "23",
                                    .ltype = 0});
    }
    std::ostringstream console;
    const std::string icons = write_flight_plan(console, plan_icons);

    EXPECT_EQ(icons.rfind("MCU_Icon", 0), 0u);
    std::vector<std::string> targets;
    // Searching on from at + 1 moves past the current match; starting at `at` again would find it
    // for ever.
    for (auto at = icons.find("Targets = ["); at != not_found; at = icons.find("Targets = [", at + 1)) {
      targets.push_back(find_substr(icons, "Targets = [", "]", at));
    }
    // Each route icon points to the next, and the last, 105, closes the ring back to 100. The
    // extra icon neither joins it nor moves the closing link.
    std::vector<std::string> expected = {"101", "102", "103", "104", "105", "100"};
    if (air_start) expected.push_back("0");
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(console.str(), air_start ? "Writing icons\n" : "");
    // "Index = 10" is a prefix that matches 100 to 106, so the count covers every icon written.
    EXPECT_EQ(count_occurrences(icons, "MCU_Icon\n{\n  Index = 10"), expected.size());
  }
}

TEST(DetectionTrigger, RadiusAndPointFollowTheRoute) {
  std::set<double> intercepts;
  for (int seed = 1; seed <= 20; ++seed) {
    for (const StartType start : {StartType::runway, StartType::air}) {
      Fixture fixture(2);
      fixture.side.start.plane_start = start;
      // Filled in by hand with just the two candidate points and the distance, so the trigger is
      // tested apart from the route laying.
      SideRoute route;
      route.wp[2] = {1000, 2000, 3000, 0, 10, 0};
      route.wp[3] = {4000, 2000, 6000, 0, 20, 0};
      route.target_distance = 20000;
      fixture.random = RandomSource(static_cast<std::uint64_t>(seed));
      const std::string blue = set_detection_trigger(fixture.random, fixture.side, route, blue_flight());

      const Position at = get_coords(blue, "FlightDetected");
      // An air start has only one possible place, over the target, angles included. A runway start
      // may use either point, so its places are collected and compared after all seeds.
      if (start == StartType::air) {
        EXPECT_EQ(at, route.wp[3]);
      } else {
        intercepts.insert(at.x);
      }
      const auto radius = parse_int(value_after(blue, "FlightDetected", "Zone = "), "radius");
      EXPECT_GE(radius, 1000);
      EXPECT_LE(radius, 10000);
      // One percent of 20000 is 200, so whole percentages give multiples of 200, from 5 * 200 =
      // 1000 to 50 * 200 = 10000.
      EXPECT_EQ(radius % 200, 0);  // 5..50 percent of 20000
      EXPECT_EQ(value_after(blue, "escort_zone", "Zone = "), std::to_string(radius));
      EXPECT_EQ(value_after(blue, "check_bomber_present", "Zone = "), "3000");
    }
  }
  EXPECT_EQ(intercepts, (std::set<double>{1000, 4000}));
}

TEST(DetectionTrigger, RadiusIsTruncated) {
  Fixture fixture(2);
  fixture.side.start.plane_start = StartType::air;
  SideRoute route;
  route.target_distance = 199.99;  // k·1.9999 stays below the next integer
  const std::string blue = set_detection_trigger(fixture.random, fixture.side, route, blue_flight());
  const auto radius = parse_int(value_after(blue, "FlightDetected", "Zone = "), "radius");
  // k·1.9999 cut to 2k - 1: rounding would give the even 2k.
  EXPECT_EQ(radius % 2, 1);
  // The bounds are the truncated ends of the range: 5 * 1.9999 = 9.9995 becomes 9 and 50 * 1.9999
  // = 99.995 becomes 99.
  EXPECT_GE(radius, 9);
  EXPECT_LE(radius, 99);
}

TEST(DetectionTrigger, AFlightWithoutTheTriggerStaysAsItIs) {
  Fixture fixture(2);
  SideRoute route;
  route.target_distance = 20000;
  // Empty flight text comes back empty and raises no error, unlike the missing anchors in the
  // strike settings, which stop the run.
  EXPECT_EQ(set_detection_trigger(fixture.random, fixture.side, route, ""), "");
}

}  // namespace
}  // namespace missiongen
