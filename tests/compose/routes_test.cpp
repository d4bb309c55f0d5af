#include "compose/routes.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A child object as the editor writes it inside a group.
std::string object(std::string_view keyword, int index, std::string_view name, const Position& p,
                   const Fields& fields = {}) {
  std::string text = "  " + std::string(keyword) + "\n  {\n";
  text += "    Index = " + std::to_string(index) + ";\n    Name = \"" + std::string(name) + "\";\n";
  const std::pair<const char*, double> pose[] = {{"XPos", p.x},  {"YPos", p.y},  {"ZPos", p.z},
                                                 {"XOri", p.rx}, {"YOri", p.ry}, {"ZOri", p.rz}};
  for (const auto& [key, value] : pose) text += "    " + std::string(key) + " = " + format_fixed3(value) + ";\n";
  for (const auto& [key, value] : fields) text += "    " + key + " = " + value + ";\n";
  return text + "  }\n\n";
}

std::string group(std::string_view name, std::string_view children) {
  return "Group\n{\n  Name = \"" + std::string(name) + "\";\n  Index = 1;\n  Desc = \"\";\n" + std::string(children) +
         "}\n\n";
}

const Fields STRIKE_FIELDS = {
    {"AttackAir", "0"}, {"AttackGround", "0"}, {"AttackGTargets", "0"}, {"AttackArea", "500"}};

// Blue Flight with decoys before each anchor: a "Time = 0" before "attack_timer", strike
// fields before "wp_3" and a "Zone = " before "FlightDetected".
std::string blue_flight(bool with_attack_timer = true, bool with_wp_3 = true, bool with_area = true) {
  std::string children;
  children += object("MCU_Timer", 2, "take_off_timer", {}, {{"Time", "0"}});
  if (with_attack_timer) children += object("MCU_Timer", 3, "attack_timer", {}, {{"Time", "0"}});
  children += object("MCU_CMD_AttackArea", 4, "escort_attack", {}, STRIKE_FIELDS);
  children += object("MCU_Waypoint", 5, "wp_0", {1000, 50, 2000, 0, 90, 0}, {{"Speed", "300"}});
  children += object("MCU_Waypoint", 6, "wp_1", {}, {{"Speed", "300"}});
  children += object("MCU_Waypoint", 7, "wp_2", {}, {{"Speed", "300"}});
  if (with_wp_3) children += object("MCU_Waypoint", 8, "wp_3", {}, {{"Speed", "300"}});
  Fields strike = STRIKE_FIELDS;
  if (!with_area) strike.pop_back();
  children += object("MCU_CMD_AttackArea", 9, "strike", {}, strike);
  children += object("MCU_Waypoint", 10, "wp_4", {}, {{"Speed", "300"}});
  children += object("MCU_Waypoint", 11, "wp_5", {}, {{"Speed", "300"}});
  children += object("MCU_CheckZone", 12, "check_bomber_present", {}, {{"Zone", "3000"}});
  children += object("MCU_CheckZone", 13, "FlightDetected", {}, {{"Zone", "5000"}});
  children += object("MCU_CheckZone", 14, "escort_zone", {}, {{"Zone", "7000"}});
  return group("Blue_flight_allied_2", children);
}

// The template flight plan: icon i has Index 100 + i and labels 10 + 2i, 11 + 2i.
std::string flight_plan(int icons) {
  std::string children;
  for (int i = 0; i < icons; ++i) {
    children += "  MCU_Icon\n  {\n    Index = " + std::to_string(100 + i) +
                ";\n    Targets = [];\n    Objects = [];\n    XPos = 0.000;\n    YPos = 0.000;\n    ZPos = 0.000;\n"
                "    Enabled = 1;\n    LCName = " +
                std::to_string(10 + 2 * i) + ";\n    LCDesc = " + std::to_string(11 + 2 * i) +
                ";\n    IconId = 901;\n    Coalitions = [1];\n  }\n\n";
  }
  return group("Flight_Plan_allied", children);
}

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
    points += object("MCU_Waypoint", index++, "patrol_allied_" + std::to_string(n + 1), allied_points[n]);
  }
  points += object("MCU_Waypoint", index++, "patrol_axis_1", {90000, 0, 90000});
  points += object("MCU_Waypoint", index, "patrol_axis_2", {91000, 0, 91000});
  return group("Helpers_B", group("helpers_patrols", points));
}

const std::vector<Position> PATROL_POINTS = {
    {20000, 100, 10000}, {25000, 120, 15000}, {30000, 80, 5000}, {22000, 90, 30000}};

struct Fixture {
  RunState state;
  testing::MissionKeysDouble settings = testing::MissionKeysDouble("[MISSION]\n");
  PlaneIndex planes;
  std::ostringstream console;
  RandomSource random{1};
  SideState& side = state.allied();
  SideState& other = state.axis();

  explicit Fixture(int scenario, std::string target_type = "bridge", int flight_plan_icons = 7) {
    state.mission_template = "# Mission File Version = 1.0;\n\n" + flight_plan(flight_plan_icons) + "# end of file";
    state.labels = labels_text();
    state.helper_group = helper_group(PATROL_POINTS);
    side.target_altitude = 500;
    side.side = "allied";
    other.side = "axis";
    side.scenario = static_cast<Scenario>(scenario);
    side.objective_types = {std::move(target_type)};
    side.mission_objective[0] =
        group("objective_bridge_allied_1", object("Bridge", 30, "primary_objective", {30000, 100, 2000, 0, 45, 0}));
    side.pos_group = {30500, 0, 2500};
    side.mission_blue_flight = blue_flight();
  }

  Stage stage() { return Stage{state, settings, random, console, planes}; }
  void lay(int seed = 1) {
    random = RandomSource(static_cast<std::uint64_t>(seed));
    auto s = stage();
    lay_route(s, side, other);
  }
};

// The value of the first `key` after the first `anchor`.
std::string value_after(std::string_view text, std::string_view anchor, std::string_view key) {
  return find_substr(text, key, ";", text.find(anchor));
}

void expect_near(const Position& actual, const Position& expected, const char* what) {
  const double got[] = {actual.x, actual.y, actual.z, actual.rx, actual.ry, actual.rz};
  const double want[] = {expected.x, expected.y, expected.z, expected.rx, expected.ry, expected.rz};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " field " << i;
}

double rad(double degrees) { return degrees * std::numbers::pi / 180; }

TEST(RouteGeometry, StrikeRouteFliesOutOnTheSideDPicksAndBackOnTheOther) {
  // V along +x with a climb: the flat direction keeps the shortened x of the unit vector.
  const Position wp_0{0, 800, 0, 0, 90, 0};
  const Position wp_3{20000, 2300, 0, 0, 45, 0};
  const double m = std::sqrt(20000.0 * 20000.0 + 1500.0 * 1500.0);
  const double fx = 20000 / m;
  for (int d : {1, -1}) {
    const RouteDraws draws{d, 5000, 3000, 30, 40, 20, 50};
    const Route route = strike_waypoints(wp_0, wp_3, draws);
    EXPECT_DOUBLE_EQ(route.target_distance, m);
    const double k1 = 3000 + 0.1 * m, d_2 = 5000 + 0.1 * m, d_4 = 3000 + 0.25 * m, k5 = 3000 + 0.06 * m;
    expect_near(route.wp[1], {fx * std::cos(rad(30)) * k1, 800, d * fx * std::sin(rad(30)) * k1, 0, 90, 0}, "wp_1");
    expect_near(route.wp[2],
                {20000 - fx * std::cos(rad(40)) * d_2, 2300, d * fx * std::sin(rad(40)) * d_2, 0, 45, 0}, "wp_2");
    expect_near(route.wp[4],
                {20000 - fx * std::cos(rad(20)) * d_4, 2300, -d * fx * std::sin(rad(20)) * d_4, 0, 45, 0}, "wp_4");
    // Home approach halfway between home and target altitude, off the line on the return side.
    expect_near(route.wp[5], {fx * std::cos(rad(50)) * k5, 1550, -d * fx * std::sin(rad(50)) * k5, 0, 90, 0},
                "wp_5");
    EXPECT_EQ(route.wp[0], wp_0);
    EXPECT_EQ(route.wp[3], wp_3);
  }
}

TEST(RouteGeometry, PatrolRouteReturnsOffTheLineToTheSecondPoint) {
  const Position wp_0{0, 800, 0, 0, 270, 0};
  const Position wp_3{20000, 800, 0};
  const Position wp_4{0, 800, 10000};  // second patrol point along +z
  for (int d : {1, -1}) {
    const Route route = patrol_waypoints(wp_0, wp_3, wp_4, RouteDraws{d, 6000, 0, 30, 40, 0, 50});
    EXPECT_DOUBLE_EQ(route.target_distance, 20000);
    const double k1 = 3000 + 0.08 * 20000, d_2 = 6000 + 0.1 * 20000, k5 = 3000 + 0.1 * 10000;
    expect_near(route.wp[1], {std::cos(rad(30)) * k1, 800, d * std::sin(rad(30)) * k1, 0, 270, 0}, "wp_1");
    expect_near(route.wp[2], {20000 - std::cos(rad(40)) * d_2, 800, d * std::sin(rad(40)) * d_2}, "wp_2");
    // (0, 0, 1) turned by -d·50 degrees.
    expect_near(route.wp[5], {d * std::sin(rad(50)) * k5, 800, std::cos(rad(50)) * k5, 0, 270, 0}, "wp_5");
    EXPECT_EQ(route.wp[4], wp_4);
  }
}

TEST(RouteDrawsTest, DrawsComeInTheirFixedOrderAndRanges) {
  RandomSource strike(11), patrol(11), expected_strike(11), expected_patrol(11);
  const RouteDraws s = draw_strike_route(strike);
  EXPECT_EQ(s.d, expected_strike.choice(std::vector<int>{1, -1}));
  EXPECT_EQ(s.distance_2, expected_strike.between(4000, 6000));
  EXPECT_EQ(s.distance_4, expected_strike.between(2000, 6000));
  EXPECT_EQ(s.turn_1, expected_strike.between(15, 35));
  EXPECT_EQ(s.turn_2, expected_strike.between(35, 50));
  EXPECT_EQ(s.turn_4, expected_strike.between(15, 35));
  EXPECT_EQ(s.turn_5, expected_strike.between(20, 60));
  const RouteDraws p = draw_patrol_route(patrol);
  EXPECT_EQ(p.d, expected_patrol.choice(std::vector<int>{1, -1}));
  EXPECT_EQ(p.distance_2, expected_patrol.between(5000, 8000));
  EXPECT_EQ(p.turn_1, expected_patrol.between(15, 35));
  EXPECT_EQ(p.turn_2, expected_patrol.between(20, 45));
  EXPECT_EQ(p.turn_5, expected_patrol.between(20, 50));
}

TEST(LayRoute, StrikeRouteUsesOnlyTheRouteDrawsAndWritesEveryWaypoint) {
  Fixture fixture(2);
  fixture.lay(5);
  RandomSource same(5);
  const Position wp_0{1000, 800, 2000, 0, 90, 0};
  const Position wp_3{30000, 1500, 2000, 0, 45, 0};  // 100 + 500 raised to the Bombing floor
  const Route expected = strike_waypoints(wp_0, wp_3, draw_strike_route(same));
  EXPECT_DOUBLE_EQ(fixture.side.target_distance, expected.target_distance);
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string name = "wp_" + std::to_string(i);
    expect_near(fixture.side.wp[i], expected.wp[i], name.c_str());
    const Position written = get_coords(fixture.side.mission_blue_flight, name);
    EXPECT_EQ(written.x, parse_double(format_fixed3(expected.wp[i].x), "x")) << name;
    EXPECT_EQ(written.z, parse_double(format_fixed3(expected.wp[i].z), "z")) << name;
  }
  // wp_2 and wp_4 fly at the strike altitude.
  EXPECT_DOUBLE_EQ(fixture.side.wp[2].y, 1500);
  EXPECT_DOUBLE_EQ(fixture.side.wp[4].y, 1500);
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
    const std::string& blue = fixture.side.mission_blue_flight;
    const std::string what = std::to_string(c.scenario) + " " + c.type;
    EXPECT_DOUBLE_EQ(fixture.side.wp[3].y, c.strike_altitude) << what;
    EXPECT_EQ(value_after(blue, "attack_timer", "Time = "), c.timer) << what;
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
  fixture.side.target_altitude = 3000;
  fixture.lay();
  EXPECT_DOUBLE_EQ(fixture.side.wp[3].y, 3100);
}

TEST(LayRoute, StrikeIconsAndLabels) {
  Fixture fixture(3);
  fixture.lay();
  const auto& icons = fixture.side.icons;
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
    if (i != 3) {
      EXPECT_EQ(icons[i].x, fixture.side.wp[i].x);
      EXPECT_EQ(icons[i].z, fixture.side.wp[i].z);
    }
  }
  // The primary icon marks the objective's site, not the strike point.
  EXPECT_EQ(icons[3].x, 30500);
  EXPECT_EQ(icons[3].z, 2500);
  EXPECT_EQ(fixture.state.labels,
            "0:<name>\n10:Airfield\n11:Landing site\n12:WP 1\n13:Waypoint\n14:WP 2\n15:Waypoint\n16:Primary\n17:\n"
            "18:WP 4\n19:Waypoint\n20:WP 5\n21:Waypoint\n22:template\n23:template\n");
  // The air start goes on with the seventh icon.
  std::size_t search = fixture.side.icon_search;
  const auto plan = require_group(fixture.state.mission_template, "Flight_Plan_allied", "the template");
  EXPECT_EQ(next_flight_plan_icon(plan, search, "Flight_Plan_allied", "too few icons").index, "106");
}

TEST(LayRoute, PatrolStartsNearTheOtherSidesMainLocation) {
  Fixture fixture(1);
  // Points 2 and 3 are equally near; the lower number wins.
  fixture.other.main_location = Position(27500, 100, 10000);
  std::set<double> second_points;
  for (int seed = 1; seed <= 12; ++seed) {
    fixture.side.icons.clear();
    fixture.state.labels = labels_text();
    fixture.lay(seed);
    expect_near(fixture.side.wp[3], {25000, 620, 15000}, "wp_3");
    EXPECT_NE(fixture.side.wp[4].x, 25000);
    second_points.insert(fixture.side.wp[4].x);
    EXPECT_FALSE(fixture.side.main_location.has_value());
  }
  EXPECT_EQ(second_points, (std::set<double>{20000, 30000, 22000}));
  EXPECT_EQ(fixture.state.labels,
            "0:<name>\n10:Start\n11:Take-off and land here\n12:WP 1\n13:Waypoint\n14:WP 2\n15:Waypoint\n16:Patrol\n"
            "17:Cycle between the waypoints\n18:Patrol\n19:Cycle between the waypoints\n20:WP 5\n21:Waypoint\n"
            "22:template\n23:template\n");
  const int ids[] = {904, 901, 901, 201, 201, 901};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(fixture.side.icons[i].icon_id, ids[i]);
  EXPECT_EQ(fixture.side.icons[3].x, 25000);
}

TEST(LayRoute, PatrolOfTheFirstSideSetsItsOwnMainLocation) {
  for (int seed = 1; seed <= 6; ++seed) {
    Fixture fixture(1);
    fixture.lay(seed);
    ASSERT_TRUE(fixture.side.main_location.has_value());
    const Position& main = *fixture.side.main_location;
    EXPECT_EQ(fixture.side.wp[3], Position(main.x, main.y + 500, main.z));
    EXPECT_NE(fixture.side.wp[4], fixture.side.wp[3]);
    // Waypoints go into Blue Flight, patrol points included.
    EXPECT_EQ(get_coords(fixture.side.mission_blue_flight, "wp_3").x, main.x);
  }
}

TEST(LayRoute, TemplateFaultsStopTheRun) {
  struct Case {
    int scenario;
    void (*edit)(Fixture&);
    const char* message;
  };
  for (const Case& c : {
           Case{1, [](Fixture& f) { f.state.helper_group = helper_group({PATROL_POINTS[0]}); },
                "the helper group holds 1 patrol points \"patrol_allied_<n>\"; a patrol needs two"},
           Case{2, [](Fixture& f) { f.state.mission_template = "# end of file"; },
                "group \"Flight_Plan_allied\" not found in the joined template"},
           Case{2, [](Fixture& f) { f.state.mission_template = flight_plan(5); },
                "group \"Flight_Plan_allied\" has too few \"MCU_Icon\" blocks for the flight plan"},
           Case{1, [](Fixture& f) { f.side.mission_blue_flight = replace_all(blue_flight(), "wp_0", "wp_9"); },
                "waypoint \"wp_0\" not found in Blue Flight of allied"},
           Case{3, [](Fixture& f) { f.side.mission_blue_flight = blue_flight(false); },
                "\"attack_timer\" not found in Blue Flight of allied"},
           Case{2, [](Fixture& f) { f.side.mission_blue_flight = blue_flight(true, false); },
                "\"wp_3\" not found in Blue Flight of allied"},
           Case{3, [](Fixture& f) { f.side.mission_blue_flight = blue_flight(true, true, false); },
                "\"AttackArea = 500\" not found after \"wp_3\" in Blue Flight of allied"},
       }) {
    Fixture fixture(c.scenario);
    c.edit(fixture);
    EXPECT_EQ(error_of([&] { fixture.lay(); }), c.message);
  }
  // Transports need no strike fields.
  Fixture transport(5);
  transport.side.mission_blue_flight = blue_flight(false, true, false);
  EXPECT_EQ(error_of([&] { transport.lay(); }), "no error");
}

TEST(WriteFlightPlan, IconsFormARingAndAnAirStartIconStandsApart) {
  for (const bool air_start : {false, true}) {
    Fixture fixture(2);
    fixture.lay();
    if (air_start) fixture.side.icons.emplace_back("106", std::vector<std::string>{"0"}, 905, "[1]", 1, 2, "22", "23", 0);
    fixture.side.mission_blue_flight.clear();  // a dropped flight still has its plan drawn
    fixture.state.mission_icons = "earlier;";
    auto stage = fixture.stage();
    write_flight_plan(stage, fixture.side);

    const std::string& text = fixture.state.mission_icons;
    EXPECT_EQ(text.rfind("earlier;", 0), 0u);
    std::vector<std::string> targets;
    for (auto at = text.find("Targets = ["); at != not_found; at = text.find("Targets = [", at + 1)) {
      targets.push_back(find_substr(text, "Targets = [", "]", at));
    }
    std::vector<std::string> expected = {"101", "102", "103", "104", "105", "100"};
    if (air_start) expected.push_back("0");
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(fixture.console.str(), air_start ? "Writing icons\n" : "");
    EXPECT_EQ(count_occurrences(text, "MCU_Icon\n{\n  Index = 10"), expected.size());
  }
}

TEST(DetectionTrigger, RadiusAndPointFollowTheRoute) {
  std::set<double> intercepts;
  for (int seed = 1; seed <= 20; ++seed) {
    for (const StartType start : {StartType::runway, StartType::air}) {
      Fixture fixture(2);
      fixture.side.plane_start = start;
      fixture.side.wp[2] = {1000, 2000, 3000, 0, 10, 0};
      fixture.side.wp[3] = {4000, 2000, 6000, 0, 20, 0};
      fixture.side.target_distance = 20000;
      fixture.random = RandomSource(static_cast<std::uint64_t>(seed));
      auto stage = fixture.stage();
      set_detection_trigger(stage, fixture.side);

      const std::string& blue = fixture.side.mission_blue_flight;
      const Position at = get_coords(blue, "FlightDetected");
      if (start == StartType::air) {
        EXPECT_EQ(at, fixture.side.wp[3]);
      } else {
        intercepts.insert(at.x);
      }
      const auto radius = parse_int(value_after(blue, "FlightDetected", "Zone = "), "radius");
      EXPECT_GE(radius, 1000);
      EXPECT_LE(radius, 10000);
      EXPECT_EQ(radius % 200, 0);  // 5..50 percent of 20000
      EXPECT_EQ(value_after(blue, "escort_zone", "Zone = "), std::to_string(radius));
      EXPECT_EQ(value_after(blue, "check_bomber_present", "Zone = "), "3000");
    }
  }
  EXPECT_EQ(intercepts, (std::set<double>{1000, 4000}));
}

TEST(DetectionTrigger, RadiusIsTruncated) {
  Fixture fixture(2);
  fixture.side.plane_start = StartType::air;
  fixture.side.target_distance = 199.99;  // k·1.9999 stays below the next integer
  auto stage = fixture.stage();
  set_detection_trigger(stage, fixture.side);
  const auto radius = parse_int(value_after(fixture.side.mission_blue_flight, "FlightDetected", "Zone = "), "radius");
  // k·1.9999 cut to 2k - 1: rounding would give the even 2k.
  EXPECT_EQ(radius % 2, 1);
  EXPECT_GE(radius, 9);
  EXPECT_LE(radius, 99);
}

TEST(DetectionTrigger, DroppedFlightStaysEmpty) {
  Fixture fixture(2);
  fixture.side.mission_blue_flight.clear();
  fixture.side.target_distance = 20000;
  auto stage = fixture.stage();
  set_detection_trigger(stage, fixture.side);
  EXPECT_EQ(fixture.side.mission_blue_flight, "");
}

}  // namespace
}  // namespace missiongen
