/*
 * Tests the steps that put a side's two flights at its home airfield: taking the helper group and
 * siting its guns, choosing the lead flight's group, moving both flights, and lining the planes up
 * for a runway, ramp or air start. Small mission texts with known coordinates go in, and expect_at
 * reads positions back out of the edited text by entity name. Harness carries the settings, route
 * and labels of one line-up, and its line_up overwrites the flights, labels and icon with the
 * results. For that reason each line-up checked below runs on a fresh Harness.
 */
#include "compose/airfield.h"

#include <gtest/gtest.h>

#include "compose/routes.h"
#include "test_support.h"

#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::block;
using testing::group;

// Runway and air starts must turn this StartInAir of 2 into 1 or 0, and a runway start must also
// turn NoTaxiTakeoff into 1, so counting the new values shows whether all the planes were edited.
const std::vector<std::string> plane_fields{"Script = \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\"",
                                            "StartInAir = 2", "NoTaxiTakeoff = 0"};

// Numbering starts at 1, so planes("Blue ", 2, 100) gives "Blue 1" with Index 101 at x = 10 and
// "Blue 2" with Index 102 at x = 20. A count of 0 gives empty text, which the tests use for a
// flight without planes.
std::string planes(std::string_view prefix, int count, int first_index) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    text += block({.keyword = "Plane",
                   .name = std::string(prefix) + std::to_string(k),
                   .index = first_index + k,
                   .at = Position(10.0 * k, 0, 0),
                   .fields = plane_fields});
  }
  return text;
}

// The two landing points differ in place and height, so each flight needs its own shift to reach
// the airfield. Blue's heading of 30 shows whether the move keeps the waypoint's direction.
const Position BLUE_LANDING(500, 80, 600, 0, 30, 0);
const Position RED_LANDING(700, 70, 900);

// Planes take the indexes from 101 up and the fixed blocks start at 200, so a count above 99 would
// make indexes collide. The check zone is given no position and so starts at the origin, which is
// how the tests recognise a zone that was not moved.
std::string blue_flight(int count) {
  return group(
      "Blue_flight_allied_2",
      planes("Blue ", count, 100) +
          block({.keyword = "MCU_Waypoint", .name = "land_waypoint", .index = 200, .at = BLUE_LANDING}) +
          block({.keyword = "MCU_Timer", .name = "take_off_timer", .index = 201, .fields = {"Time = 30"}}) +
          block({.keyword = "MCU_CheckZone", .name = "check_bomber_present", .index = 202, .fields = {"Zone = 100"}}) +
          block({.keyword = "MCU_Timer", .name = "Airspawn", .index = 203, .fields = {"Time = 1", "Random = 0"}}));
}

// The same layout as Blue with its own index range, planes from 301 and fixed blocks from 400, so
// both flights can stand in one text without sharing an Index.
std::string red_flight(int count) {
  return group("Red_flight_allied",
               planes("Red ", count, 300) +
                   block({.keyword = "MCU_Waypoint", .name = "land_waypoint", .index = 400, .at = RED_LANDING}) +
                   block({.keyword = "MCU_Timer", .name = "Airspawn", .index = 401, .fields = {"Random = 0"}}));
}

const Position TAKEOFF(1000, 50, 2000, 0, 90, 0);
const Position RED_RAMP(3000, 60, 4000, 0, 0, 0);     // the point "blue_flight"
const Position BLUE_RAMP(3100, 60, 4000, 0, 180, 0);  // the point "red_flight"

// The suffix goes into the group name alone; the points are the same for each suffix. Tests that
// hold two such groups therefore tell them apart by name, not by coordinates.
std::string airfield_helpers(std::string_view suffix) {
  return group(
      "helpers_airfield_allied_" + std::string(suffix),
      block({.keyword = "MCU_Waypoint", .name = "wp_0", .index = 11, .at = Position(-1000, 40, -2000)}) +
          block({.keyword = "MCU_Waypoint", .name = "flight_takeoff", .index = 12, .at = TAKEOFF}) +
          block({.keyword = "MCU_Waypoint", .name = "blue_flight", .index = 13, .at = RED_RAMP}) +
          block({.keyword = "MCU_Waypoint", .name = "red_flight", .index = 14, .at = BLUE_RAMP}) +
          block({.keyword = "MCU_Waypoint", .name = "AAA_1", .index = 15, .at = Position(111, 0, 222, 0, 45, 0)}) +
          block({.keyword = "MCU_Waypoint", .name = "AAA_2", .index = 16, .at = Position(333, 0, 444)}));
}

// A flight's aircraft as the side's choice of types makes it.
FlightAircraft flown(std::string id) {
  // The record is looked up before the return statement moves the id away; inside the braces the
  // id would be moved first and the lookup would see a moved-from string.
  const PlaneRecord* record = &plane(id);
  return {std::move(id), record, std::nullopt};
}

// An allied bombing side.
SideSettings allied_side() {
  SideSettings side;
  side.start.side = Side::allied;
  side.drawn.scenario = Scenario::bombing;
  return side;
}

// The flight plan's next icon, which an air start takes, and the labels of its captions.
FlightPlan flight_plan_with_a_spare_icon() {
  const std::string icons =
      block({.keyword = "MCU_Icon", .index = 51, .fields = {"LCName = 10", "LCDesc = 11", "Coalitions = [1]"}}) +
      block({.keyword = "MCU_Icon", .index = 52, .fields = {"LCName = 12", "LCDesc = 13", "Coalitions = [1]"}});
  FlightPlan flight_plan;
  flight_plan.group_name = "Flight_Plan_allied";
  // back() takes the second icon, Index 52, so a result with Index 51 would mean that the wrong
  // icon was used.
  flight_plan.next_icon = flight_plan_icons(group("Flight_Plan_allied", icons), 2).back();
  return flight_plan;
}

// Each line is a label number and its text, and an icon's LCName and LCDesc name such numbers.
// Icon 52 owns labels 12 and 13, which an air start rewrites; 10 and 11 belong to icon 51 and must
// come through unchanged.
constexpr std::string_view icon_labels = "0:Mission\n10:WP 5\n11:Waypoint\n12:Start\n13:Take-off and land here\n";

// The side's flights at airfield "02": what the airfield steps read and the flights they
// edit. The lead flight flies the Pe-2 (parking spacing 25), the escort the Bf 109 (15).
struct Harness {
  Harness() {
    aircraft.lead = flown("pe2s35");
    aircraft.escort = flown("bf109f4");
  }
  // The counts set how many planes the flight texts hold. The route, flight plan and labels must
  // be in place before this call, because an air start reads them here.
  void line_up(StartType start, int blue_planes, int red_planes) {
    side.start.plane_start = start;
    LinedUp lined = line_up_flights(console, side, aircraft, airfield, laid,
                                    {blue_flight(blue_planes), red_flight(red_planes)}, labels);
    flights = std::move(lined.flights);
    labels = std::move(lined.labels);
    air_start_icon = std::move(lined.air_start_icon);
  }

  std::ostringstream console;
  SideSettings side = allied_side();
  PlayerAircraft aircraft;
  HomeAirfield airfield{testing::indented(airfield_helpers("02")), "group \"helpers_airfield_allied_02\"", ""};
  LaidRoute laid;  // the route an air start reads and the flight plan with its spare icon
  std::string labels;
  FlightGroups flights;
  std::optional<MCU_Icon> air_start_icon;
};

// Compares the place and the heading ry, but not rx or rz; a test that cares about those reads
// them itself. The tolerance allows for coordinates that went through decimal text.
void expect_at(std::string_view text, std::string_view name, const Position& expected) {
  const Position at = get_coords(text, name);
  EXPECT_NEAR(at.x, expected.x, 1e-3) << name;
  EXPECT_NEAR(at.y, expected.y, 1e-3) << name;
  EXPECT_NEAR(at.z, expected.z, 1e-3) << name;
  EXPECT_NEAR(at.ry, expected.ry, 1e-3) << name;
}

TEST(PrepareHomeAirfield, SitesOnTheAaaPoints) {
  const auto site = [](std::string_view name, std::string_view gun) {
    return group(name, block({.keyword = "Vehicle",
                              .name = std::string(gun),
                              .index = 70,
                              .at = Position(5, 0, 5),
                              .fields = {"AILevel = 2"}}));
  };
  const SideSettings side = allied_side();
  // Both airfields are in the helper text, so the suffix "02" has to select the right one.
  const Templates templates(blue_flight(2) + red_flight(2),
                            group("Helpers_A", airfield_helpers("01") + airfield_helpers("02")), "", "");
  const std::string pool = group("AAA_allied", site("airfield_allied_1", "gun_1") + site("airfield_allied_2", "gun_2"));
  const HomeAirfield airfield = prepare_home_airfield(templates, side, "02", pool);
  // The helper group of the side's suffix alone, with its points.
  const std::string& helpers = airfield.helpers;
  EXPECT_EQ(airfield.label, "group \"helpers_airfield_allied_02\" of \"Helpers_A\"");
  EXPECT_NE(helpers.find("Name = \"helpers_airfield_allied_02\";"), std::string::npos);
  EXPECT_EQ(helpers.find("helpers_airfield_allied_01"), std::string::npos);
  expect_at(helpers, "AAA_2", Position(333, 0, 444));
  // Each one-gun site stands on its point, turned as the point is.
  const std::string& defences = airfield.defences;
  EXPECT_EQ(count_occurrences(defences, "Group"), 2u);
  expect_at(defences, "gun_1", Position(111, 0, 222, 0, 45, 0));
  expect_at(defences, "gun_2", Position(333, 0, 444));

  // The helpers have two AAA points but this pool has one site, so the point AAA_2 finds no
  // "airfield_allied_2" and the step must stop.
  const std::string short_pool = group("AAA_allied", site("airfield_allied_1", "gun_1"));
  EXPECT_EQ(error_of([&] { (void)prepare_home_airfield(templates, side, "02", short_pool); }),
            "group \"airfield_allied_2\" not found in the anti-aircraft groups");
  EXPECT_EQ(error_of([&] { (void)prepare_home_airfield(templates, side, "03", pool); }),
            "group \"helpers_airfield_allied_03\" not found in group \"Helpers_A\"");
}

// Patrol takes group 1, bombing and attack share group 2, and transport takes group 5. The whole
// group text is compared, so it must come back unedited.
TEST(TakeLeadFlight, TheScenarioPicksTheGroup) {
  const std::string patrol = group("Blue_flight_allied_1", planes("Blue ", 1, 100));
  const std::string transport = group("Blue_flight_allied_5", planes("Blue ", 1, 110));
  const Templates templates(patrol + blue_flight(2) + transport, "", "", "");
  SideSettings side = allied_side();
  for (const auto& [scenario, expected] : std::vector<std::pair<Scenario, std::string>>{
           {Scenario::patrol, patrol}, {Scenario::bombing, blue_flight(2)}, {Scenario::attack, blue_flight(2)},
           {Scenario::transport, transport}}) {
    side.drawn.scenario = scenario;
    EXPECT_EQ(take_lead_flight(templates, side), expected) << scenario_number(scenario);
  }
  // The loop leaves the scenario at transport, which is why the missing axis group in the message
  // ends in 5.
  side.start.side = Side::axis;
  EXPECT_EQ(error_of([&] { (void)take_lead_flight(templates, side); }),
            "group \"Blue_flight_axis_5\" not found in the joined templates");
}

TEST(MoveFlightsToAirfield, LandingWaypointsLandOnTheAirfieldWithoutTurning) {
  Harness h;
  const FlightGroups moved = move_flights_to_airfield(h.side, h.airfield, {blue_flight(2), red_flight(1)});
  const Position wp_0(-1000, 40, -2000);
  expect_at(moved.lead, "land_waypoint", Position(wp_0.x, wp_0.y, wp_0.z, 0, 30, 0));
  expect_at(moved.escort, "land_waypoint", wp_0);
  // The whole flight shifts by wp_0 minus its landing waypoint. For Blue that is (-1000 - 500, 40
  // - 80, -2000 - 600) = (-1500, -40, -2600), so "Blue 2" goes from x = 20 to x = -1480.
  expect_at(moved.lead, "Blue 2", Position(20 - 1500, -40, -2600));
  expect_at(moved.escort, "Red 1", Position(10 - 1700, -30, -2900));

  const FlightGroups no_landing{blue_flight(2), group("Red_flight_allied", planes("Red ", 1, 300))};
  EXPECT_EQ(error_of([&] { (void)move_flights_to_airfield(h.side, h.airfield, no_landing); }),
            "point \"land_waypoint\" not found in Red Flight of the allied side");
  // Emptying the helpers changes the Harness for good, so this case comes last. The message takes
  // its group name from the airfield's label, which is left as it was.
  h.airfield.helpers = group("helpers_airfield_allied_02", "");
  EXPECT_EQ(error_of([&] { (void)move_flights_to_airfield(h.side, h.airfield, {blue_flight(2), red_flight(1)}); }),
            "point \"wp_0\" not found in group \"helpers_airfield_allied_02\"");
}

TEST(LineUpFlights, RunwayPairsWithAnOddEscortPlaneAndBlueBehind) {
  Harness h;
  h.line_up(StartType::runway, 2, 3);
  const std::string& red = h.flights.escort;
  const std::string& blue = h.flights.lead;
  // Heading 90: back is -z, the first plane's side +x. Red row length 17, offset 5.625.
  expect_at(red, "Red 1", Position(1005.625, 50, 1983, 0, 90, 0));
  // Planes alternate sides and each stands half a row behind the one before: 1983 - 8.5 = 1974.5,
  // then 1983 - 17 = 1966 back on the first side.
  expect_at(red, "Red 2", Position(994.375, 50, 1974.5, 0, 90, 0));
  expect_at(red, "Red 3", Position(1005.625, 50, 1966, 0, 90, 0));
  // The odd plane widens the gap to 18; Blue rows are 25 long, offset 9.375.
  expect_at(blue, "Blue 1", Position(1009.375, 50, 1983 - 18 - 25, 0, 90, 0));
  // Half of Blue's row of 25 is 12.5, so "Blue 1" stands at z = 1940 and "Blue 2" at 1927.5, both
  // behind the last Red plane at 1966.
  expect_at(blue, "Blue 2", Position(990.625, 50, 1983 - 18 - 25 - 12.5, 0, 90, 0));
  // The check zone goes to the last escort plane, here "Red 3".
  expect_at(blue, "check_bomber_present", Position(1005.625, 50, 1966, 0, 90, 0));
  // The search starts at the timer's name, so it reads this timer's Time and not that of another
  // block. A runway start shortens it from 30 to 5.
  EXPECT_EQ(find_substr(blue, "Time = ", ";", blue.find("take_off_timer")), "5");
  EXPECT_EQ(count_occurrences(red + blue, "StartInAir = 1;"), 5u);
  EXPECT_EQ(count_occurrences(red + blue, "NoTaxiTakeoff = 1;"), 5u);
  EXPECT_EQ(h.console.str(), "The number of Red planes = 3\nThe number of Blue planes = 2\n");

  // An even escort keeps the gap of 8; no escort leaves the check zone where it was.
  Harness even;
  even.line_up(StartType::runway, 1, 2);
  expect_at(even.flights.lead, "Blue 1", Position(1009.375, 50, 1983 - 8 - 25, 0, 90, 0));
  Harness none;
  // Without an escort no Red row is taken off first, so Blue counts from the take-off point
  // itself: 2000 - 8 - 25 = 1967.
  none.line_up(StartType::runway, 1, 0);
  expect_at(none.flights.lead, "Blue 1", Position(1009.375, 50, 2000 - 8 - 25, 0, 90, 0));
  expect_at(none.flights.lead, "check_bomber_present", Position());
  EXPECT_EQ(find_substr(none.flights.lead, "Time = ", ";",
                        none.flights.lead.find("take_off_timer")),
            "5");
}

// On the ramp a flight forms one line from its point, spaced by its aircraft's parking spacing: 15
// for the escort and 25 for the lead. Heading 0 extends the line towards +z (4000 to 4015) and
// heading 180 towards -z (4000 to 3975).
TEST(LineUpFlights, RampRowsStartOnTheirPoints) {
  Harness h;
  h.line_up(StartType::ramp, 2, 2);
  const std::string& red = h.flights.escort;
  const std::string& blue = h.flights.lead;
  expect_at(red, "Red 1", RED_RAMP);
  expect_at(red, "Red 2", Position(3000, 60, 4015, 0, 0, 0));
  expect_at(blue, "Blue 1", BLUE_RAMP);
  expect_at(blue, "Blue 2", Position(3100, 60, 3975, 0, 180, 0));
  expect_at(blue, "check_bomber_present", Position(3000, 60, 4015, 0, 0, 0));
  // With an escort on the ramp the timer keeps its template value of 30; without one, as in the
  // second half of this test, it drops to 5.
  EXPECT_EQ(find_substr(blue, "Time = ", ";", blue.find("take_off_timer")), "30");
  EXPECT_EQ(count_occurrences(red + blue, "StartInAir = 2;"), 4u);
  EXPECT_EQ(h.console.str(), "");

  Harness none;
  none.line_up(StartType::ramp, 1, 0);
  expect_at(none.flights.lead, "check_bomber_present", Position());
  EXPECT_EQ(find_substr(none.flights.lead, "Time = ", ";",
                        none.flights.lead.find("take_off_timer")),
            "5");
}

// Call this before line_up for an air start. The leg from wp[1] to wp[2] is 5000 long (3000 by
// 4000), which gives round unit-vector parts, and the heading of 10 stored in wp[2] differs from
// the leg's own, so the tests show which of the two is used.
void with_route(Harness& h) {
  h.laid.route.wp[1] = Position(0, 1000, 0);
  h.laid.route.wp[2] = Position(3000, 1000, 4000, 1, 10, 2);
  h.laid.flight_plan = flight_plan_with_a_spare_icon();
  h.labels = icon_labels;
}

TEST(LineUpFlights, AirStartBehindTheApproachPointWithItsIcon) {
  Harness h;
  with_route(h);
  h.line_up(StartType::air, 2, 2);
  const std::string& red = h.flights.escort;
  const std::string& blue = h.flights.lead;
  // The leg runs along (0.6, 0, 0.8), heading 53.130 degrees.
  const double heading = std::atan2(4.0, 3.0) * 180.0 / std::acos(-1.0);
  // "Blue 1" stands 6000 behind wp[2] along the leg: 6000 * 0.6 = 3600 and 6000 * 0.8 = 4800.
  // "Blue 2" is 110 further back, at 6110. Height, rx and rz come from wp[2], the heading from the
  // leg.
  expect_at(blue, "Blue 1", Position(3000 - 3600, 1000, 4000 - 4800, 1, heading, 2));
  expect_at(blue, "Blue 2", Position(3000 - 3666, 1000, 4000 - 4888, 1, heading, 2));
  // The escort starts 800 behind "Blue 1", at 6800, and its second plane 100 further back, at
  // 6900.
  expect_at(red, "Red 1", Position(3000 - 4080, 1000, 4000 - 5440, 1, heading, 2));
  expect_at(red, "Red 2", Position(3000 - 4140, 1000, 4000 - 5520, 1, heading, 2));
  EXPECT_EQ(get_coords(blue, "Blue 2").rz, 2);
  EXPECT_EQ(find_substr(blue, "Random = ", ";", blue.find("Airspawn")), "100");
  EXPECT_EQ(find_substr(red, "Random = ", ";", red.find("Airspawn")), "100");
  EXPECT_EQ(count_occurrences(red + blue, "StartInAir = 0;"), 4u);

  // The icon marks the last lead plane with the flight plan's spare icon.
  ASSERT_TRUE(h.air_start_icon);
  const MCU_Icon& icon = *h.air_start_icon;
  EXPECT_EQ(icon.index, "52");
  EXPECT_EQ(icon.targets, std::vector<std::string>{"0"});
  EXPECT_EQ(icon.icon_id, 905);
  EXPECT_EQ(icon.coalitions, "[1]");
  // "Blue 2", the last lead plane, stands at x = 3000 - 3666 = -666 and z = 4000 - 4888 = -888.
  EXPECT_NEAR(icon.x, -666, 1e-9);
  EXPECT_NEAR(icon.z, -888, 1e-9);
  EXPECT_EQ(icon.lcname, "12");
  EXPECT_EQ(icon.lcdesc, "13");
  EXPECT_EQ(icon.ltype, 0);
  EXPECT_EQ(h.labels, "0:Mission\n10:WP 5\n11:Waypoint\n12:Air Start\n13:\n");

  // A climbing leg: only the horizontal part of its unit vector counts.
  Harness climb;
  with_route(climb);
  // The leg is now (3000, 12000, 4000) with length 13000, so the 6000 shrinks to about 1385 in x
  // and 1846 in z. The plane keeps the height of wp[2] instead of being lowered along the climb.
  climb.laid.route.wp[2] = Position(3000, 13000, 4000);
  climb.line_up(StartType::air, 1, 0);
  expect_at(climb.flights.lead, "Blue 1",
            Position(3000 - 6000.0 * 3 / 13, 13000, 4000 - 6000.0 * 4 / 13, 0, heading, 0));
}

TEST(LineUpFlights, AirStartIconWithoutBluePlanesAndWithoutAnIconLeft) {
  Harness h;
  with_route(h);
  h.line_up(StartType::air, 0, 2);
  ASSERT_TRUE(h.air_start_icon);
  // Where Blue 1 would have stood.
  EXPECT_NEAR(h.air_start_icon->x, -600, 1e-9);
  EXPECT_NEAR(h.air_start_icon->z, -800, 1e-9);

  // The ground starts take no icon, with or without one to spare; a flight plan without a
  // spare icon stops an air start.
  for (const StartType start : {StartType::runway, StartType::ramp}) {
    Harness ground;
    with_route(ground);
    ground.line_up(start, 1, 1);
    EXPECT_FALSE(ground.air_start_icon);
    EXPECT_EQ(ground.labels, icon_labels);
  }
  Harness used_up;
  with_route(used_up);
  // The icon is removed after with_route, which would otherwise put it back.
  used_up.laid.flight_plan.next_icon.reset();
  EXPECT_EQ(error_of([&] { used_up.line_up(StartType::air, 1, 1); }),
            "group \"Flight_Plan_allied\" has no MCU_Icon left for the \"Air Start\" icon");
}

TEST(LineUpFlights, AMissingTakeOffPointStopsTheRun) {
  Harness missing;
  missing.airfield.helpers = group("helpers_airfield_allied_02", "");
  EXPECT_EQ(error_of([&] { missing.line_up(StartType::runway, 2, 2); }),
            "point \"flight_takeoff\" not found in group \"helpers_airfield_allied_02\"");
}

}  // namespace
}  // namespace missiongen
