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
constexpr double home_altitude = 800;
constexpr double bombing_floor = 1500;

std::string blue_flight_name(const SidePlan& plan) { return "Blue Flight of " + plan.name(); }

// Blue Flight's home waypoint, always at the fixed home altitude.
Position home_waypoint(const SidePlan& plan, std::string_view blue_flight) {
  if (blue_flight.find("wp_0") == not_found) {
    throw GenerationError("waypoint \"wp_0\" not found in " + blue_flight_name(plan));
  }
  Position wp_0 = get_coords(blue_flight, "wp_0");
  wp_0.y = home_altitude;
  return wp_0;
}

// A patrol point as a waypoint: its place read after the first occurrence of its name,
// raised by `altitude`, with angles 0.
Position patrol_waypoint(std::string_view helpers, const std::string& name, double altitude) {
  const auto at = helpers.find(name);
  if (at == not_found) throw GenerationError("patrol point " + quoted(name) + " not found in " + group_label(helpers));
  const auto read = [&](std::string_view key) {
    return parse_double(find_substr(helpers, key, ";", at),
                        std::string(key.substr(0, 4)) + " of patrol point " + quoted(name));
  };
  const double x = read("XPos = ");
  const double y = read("YPos = ");
  const double z = read("ZPos = ");
  return {x, y + altitude, z};
}

struct StrikeSettings {
  std::string timer = "Time = 400";
  std::string air = "AttackAir = 0";
  std::string ground = "AttackGround = 1";
  std::string ground_targets = "AttackGTargets = 0";
  std::string area = "AttackArea = 500";
};

void write_strike_settings(const SidePlan& plan, const StrikeSettings& settings, std::string& blue) {
  const std::string where = blue_flight_name(plan);
  blue = replace_field_after(blue, "attack_timer", "Time = 0", settings.timer, where);
  blue = replace_field_after(blue, "wp_3", "AttackAir = 0", settings.air, where);
  blue = replace_field_after(blue, "wp_3", "AttackGround = 0", settings.ground, where);
  blue = replace_field_after(blue, "wp_3", "AttackGTargets = 0", settings.ground_targets, where);
  blue = replace_field_after(blue, "wp_3", "AttackArea = 500", settings.area, where);
}

struct IconLabel {
  std::string name;
  std::string_view description;
  int icon_id;
};

IconLabel patrol_icon_label(int i) {
  if (i == 0) return {"Start", "Take-off and land here", 904};
  if (i == 3 || i == 4) return {"Patrol", "Cycle between the waypoints", 201};
  return {"WP " + std::to_string(i), "Waypoint", 901};
}

IconLabel strike_icon_label(int i) {
  if (i == 0) return {"Airfield", "Landing site", 904};
  if (i == 3) return {"Primary", "", 0};
  return {"WP " + std::to_string(i), "Waypoint", 901};
}

// Writes the waypoints into Blue Flight and builds one flight-plan icon per waypoint.
void write_route(const Templates& templates, const Route& route, bool patrol, SidePlan& plan, SideTexts& texts,
                 std::string& labels) {
  const std::string group_name = "Flight_Plan_" + plan.name();
  const std::string flight_plan = templates.group(group_name, "the joined template");
  std::size_t search = 0;
  for (int i = 0; i < 6; ++i) {
    const Position& wp = route.wp[static_cast<std::size_t>(i)];
    texts.mission_blue_flight = set_coords(texts.mission_blue_flight, wp, "wp_" + std::to_string(i));

    const FlightPlanIcon icon =
        next_flight_plan_icon(flight_plan, search, group_name, "too few \"MCU_Icon\" blocks for the flight plan");
    const IconLabel label = patrol ? patrol_icon_label(i) : strike_icon_label(i);
    labels = rewrite_label(labels, icon.lcname, label.name);
    labels = rewrite_label(labels, icon.lcdesc, label.description);
    // The target's icon marks the objective's site, not the point the flight aims at.
    const bool primary = !patrol && i == 3;
    const Position& at = primary ? plan.pos_group : wp;
    texts.icons.emplace_back(icon.index, std::vector<std::string>{"0"}, label.icon_id, icon.coalitions, at.x, at.z,
                             icon.lcname, icon.lcdesc);
  }
  plan.wp = route.wp;
  plan.target_distance = route.target_distance;
  texts.icon_search = search;
}

void lay_patrol_route(RandomSource& random, const Templates& templates, const SidePlan& other, SidePlan& plan,
                      SideTexts& texts, std::string& labels) {
  const std::string_view helpers = templates.helpers();
  const std::string prefix = "patrol_" + plan.name() + "_";
  const auto np = static_cast<int>(count_occurrences(helpers, prefix));
  if (np < 2) {
    throw GenerationError(group_label(helpers) + " holds " + std::to_string(np) + " patrol points " + quoted(prefix + "<n>") +
                          "; a patrol needs two");
  }
  const std::string patrols = require_group(helpers, "helpers_patrols", group_label(helpers));
  const auto name = [&prefix](int n) { return prefix + std::to_string(n); };

  int first = 1;
  int second = 2;
  if (other.main_location) {
    // Start next to the other side's main location; ties go to the lowest number.
    double nearest = std::numeric_limits<double>::infinity();
    for (int n = 1; n <= np; ++n) {
      const double distance = (get_coords(patrols, name(n)) - *other.main_location).mag();
      if (distance < nearest) {
        nearest = distance;
        first = n;
      }
    }
    std::vector<int> rest;
    for (int n = 1; n <= np; ++n) {
      if (n != first) rest.push_back(n);
    }
    second = random.choice(rest, "patrol points");
  } else {
    const auto drawn = random.sample(1, np, 2, "patrol points");
    first = drawn[0];
    second = drawn[1];
    plan.main_location = get_coords(patrols, name(first));
  }

  const double altitude = plan.target_altitude;
  const Position wp_3 = patrol_waypoint(helpers, name(first), altitude);
  const Position wp_4 = patrol_waypoint(helpers, name(second), altitude);
  const Position wp_0 = home_waypoint(plan, texts.mission_blue_flight);
  const RouteDraws draws = draw_patrol_route(random);
  write_route(templates, patrol_waypoints(wp_0, wp_3, wp_4, draws), true, plan, texts, labels);
}

void lay_strike_route(RandomSource& random, const Templates& templates, SidePlan& plan, SideTexts& texts,
                      std::string& labels) {
  // The dogfight bombing has no route of its own outside the dogfight type: it flies as
  // Bombing.
  const Scenario rules = plan.scenario == Scenario::dogfight_bombing ? Scenario::bombing : plan.scenario;
  // A side without a placed objective has no strike point: it stops the run like an
  // objective without one.
  const std::string_view objective =
      texts.mission_objective.empty() ? std::string_view() : std::string_view(texts.mission_objective[0]);
  if (objective.find("primary_objective") == not_found) {
    throw GenerationError("point \"primary_objective\" not found in the main objective of " + plan.name());
  }
  Position wp_3 = get_coords(objective, "primary_objective");
  wp_3.y += plan.target_altitude;

  StrikeSettings settings;
  const std::string target_type = plan.objective_types.empty() ? std::string() : plan.objective_types[0];
  const TargetTraits traits = target_traits(target_type);
  if (traits.airborne) {
    settings.timer = "Time = 600";
    settings.air = "AttackAir = 1";
    settings.ground = "AttackGround = 0";
    settings.ground_targets = "AttackGTargets = 0";
  } else if (rules == Scenario::bombing) {
    wp_3.y = std::max(wp_3.y, bombing_floor);
  } else if (rules == Scenario::attack) {
    settings.timer = "Time = 700";
    settings.ground = "AttackGround = 0";
    settings.ground_targets = "AttackGTargets = 1";
    if (traits.moving) settings.area = "AttackArea = 5000";
  }
  // Transports fly the same way but keep the template's strike fields.
  if (rules == Scenario::bombing || rules == Scenario::attack) {
    write_strike_settings(plan, settings, texts.mission_blue_flight);
  }

  const Position wp_0 = home_waypoint(plan, texts.mission_blue_flight);
  const RouteDraws draws = draw_strike_route(random);
  write_route(templates, strike_waypoints(wp_0, wp_3, draws), false, plan, texts, labels);
}

}  // namespace

RouteDraws draw_patrol_route(RandomSource& random) {
  RouteDraws draws;
  draws.d = random.choice(std::vector<int>{1, -1});
  draws.distance_2 = random.between(5000, 8000);
  draws.turn_1 = random.between(15, 35);
  draws.turn_2 = random.between(20, 45);
  draws.turn_5 = random.between(20, 50);
  return draws;
}

RouteDraws draw_strike_route(RandomSource& random) {
  RouteDraws draws;
  draws.d = random.choice(std::vector<int>{1, -1});
  draws.distance_2 = random.between(4000, 6000);
  draws.distance_4 = random.between(2000, 6000);
  draws.turn_1 = random.between(15, 35);
  draws.turn_2 = random.between(35, 50);
  draws.turn_4 = random.between(15, 35);
  draws.turn_5 = random.between(20, 60);
  return draws;
}

Route patrol_waypoints(const Position& wp_0, const Position& wp_3, const Position& wp_4, const RouteDraws& draws) {
  const Position to_3 = wp_3 - wp_0;
  const double m = to_3.mag();
  const Position v = to_3.norm();
  const Position to_4 = wp_4 - wp_0;
  const double m2 = to_4.mag();
  const Position v2 = to_4.norm();
  const double d = draws.d;
  const double d_2 = draws.distance_2 + 0.1 * m;

  Route route;
  route.target_distance = m;
  route.wp[0] = wp_0;
  route.wp[1] = wp_0 + stretched(turned(flat(v), d * draws.turn_1), 3000 + 0.08 * m);
  route.wp[2] = wp_3 - stretched(turned(flat(v), -d * draws.turn_2), d_2);
  route.wp[3] = wp_3;
  route.wp[4] = wp_4;
  // The way home leaves the line towards the second patrol point, halfway down.
  route.wp[5] =
      wp_0 + stretched(turned(Position(v2.x, (wp_3.y - wp_0.y) / 2, v2.z), -d * draws.turn_5), 3000 + 0.1 * m2);
  return route;
}

Route strike_waypoints(const Position& wp_0, const Position& wp_3, const RouteDraws& draws) {
  const Position to_3 = wp_3 - wp_0;
  const double m = to_3.mag();
  const Position v = to_3.norm();
  const double d = draws.d;
  const double d_2 = draws.distance_2 + 0.1 * m;
  const double d_4 = draws.distance_4 + 0.25 * m;

  Route route;
  route.target_distance = m;
  route.wp[0] = wp_0;
  route.wp[1] = wp_0 + stretched(turned(flat(v), d * draws.turn_1), 3000 + 0.1 * m);
  route.wp[2] = wp_3 - stretched(turned(flat(v), -d * draws.turn_2), d_2);
  route.wp[3] = wp_3;
  route.wp[4] = wp_3 - stretched(turned(flat(v), d * draws.turn_4), d_4);
  route.wp[5] = wp_0 + stretched(turned(Position(v.x, (wp_3.y - wp_0.y) / 2, v.z), -d * draws.turn_5), 3000 + 0.06 * m);
  return route;
}

FlightPlanIcon next_flight_plan_icon(std::string_view flight_plan, std::size_t& search, std::string_view group_name,
                                     std::string_view shortage) {
  const auto at = search > flight_plan.size() ? not_found : flight_plan.find(icon_keyword, search);
  const auto block = at == not_found ? std::nullopt : find_block(flight_plan, icon_keyword, at);
  if (!block) throw GenerationError("group " + quoted(group_name) + " has " + std::string(shortage));
  search = at + icon_step;
  // A field the icon lacks reads as empty, like every field read from a template.
  const auto field = [&](std::string_view key) { return find_substr(*block, key, ";"); };
  return {field("Index = "), field("LCName = "), field("LCDesc = "), field("Coalitions = ")};
}

void lay_route(RandomSource& random, const Templates& templates, const SidePlan& other, SidePlan& plan,
               SideTexts& texts, std::string& labels) {
  switch (plan.scenario) {
    case Scenario::patrol:
      lay_patrol_route(random, templates, other, plan, texts, labels);
      return;
    case Scenario::bombing:
    case Scenario::attack:
    case Scenario::dogfight_bombing:
    case Scenario::transport:
      lay_strike_route(random, templates, plan, texts, labels);
      return;
    case Scenario::random:
      break;
  }
  throw GenerationError("no route for scenario " + std::to_string(scenario_number(plan.scenario)) + " of " +
                        plan.name());
}

void write_flight_plan(std::ostream& console, const SideTexts& texts, std::string& icons) {
  const auto& plan_icons = texts.icons;
  icons.reserve(icons.size() + plan_icons.size() * 400);
  for (std::size_t i = 0; i < plan_icons.size(); ++i) {
    // Only the written copy is chained; the side's icons stay as they were laid.
    MCU_Icon icon = plan_icons[i];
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
}

void set_detection_trigger(RandomSource& random, const SidePlan& plan, SideTexts& texts) {
  const Position intercept = plan.plane_start == StartType::air
                                 ? plan.wp[3]
                                 : random.choice(std::vector<Position>{plan.wp[2], plan.wp[3]});
  auto& blue = texts.mission_blue_flight;
  blue = set_coords(blue, intercept, "FlightDetected");
  const int k = random.between(5, 50);
  const auto radius = truncate_to_integer(k * plan.target_distance / 100, "detection radius of \"FlightDetected\"");
  const auto trigger = blue.find("FlightDetected");
  if (trigger == not_found) return;
  blue = replace_substr(blue, "Zone = ", ";", std::to_string(radius), trigger, false);
}

}  // namespace missiongen
