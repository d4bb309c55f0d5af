#pragma once

#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/side_plan.h"
#include "compose/templates.h"
#include "geometry/position.h"
#include "mission_text/mcu_icon.h"

namespace missiongen {

// The random values a route is laid with, in the order they are drawn.
struct RouteDraws {
  int out_side = 1;    // +1 or -1: the side of the home-to-target line the flight flies out on
  int distance_2 = 0;  // drawn part of the leg from wp_2 to wp_3, metres
  int distance_4 = 0;  // drawn part of the leg from wp_3 to wp_4, metres (strike routes only)
  int turn_1 = 0;      // degrees off the home-to-target line at wp_1
  int turn_2 = 0;      // at wp_2
  int turn_4 = 0;      // at wp_4 (strike routes only)
  int turn_5 = 0;      // at wp_5
};

// Patrol route draws: out_side, distance_2 (5000..8000), turn_1 (15..35), turn_2 (20..45),
// turn_5 (20..50).
[[nodiscard]] RouteDraws draw_patrol_route(RandomSource& random);

// Strike route draws: out_side, distance_2 (4000..6000), distance_4 (2000..6000), turn_1
// (15..35), turn_2 (35..50), turn_4 (15..35), turn_5 (20..60).
[[nodiscard]] RouteDraws draw_strike_route(RandomSource& random);

// Waypoints wp_0..wp_5 and target_distance, the straight distance from wp_0 to wp_3.
struct Route {
  std::array<Position, 6> wp;
  double target_distance = 0;
};

// A patrol route from `wp_0` that cycles between the patrol points `wp_3` and `wp_4`;
// wp_5 is laid off the line from home towards wp_4. REQUIRES: wp_3 and wp_4 differ
// from wp_0 (a zero-length leg stops the run).
[[nodiscard]] Route patrol_waypoints(const Position& wp_0, const Position& wp_3, const Position& wp_4,
                                     const RouteDraws& draws);

// A strike route from `wp_0` to the strike point `wp_3`: out on the side `out_side` picks,
// back on the other. wp_1 and wp_5 keep wp_0's angles, wp_2 and wp_4 those of wp_3.
[[nodiscard]] Route strike_waypoints(const Position& wp_0, const Position& wp_3, const RouteDraws& draws);

// What a new flight-plan icon borrows from an icon of the template group.
struct FlightPlanIcon {
  std::string index;
  std::string lcname;
  std::string lcdesc;
  std::string coalitions;
};

// The first `most` icon blocks of the flight-plan group `flight_plan` (as find_group
// returns it), in order: each the next "MCU_Icon" after the one before, the walk going on
// just inside the block it found. The walk stops early at a keyword without a block. A
// field an icon lacks reads as empty.
[[nodiscard]] std::vector<FlightPlanIcon> flight_plan_icons(std::string_view flight_plan, std::size_t most);

// The lead flight's flight plan: the route's icons, and the group's next icon, which an
// air start takes.
struct FlightPlan {
  std::string group_name;  // "Flight_Plan_<side>"
  std::vector<MCU_Icon> icons;
  std::optional<FlightPlanIcon> next_icon;
};

// A laid route, its flight plan, the lead flight with the route and its detection
// trigger written into it, and the labels with the flight plan's captions.
struct LaidRoute {
  SideRoute route;
  FlightPlan flight_plan;
  std::string lead_flight;
  std::string labels;
};

// Lays the lead flight's route outside the dogfight type: a patrol route for scenario 1, a
// strike route for scenarios 2 to 5 (4 is laid as Bombing). Writes wp_0..wp_5 (and for
// Bombing and Attack the strike settings) into `lead_flight`, makes the six route icons
// and rewrites their captions in `labels` (returned in the route). A Patrol side starts next to
// `other_main_location`, or without one at a drawn patrol point that becomes its own main
// location. A strike route aims at the "primary_objective" of the main objective. Then
// the detection trigger goes on the route (set_detection_trigger). Template faults
// (patrol points, "Flight_Plan_<side>", its icons, "wp_0", strike fields) stop the run.
[[nodiscard]] LaidRoute lay_route(RandomSource& random, const Templates& templates, const SideSettings& side,
                                  const PlacedObjectives& objectives, const AttackProfile& attack,
                                  const std::optional<Position>& other_main_location, std::string lead_flight,
                                  std::string labels);

// The text forms of `plan_icons`, joined and chained into a ring (the sixth points back at
// the first; a seventh, the air start icon, prints "Writing icons" and keeps its target),
// whether or not the lead flight is still flown.
[[nodiscard]] std::string write_flight_plan(std::ostream& console, const std::vector<MCU_Icon>& plan_icons);

// Puts the lead flight's "FlightDetected" trigger on the route (wp[3] for an air start,
// else wp[2] or wp[3]) with a radius of 5 to 50 percent of the route's target distance in
// every later "Zone = ". A flight without the trigger stays as it is; the draws are made
// all the same.
[[nodiscard]] std::string set_detection_trigger(RandomSource& random, const SideSettings& side,
                                                const SideRoute& route, std::string lead_flight);

}  // namespace missiongen
