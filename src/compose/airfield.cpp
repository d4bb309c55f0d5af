#include "compose/airfield.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/player_flights.h"
#include "compose/routes.h"
#include "compose/template_edits.h"
#include "data/planes.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view script_path = "WorldObjects\\Planes\\";

std::string helper_name(const SidePlan& plan) { return "helpers_airfield_" + plan.name() + "_" + plan.airfield_suffix; }
// The home airfield's helper group as messages name it, with the helper group around it.
std::string helper_label(const SidePlan& plan, const SideTexts& texts) {
  return texts.helpers_airfield_label.empty() ? "group " + quoted(helper_name(plan)) : texts.helpers_airfield_label;
}

std::string blue_flight_label(const SidePlan& plan) { return "Blue Flight of the " + plan.name() + " side"; }
std::string red_flight_label(const SidePlan& plan) { return "Red Flight of the " + plan.name() + " side"; }

Position scaled(const Position& vector, double k) { return {vector.x * k, vector.y * k, vector.z * k}; }

// Unit vectors of a line-up at a pose: backwards along its heading, and to its side (the
// heading turned by +90 degrees).
struct LineUpAxes {
  Position back;
  Position side;
};

LineUpAxes axes_of(const Position& pose) {
  const double heading = pose.ry * std::numbers::pi / 180.0;
  const double c = std::cos(heading);
  const double s = std::sin(heading);
  return {Position(-c, 0, -s), Position(-s, 0, c)};
}

int planes_in(std::string_view flight) { return static_cast<int>(count_occurrences(flight, script_path)); }

std::string plane_name(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// Runway rows of two behind `row`, which moves back one row per pair; an odd last plane
// stands a further row back on the first plane's side without moving `row`. Returns the
// pose of the last plane placed.
std::optional<Position> place_in_pairs(std::string& flight, std::string_view prefix, int planes, Position& row,
                                       const LineUpAxes& axes, double spacing, double row_length) {
  const double offset = 0.75 * spacing / 2.0;
  std::optional<Position> last;
  int number = 1;
  for (int pair = 0; pair < planes / 2; ++pair) {
    row = row + scaled(axes.back, row_length);
    const Position first = row - scaled(axes.side, offset);
    const Position second = row + scaled(axes.side, offset) + scaled(axes.back, row_length / 2.0);
    flight = set_coords(flight, first, plane_name(prefix, number++));
    flight = set_coords(flight, second, plane_name(prefix, number++));
    last = second;
  }
  if (planes % 2 == 1) {
    const Position odd = row - scaled(axes.side, offset) + scaled(axes.back, row_length);
    flight = set_coords(flight, odd, plane_name(prefix, planes));
    last = odd;
  }
  return last;
}

// A ramp row: the first plane on `spot`, the others to its side one spacing apart.
std::optional<Position> place_in_line(std::string& flight, std::string_view prefix, const Position& spot,
                                      double spacing) {
  const LineUpAxes axes = axes_of(spot);
  std::optional<Position> last;
  const int planes = planes_in(flight);
  for (int i = 0; i < planes; ++i) {
    last = spot + scaled(axes.side, i * spacing);
    flight = set_coords(flight, *last, plane_name(prefix, i + 1));
  }
  return last;
}

std::string with_take_off_time(std::string_view blue, std::string_view seconds) {
  return replace_substr(blue, "Time = ", ";", seconds, blue.find("take_off_timer"));
}

void line_up_on_runway(std::ostream& console, const SidePlan& plan, SideTexts& texts) {
  std::string& blue = texts.mission_blue_flight;
  std::string& red = texts.mission_red_flight;
  red = replace_all(replace_all(red, "StartInAir = 2;", "StartInAir = 1;"), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");

  Position row = get_coords(texts.helpers_airfield, "flight_takeoff", helper_label(plan, texts));
  const LineUpAxes axes = axes_of(row);
  double flight_gap = 8;

  const int red_planes = planes_in(red);
  console << "The number of Red planes = " << red_planes << '\n';
  const double red_spacing = plane(plan.plane_red).parking_spacing;
  const auto last_red = place_in_pairs(red, "Red ", red_planes, row, axes, red_spacing, red_spacing + 2);
  // An odd plane stands a row behind the last pair, so Blue Flight keeps further back.
  if (red_planes % 2 == 1) flight_gap = 18;
  if (last_red) blue = set_coords(blue, *last_red, "check_bomber_present");

  blue = with_take_off_time(blue, "5");
  blue =
      replace_all(replace_all(blue, "StartInAir = 2;", "StartInAir = 1;"), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");
  row = row + scaled(axes.back, flight_gap);

  const int blue_planes = planes_in(blue);
  console << "The number of Blue planes = " << blue_planes << '\n';
  const double blue_spacing = plane(plan.plane_blue).parking_spacing;
  (void)place_in_pairs(blue, "Blue ", blue_planes, row, axes, blue_spacing, blue_spacing);
}

void line_up_on_ramp(const SidePlan& plan, SideTexts& texts) {
  const std::string where = helper_label(plan, texts);
  const Position red_spot = get_coords(texts.helpers_airfield, "blue_flight", where);
  const Position blue_spot = get_coords(texts.helpers_airfield, "red_flight", where);
  const auto last_red =
      place_in_line(texts.mission_red_flight, "Red ", red_spot, plane(plan.plane_red).parking_spacing);
  if (last_red) {
    texts.mission_blue_flight = set_coords(texts.mission_blue_flight, *last_red, "check_bomber_present");
  } else {
    texts.mission_blue_flight = with_take_off_time(texts.mission_blue_flight, "5");
  }
  (void)place_in_line(texts.mission_blue_flight, "Blue ", blue_spot, plane(plan.plane_blue).parking_spacing);
}

std::string start_in_air(std::string_view flight) {
  return replace_all(replace_substr(flight, "Random = ", ";", "100", flight.find("Airspawn")), "StartInAir = 2;",
                     "StartInAir = 0;");
}

// The next icon of the side's flight plan after the route's, captioned "Air Start", at
// `spot`.
void add_air_start_icon(const Templates& templates, const SidePlan& plan, SideTexts& texts, std::string& labels,
                        const Position& spot) {
  const std::string group_name = "Flight_Plan_" + plan.name();
  const std::string flight_plan = templates.group(group_name);
  const FlightPlanIcon icon =
      next_flight_plan_icon(flight_plan, texts.icon_search, group_name, "no MCU_Icon left for the \"Air Start\" icon");
  labels = rewrite_label(labels, icon.lcname, "Air Start");
  labels = rewrite_label(labels, icon.lcdesc, "");
  texts.icons.emplace_back(icon.index, std::vector<std::string>{"0"}, 905, icon.coalitions, spot.x, spot.z,
                           icon.lcname, icon.lcdesc, 0);
}

void line_up_in_air(const Templates& templates, const SidePlan& plan, SideTexts& texts, std::string& labels) {
  const Position& approach = plan.wp[2];
  const Position leg = (plan.wp[2] - plan.wp[1]).norm();
  const double heading = leg.direction();
  // Behind the approach point along the leg, level with it, flying along the leg.
  const auto behind = [&](double distance) {
    Position pose = approach - Position(leg.x * distance, 0, leg.z * distance);
    pose.ry = heading;
    return pose;
  };

  std::string& blue = texts.mission_blue_flight;
  blue = start_in_air(blue);
  const int blue_planes = planes_in(blue);
  for (int i = 0; i < blue_planes; ++i) blue = set_coords(blue, behind(6000 + 110.0 * i), plane_name("Blue ", i + 1));

  std::string& red = texts.mission_red_flight;
  red = start_in_air(red);
  const int red_planes = planes_in(red);
  for (int i = 0; i < red_planes; ++i) red = set_coords(red, behind(6800 + 100.0 * i), plane_name("Red ", i + 1));

  // The icon marks Blue Flight's last plane; a Blue Flight without planes still starts
  // where its leader would have stood.
  add_air_start_icon(templates, plan, texts, labels, behind(6000 + 110.0 * (std::max(blue_planes, 1) - 1)));
}

}  // namespace

void choose_airfield_suffix(const MissionKeys& keys, RandomSource& random, const MissionFrame& frame, SidePlan& plan) {
  static const std::array<const char*, 3> suffixes{"03", "02", "01"};
  const auto location = keys.choice("start_location_" + plan.name(), {start_location_names.begin(), start_location_names.end()});
  plan.airfield_suffix = suffixes[location];
  if (plan.random_config && !frame.dogfight()) {
    static const std::vector<std::string> drawn{"01", "02", "03"};
    plan.airfield_suffix = random.choice(drawn, "airfield suffixes");
  }
}

void prepare_home_airfield(const Templates& templates, const SidePlan& plan, std::string_view defence_pool,
                           std::string& defences, SideTexts& texts) {
  texts.helpers_airfield = require_group(templates.helpers(), helper_name(plan), group_label(templates.helpers()));
  texts.helpers_airfield_label = group_label(helper_name(plan), templates.helpers());
  place_defence_sites(texts.helpers_airfield, helper_label(plan, texts), defence_pool, "airfield_" + plan.name() + "_",
                      "the anti-aircraft groups", defences);
  take_blue_flight(templates, plan, texts);
}

void print_airfield_line(std::ostream& console, const SidePlan& plan) {
  console << "Airfield for " << plan.name() << ": " << plan.airfield_suffix << '\n';
}

void move_flights_to_airfield(const SidePlan& plan, SideTexts& texts) {
  const Position landing = get_coords(texts.helpers_airfield, "wp_0", helper_label(plan, texts));
  const Position blue_landing = get_coords(texts.mission_blue_flight, "land_waypoint", blue_flight_label(plan));
  texts.mission_blue_flight = move_group(texts.mission_blue_flight, landing - blue_landing);
  const Position red_landing = get_coords(texts.mission_red_flight, "land_waypoint", red_flight_label(plan));
  texts.mission_red_flight = move_group(texts.mission_red_flight, landing - red_landing);
}

void line_up_flights(std::ostream& console, const MissionFrame& frame, const Templates& templates,
                     const SidePlan& plan, SideTexts& texts, std::string& labels) {
  if (frame.dogfight()) return;
  switch (plan.plane_start) {
    case StartType::runway:
      line_up_on_runway(console, plan, texts);
      return;
    case StartType::ramp:
      line_up_on_ramp(plan, texts);
      return;
    case StartType::air:
      line_up_in_air(templates, plan, texts, labels);
      return;
  }
}

}  // namespace missiongen
