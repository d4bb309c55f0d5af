#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <ostream>
#include <string_view>

#include "base/random_source.h"
#include "compose/side_plan.h"
#include "compose/templates.h"
#include "geometry/position.h"

namespace missiongen {

// The random values a route is laid with, in the order they are drawn.
struct RouteDraws {
  int d = 1;           // +1 or -1: the side of the home-to-target line the flight flies out on
  int distance_2 = 0;  // drawn part of the leg from wp_2 to wp_3, metres
  int distance_4 = 0;  // drawn part of the leg from wp_3 to wp_4, metres (strike routes only)
  int turn_1 = 0;      // degrees off the home-to-target line at wp_1
  int turn_2 = 0;      // at wp_2
  int turn_4 = 0;      // at wp_4 (strike routes only)
  int turn_5 = 0;      // at wp_5
};

// Patrol route draws: d, distance_2 (5000..8000), turn_1 (15..35), turn_2 (20..45),
// turn_5 (20..50).
[[nodiscard]] RouteDraws draw_patrol_route(RandomSource& random);

// Strike route draws: d, distance_2 (4000..6000), distance_4 (2000..6000), turn_1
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

// A strike route from `wp_0` to the strike point `wp_3`: out on the side d picks, back on
// the other. wp_1 and wp_5 keep wp_0's angles, wp_2 and wp_4 those of wp_3.
[[nodiscard]] Route strike_waypoints(const Position& wp_0, const Position& wp_3, const RouteDraws& draws);

// What a new flight-plan icon borrows from an icon of the template group.
struct FlightPlanIcon {
  std::string index;
  std::string lcname;
  std::string lcdesc;
  std::string coalitions;
};

// The icon block at the next "MCU_Icon" at or after `search` in the flight-plan group
// `flight_plan` (as find_group returns it); `search` moves to that occurrence plus 10, so
// the route's icons and the air start's are taken in one walk. A field the icon lacks
// reads as empty. Running out of icons stops the run with "group <group_name> has " +
// `shortage`.
[[nodiscard]] FlightPlanIcon next_flight_plan_icon(std::string_view flight_plan, std::size_t& search,
                                                   std::string_view group_name, std::string_view shortage);

// Lays Blue Flight's route outside the dogfight type: a patrol route for scenario 1, a
// strike route for scenarios 2 to 5 (4 is laid as Bombing). Writes wp_0..wp_5 (and for
// Bombing and Attack the strike settings) into texts.mission_blue_flight, appends the six
// route icons to texts.icons, rewrites their captions in `labels` and sets plan.wp,
// plan.target_distance and texts.icon_search (an offset into the group as find_group
// returns it, where an air start takes its icon with next_flight_plan_icon). A Patrol side
// whose `other` has no main location yet sets plan.main_location. A strike route aims at
// the "primary_objective" of the main objective, texts.mission_objective[0]. Template
// faults (patrol points, "Flight_Plan_<side>", its icons, "wp_0", strike fields) stop the
// run.
void lay_route(RandomSource& random, const Templates& templates, const SidePlan& other, SidePlan& plan,
               SideTexts& texts, std::string& labels);

// Appends the text forms of texts.icons to `icons`, chained into a ring (the sixth points
// back at the first; a seventh, the air start icon, prints "Writing icons" and keeps its
// target), whether or not Blue Flight is still flown. texts.icons itself is left as it is.
void write_flight_plan(std::ostream& console, const SideTexts& texts, std::string& icons);

// Puts Blue Flight's "FlightDetected" trigger on the route (plan.wp[3] for an air start,
// else wp[2] or wp[3]) with a radius of 5 to 50 percent of plan.target_distance in every
// later "Zone = ". The draws are made even when Blue Flight was dropped; the text then
// stays as it is.
void set_detection_trigger(RandomSource& random, const SidePlan& plan, SideTexts& texts);

}  // namespace missiongen
