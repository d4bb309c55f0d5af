/*
 * Lays the lead flight's route of six waypoints, writes it into the flight's template text and
 * builds the icons that show it. lay_route picks the patrol or strike path by scenario; that path
 * fixes the far points, reads home from the flight text, draws the random turns and distances,
 * computes the remaining waypoints and passes them to write_route. The flight text and the labels
 * travel by value through these steps and come back edited in LaidRoute. The detection trigger
 * goes in last because it depends on the finished route. Chaining the icons and turning them into
 * text is a separate, later step.
 */
#include "compose/routes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/route_vectors.h"
#include "compose/template_edits.h"
#include "data/objectives.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view icon_keyword = "MCU_Icon";
// The walk resumes this far past an icon's keyword, which is inside its block.
constexpr std::size_t icon_step = 10;
// Replaces whatever height the template gives wp_0. wp_1 is wp_0 plus a purely horizontal offset,
// so it flies at this height too.
constexpr double home_altitude = 800;
// Compared with the strike point's full height, after the objective's own height has been added,
// so it is not a clearance above the objective: an objective at 120 with an attack altitude of
// 1000 gives 1120, which is raised to 1500.
constexpr double bombing_floor = 1500;


// The lead flight's home waypoint, always at the fixed home altitude.
Position home_waypoint(const SideSettings& side, std::string_view lead_flight) {
  if (lead_flight.find("wp_0") == not_found) {
    throw GenerationError("waypoint \"wp_0\" not found in " + lead_flight_label(side.name()));
  }
  Position wp_0 = get_coords(lead_flight, "wp_0");
  wp_0.y = home_altitude;
  return wp_0;
}

// A patrol point as a waypoint: its place read after the first occurrence of its name,
// raised by `altitude`, with angles 0.
Position patrol_waypoint(std::string_view helpers, const std::string& name, double altitude) {
  const auto at = helpers.find(name);
  if (at == not_found) throw GenerationError("patrol point " + quoted(name) + " not found in " + group_label(helpers));
  // Each search starts at the point's name, so coordinates that stand before it in the text belong
  // to other points and are passed over. The three fields must therefore follow the name.
  const auto read = [&](std::string_view key) {
    return parse_double(find_substr(helpers, key, ";", at),
                        std::string(key.substr(0, 4)) + " of patrol point " + quoted(name));
  };
  const double x = read("XPos = ");
  const double y = read("YPos = ");
  const double z = read("ZPos = ");
  return {x, y + altitude, z};
}

// How the lead flight attacks at its target waypoint; the template's fields say 0, 0, 0, 0, 500.
struct StrikeSettings {
  int timer = 400;  // seconds the attack lasts
  bool air = false;
  bool ground = true;
  bool ground_targets = false;
  int area = 500;  // metres
};

// Each field is found by an anchor name and its template value together, so a template that
// already holds another value counts as a fault and is not edited. An attack on a moving ground
// target, for example, writes a time of 700, only the ground targets switch set, and an area of
// 5000.
std::string write_strike_settings(const SideSettings& side, const StrikeSettings& settings, std::string lead) {
  const std::string where = lead_flight_label(side.name());
  lead = replace_field_after(lead, "attack_timer", "Time = 0", field_text("Time", settings.timer), where);
  lead = replace_field_after(lead, "wp_3", "AttackAir = 0", field_text("AttackAir", settings.air), where);
  lead = replace_field_after(lead, "wp_3", "AttackGround = 0", field_text("AttackGround", settings.ground), where);
  lead = replace_field_after(lead, "wp_3", "AttackGTargets = 0", field_text("AttackGTargets", settings.ground_targets),
                             where);
  return replace_field_after(lead, "wp_3", "AttackArea = 500", field_text("AttackArea", settings.area), where);
}

struct IconLabel {
  std::string name;
  std::string_view description;
  int icon_id;
};

IconLabel patrol_icon_label(int waypoint) {
  if (waypoint == 0) return {"Start", "Take-off and land here", 904};
  if (waypoint == 3 || waypoint == 4) return {"Patrol", "Cycle between the waypoints", 201};
  return {"WP " + std::to_string(waypoint), "Waypoint", 901};
}

// Waypoint 4 is an ordinary waypoint here, unlike on a patrol, because a strike has only one
// target. The target's own caption has an empty description.
IconLabel strike_icon_label(int waypoint) {
  if (waypoint == 0) return {"Airfield", "Landing site", 904};
  if (waypoint == 3) return {"Primary", "", 0};
  return {"WP " + std::to_string(waypoint), "Waypoint", 901};
}

// What laying a route reads besides its own draws.
struct RouteInputs {
  RandomSource& random;
  const Templates& templates;
  const SideSettings& side;
};

// Writes the waypoints into the lead flight and builds one flight-plan icon per waypoint;
// the group's next icon is kept for an air start.
LaidRoute write_route(const RouteInputs& inputs, const Route& route, bool patrol, const Position& objective_centre,
                      std::string lead_flight, std::string labels) {
  LaidRoute laid;
  laid.flight_plan.group_name = "Flight_Plan_" + inputs.side.name();
  const std::string flight_plan = inputs.templates.group(laid.flight_plan.group_name, "the joined template");
  // One icon more than the waypoints is asked for. Seven blocks fill the route and leave one over;
  // six still complete the route, with next_icon left empty; five or fewer make the loop below
  // throw at the first waypoint without an icon.
  std::vector<FlightPlanIcon> icons = flight_plan_icons(flight_plan, route.wp.size() + 1);
  for (std::size_t i = 0; i < route.wp.size(); ++i) {
    const Position& wp = route.wp[i];
    lead_flight = set_coords(lead_flight, wp, "wp_" + std::to_string(i));

    if (i >= icons.size()) {
      throw GenerationError("group " + quoted(laid.flight_plan.group_name) +
                            " has too few \"MCU_Icon\" blocks for the flight plan");
    }
    const FlightPlanIcon& icon = icons[i];
    const int number = static_cast<int>(i);
    const IconLabel label = patrol ? patrol_icon_label(number) : strike_icon_label(number);
    labels = rewrite_label(labels, icon.lcname, label.name);
    labels = rewrite_label(labels, icon.lcdesc, label.description);
    // The target's icon marks the objective's site, not the point the flight aims at.
    const bool primary = !patrol && i == 3;
    const Position& at = primary ? objective_centre : wp;
    // The links between icons are not set here: each needs the index of its neighbour, so
    // write_flight_plan sets them once the whole list exists.
    laid.flight_plan.icons.push_back(MCU_Icon{.index = icon.index,
                                              .targets = {"0"},
                                              .icon_id = label.icon_id,
                                              .coalitions = icon.coalitions,
                                              .x = at.x,
                                              .z = at.z,
                                              .lcname = icon.lcname,
                                              .lcdesc = icon.lcdesc});
  }
  // The walk returns at most one icon beyond the waypoints, so when there are more icons than
  // waypoints the last one is exactly the icon after the route.
  if (icons.size() > route.wp.size()) laid.flight_plan.next_icon = icons.back();
  laid.route.wp = route.wp;
  laid.route.target_distance = route.target_distance;
  laid.lead_flight = std::move(lead_flight);
  laid.labels = std::move(labels);
  return laid;
}

// Picks two different patrol points as wp_3 and wp_4. When the other side's main location is
// known, the first is the point nearest to it and the second is drawn from the rest. Otherwise
// both are drawn, and the first is also returned as patrol_start, which stays empty in the other
// case.
LaidRoute lay_patrol_route(const RouteInputs& inputs, double altitude,
                           const std::optional<Position>& other_main_location, std::string lead_flight,
                           std::string labels) {
  const std::string_view helpers = inputs.templates.helpers();
  const std::string prefix = "patrol_" + inputs.side.name() + "_";
  // The number of occurrences also serves as the highest point number, so the template must number
  // its points from 1 without gaps and use the prefix once for each point.
  const auto points = static_cast<int>(count_occurrences(helpers, prefix));
  if (points < 2) {
    throw GenerationError(group_label(helpers) + " holds " + std::to_string(points) + " patrol points " +
                          quoted(prefix + "<n>") + "; a patrol needs two");
  }
  const std::string patrols = require_group(helpers, "helpers_patrols", group_label(helpers));
  const auto name = [&prefix](int number) { return prefix + std::to_string(number); };

  int first = 1;
  int second = 2;
  std::optional<Position> patrol_start;
  if (other_main_location) {
    // Start next to the other side's main location; ties go to the lowest number.
    double nearest = std::numeric_limits<double>::infinity();
    for (int number = 1; number <= points; ++number) {
      const double distance = (get_coords(patrols, name(number)) - *other_main_location).mag();
      if (distance < nearest) {
        nearest = distance;
        first = number;
      }
    }
    // Leaving out the nearest point keeps the two ends of the patrol apart. With four points and
    // number 2 nearest, the draw is made from 1, 3 and 4.
    std::vector<int> rest;
    for (int number = 1; number <= points; ++number) {
      if (number != first) rest.push_back(number);
    }
    second = inputs.random.choice(rest, "patrol points");
  } else {
    const auto drawn = inputs.random.sample(1, points, 2, "patrol points");
    first = drawn[0];
    second = drawn[1];
    // Read without the patrol altitude: this is the place of the point itself, while wp_3 below is
    // the same point raised to flying height.
    patrol_start = get_coords(patrols, name(first));
  }

  const Position wp_3 = patrol_waypoint(helpers, name(first), altitude);
  const Position wp_4 = patrol_waypoint(helpers, name(second), altitude);
  const Position wp_0 = home_waypoint(inputs.side, lead_flight);
  const RouteDraws draws = draw_patrol_route(inputs.random);
  // The default Position fills the objective centre, which write_route uses for the target icon of
  // a strike route and ignores on a patrol.
  LaidRoute laid = write_route(inputs, patrol_waypoints(wp_0, wp_3, wp_4, draws), true, Position(),
                               std::move(lead_flight), std::move(labels));
  laid.route.patrol_start = patrol_start;
  return laid;
}

LaidRoute lay_strike_route(const RouteInputs& inputs, const PlacedObjectives& objectives, double altitude,
                           std::string lead_flight, std::string labels) {
  const SideSettings& side = inputs.side;
  // The dogfight bombing has no route of its own outside the dogfight type: it flies as
  // Bombing.
  const Scenario rules = side.scenario() == Scenario::dogfight_bombing ? Scenario::bombing : side.scenario();
  // A side without a placed objective has no strike point: it stops the run like an
  // objective without one.
  const std::string_view objective =
      objectives.groups.empty() ? std::string_view() : std::string_view(objectives.groups[0]);
  if (objective.find("primary_objective") == not_found) {
    throw GenerationError("point \"primary_objective\" not found in the main objective of " + side.name());
  }
  Position strike_point = get_coords(objective, "primary_objective");
  // The altitude is counted from the objective's own height, so the flight keeps its distance
  // above a target on high ground.
  strike_point.y += altitude;

  StrikeSettings settings;
  const TargetTraits traits = objectives.types.empty() ? a_place : objectives.types[0].traits();
  // The airborne test comes before the scenario tests, so an airborne target is attacked in the
  // air under Bombing and Attack alike, and the bombing floor is not applied to it.
  if (traits.airborne) {
    settings.timer = 600;
    settings.air = true;
    settings.ground = false;
    settings.ground_targets = false;
  } else if (rules == Scenario::bombing) {
    strike_point.y = std::max(strike_point.y, bombing_floor);
  } else if (rules == Scenario::attack) {
    settings.timer = 700;
    settings.ground = false;
    settings.ground_targets = true;
    if (traits.moving) settings.area = 5000;
  }
  // Transports fly the same way but keep the template's strike fields.
  if (rules == Scenario::bombing || rules == Scenario::attack) {
    lead_flight = write_strike_settings(side, settings, std::move(lead_flight));
  }

  const Position wp_0 = home_waypoint(side, lead_flight);
  const RouteDraws draws = draw_strike_route(inputs.random);
  return write_route(inputs, strike_waypoints(wp_0, strike_point, draws), false, objectives.objective_centre,
                     std::move(lead_flight), std::move(labels));
}

}  // namespace

// The draws share one random sequence, so reordering these lines would give other routes from the
// same sequence. distance_4 and turn_4 keep their 0 because patrol_waypoints does not read them.
RouteDraws draw_patrol_route(RandomSource& random) {
  RouteDraws draws;
  draws.out_side = random.choice(std::vector<int>{1, -1});
  draws.distance_2 = random.between(5000, 8000);
  draws.turn_1 = random.between(15, 35);
  draws.turn_2 = random.between(20, 45);
  draws.turn_5 = random.between(20, 50);
  return draws;
}

RouteDraws draw_strike_route(RandomSource& random) {
  RouteDraws draws;
  draws.out_side = random.choice(std::vector<int>{1, -1});
  draws.distance_2 = random.between(4000, 6000);
  draws.distance_4 = random.between(2000, 6000);
  draws.turn_1 = random.between(15, 35);
  draws.turn_2 = random.between(35, 50);
  draws.turn_4 = random.between(15, 35);
  draws.turn_5 = random.between(20, 60);
  return draws;
}

Route patrol_waypoints(const Position& wp_0, const Position& wp_3, const Position& wp_4, const RouteDraws& draws) {
  const Position to_first = wp_3 - wp_0;
  const double first_distance = to_first.mag();
  const Position towards_first = to_first.norm();
  const Position to_second = wp_4 - wp_0;
  const double second_distance = to_second.mag();
  const Position towards_second = to_second.norm();
  const double out_side = draws.out_side;
  // The approach grows with the length of the trip: a drawn 6000 and a first patrol point 40000
  // away put wp_2 about 10000 short of wp_3.
  const double approach = draws.distance_2 + 0.1 * first_distance;

  Route route;
  route.target_distance = first_distance;
  route.wp[0] = wp_0;
  route.wp[1] = wp_0 + stretched(turned(flat(towards_first), out_side * draws.turn_1), 3000 + 0.08 * first_distance);
  // Subtracting a turned vector puts the result on the opposite side of the line, so the turn
  // takes the opposite sign to that of wp_1. Both waypoints thus lie on the same side, and the
  // flight does not cross the line on its way out.
  route.wp[2] = wp_3 - stretched(turned(flat(towards_first), -out_side * draws.turn_2), approach);
  route.wp[3] = wp_3;
  route.wp[4] = wp_4;
  // The way home leaves the line towards the second patrol point, halfway down.
  const Position home_leg(towards_second.x, (wp_3.y - wp_0.y) / 2, towards_second.z);
  // Only the horizontal part is stretched, so the leg's height is added as it is. With home at 800
  // and wp_3 at 3000 the leg holds 1100, and wp_5 lies at 1900.
  route.wp[5] = wp_0 + stretched(turned(home_leg, -out_side * draws.turn_5), 3000 + 0.1 * second_distance);
  return route;
}

Route strike_waypoints(const Position& wp_0, const Position& wp_3, const RouteDraws& draws) {
  const Position to_target = wp_3 - wp_0;
  const double distance = to_target.mag();
  const Position towards = to_target.norm();
  const double out_side = draws.out_side;
  const double approach = draws.distance_2 + 0.1 * distance;
  // For a target 50000 away, a drawn 4000 gives a departure of 16500, so the flight is well clear
  // of the target before it turns for home.
  const double departure = draws.distance_4 + 0.25 * distance;

  Route route;
  route.target_distance = distance;
  route.wp[0] = wp_0;
  route.wp[1] = wp_0 + stretched(turned(flat(towards), out_side * draws.turn_1), 3000 + 0.1 * distance);
  route.wp[2] = wp_3 - stretched(turned(flat(towards), -out_side * draws.turn_2), approach);
  route.wp[3] = wp_3;
  // Subtracting points this leg back towards home, and the sign, opposite to that used for wp_2,
  // moves it across the line. The flight therefore leaves on the other side from its approach, and
  // wp_5 below stays on that side.
  route.wp[4] = wp_3 - stretched(turned(flat(towards), out_side * draws.turn_4), departure);
  const Position home_leg(towards.x, (wp_3.y - wp_0.y) / 2, towards.z);
  route.wp[5] = wp_0 + stretched(turned(home_leg, -out_side * draws.turn_5), 3000 + 0.06 * distance);
  return route;
}

std::vector<FlightPlanIcon> flight_plan_icons(std::string_view flight_plan, std::size_t most) {
  std::vector<FlightPlanIcon> icons;
  std::size_t search = 0;
  while (icons.size() < most) {
    const auto at = search > flight_plan.size() ? not_found : flight_plan.find(icon_keyword, search);
    const auto block = at == not_found ? std::nullopt : find_block(flight_plan, icon_keyword, at);
    if (!block) break;
    // The keyword has eight letters, so the next search cannot find the same one again.
    search = at + icon_step;
    // A field the icon lacks reads as empty, like every field read from a template.
    const auto field = [&](std::string_view key) { return find_substr(*block, key, ";"); };
    icons.push_back({field("Index = "), field("LCName = "), field("LCDesc = "), field("Coalitions = ")});
  }
  return icons;
}

LaidRoute lay_route(RandomSource& random, const Templates& templates, const SideSettings& side,
                    const PlacedObjectives& objectives, const AttackProfile& attack,
                    const std::optional<Position>& other_main_location, std::string lead_flight, std::string labels) {
  const RouteInputs inputs{random, templates, side};
  LaidRoute laid;
  switch (side.scenario()) {
    case Scenario::patrol:
      laid = lay_patrol_route(inputs, attack.altitude, other_main_location, std::move(lead_flight), std::move(labels));
      break;
    case Scenario::bombing:
    case Scenario::attack:
    case Scenario::dogfight_bombing:
    case Scenario::transport:
      laid = lay_strike_route(inputs, objectives, attack.altitude, std::move(lead_flight), std::move(labels));
      break;
    case Scenario::random:
      // A scenario that is still random must be settled before a route is laid; stopping here
      // keeps an empty route from reaching the detection trigger.
      throw GenerationError("no route for scenario " + std::to_string(scenario_number(side.scenario())) + " of " +
                            side.name());
  }
  laid.lead_flight = set_detection_trigger(random, side, laid.route, std::move(laid.lead_flight));
  return laid;
}

std::string write_flight_plan(std::ostream& console, const std::vector<MCU_Icon>& plan_icons) {
  std::string icons;
  icons.reserve(plan_icons.size() * 400);
  for (std::size_t i = 0; i < plan_icons.size(); ++i) {
    // Only the written copy is chained; the side's icons stay as they were laid.
    MCU_Icon icon = plan_icons[i];
    // The sixth icon is tested before the general rule, because with a seventh in the list that
    // rule would link it to the air start icon and break the ring. The first five each point at
    // the next, and the sixth closes the ring.
    if (i == 5) {
      icon.targets = {plan_icons[0].index};
    } else if (i == 6) {
      // The air start icon stands apart from the ring.
      console << "Writing icons\n";
    } else if (i + 1 < plan_icons.size()) {
      icon.targets = {plan_icons[i + 1].index};
    }
    icons += icon.text_form();
  }
  return icons;
}

std::string set_detection_trigger(RandomSource& random, const SideSettings& side, const SideRoute& route,
                                  std::string lead_flight) {
  // An air start makes no draw here, while any other start draws once, so the start type shifts
  // the random values that follow.
  const Position intercept = side.plane_start() == StartType::air
                                 ? route.wp[3]
                                 : random.choice(std::vector<Position>{route.wp[2], route.wp[3]});
  lead_flight = set_coords(lead_flight, intercept, "FlightDetected");
  const int percent = random.between(5, 50);
  // The fraction is dropped, not rounded: 17 percent of 40550 is 6893.5 and becomes 6893.
  const auto radius =
      truncate_to_integer(percent * route.target_distance / 100, "detection radius of \"FlightDetected\"");
  // Tested only after the draws, so a flight with no trigger uses up as many random values as one
  // with it. The replacement starts at the trigger's name, which leaves earlier zones untouched.
  const auto trigger = lead_flight.find("FlightDetected");
  if (trigger == not_found) return lead_flight;
  return replace_substr(lead_flight, "Zone = ", ";", std::to_string(radius), trigger, false);
}

}  // namespace missiongen
