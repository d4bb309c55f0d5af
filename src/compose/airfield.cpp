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
#include "data/planes.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view script_path = "WorldObjects\\Planes\\";

std::string helper_name(const SideState& side) { return "helpers_airfield_" + side.side + "_" + side.airfield_suffix; }
std::string helper_label(const SideState& side) { return "group " + quoted(helper_name(side)); }

std::string blue_flight_label(const SideState& side) { return "Blue Flight of the " + side.side + " side"; }
std::string red_flight_label(const SideState& side) { return "Red Flight of the " + side.side + " side"; }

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

void line_up_on_runway(Stage& stage, SideState& side) {
  std::string& blue = side.mission_blue_flight;
  std::string& red = side.mission_red_flight;
  red = replace_all(replace_all(red, "StartInAir = 2;", "StartInAir = 1;"), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");

  Position row = get_coords(side.helpers_airfield, "flight_takeoff", helper_label(side));
  const LineUpAxes axes = axes_of(row);
  double flight_gap = 8;

  const int red_planes = planes_in(red);
  stage.console << "The number of Red planes = " << red_planes << '\n';
  const double red_spacing = plane(side.plane_red).parking_spacing;
  const auto last_red = place_in_pairs(red, "Red ", red_planes, row, axes, red_spacing, red_spacing + 2);
  // An odd plane stands a row behind the last pair, so Blue Flight keeps further back.
  if (red_planes % 2 == 1) flight_gap = 18;
  if (last_red) blue = set_coords(blue, *last_red, "check_bomber_present");

  blue = with_take_off_time(blue, "5");
  blue =
      replace_all(replace_all(blue, "StartInAir = 2;", "StartInAir = 1;"), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");
  row = row + scaled(axes.back, flight_gap);

  const int blue_planes = planes_in(blue);
  stage.console << "The number of Blue planes = " << blue_planes << '\n';
  const double blue_spacing = plane(side.plane_blue).parking_spacing;
  (void)place_in_pairs(blue, "Blue ", blue_planes, row, axes, blue_spacing, blue_spacing);
}

void line_up_on_ramp(SideState& side) {
  const std::string where = helper_label(side);
  const Position red_spot = get_coords(side.helpers_airfield, "blue_flight", where);
  const Position blue_spot = get_coords(side.helpers_airfield, "red_flight", where);
  const auto last_red = place_in_line(side.mission_red_flight, "Red ", red_spot, plane(side.plane_red).parking_spacing);
  if (last_red) {
    side.mission_blue_flight = set_coords(side.mission_blue_flight, *last_red, "check_bomber_present");
  } else {
    side.mission_blue_flight = with_take_off_time(side.mission_blue_flight, "5");
  }
  (void)place_in_line(side.mission_blue_flight, "Blue ", blue_spot, plane(side.plane_blue).parking_spacing);
}

std::string start_in_air(std::string_view flight) {
  return replace_all(replace_substr(flight, "Random = ", ";", "100", flight.find("Airspawn")), "StartInAir = 2;",
                     "StartInAir = 0;");
}

// The next icon of the side's flight plan after the route's, captioned "Air Start", at
// `spot`.
void add_air_start_icon(Stage& stage, SideState& side, const Position& spot) {
  const std::string plan_name = "Flight_Plan_" + side.side;
  const std::string plan = require_group(stage.state.mission_template, plan_name, "the joined templates");
  const FlightPlanIcon icon =
      next_flight_plan_icon(plan, side.icon_search, plan_name, "no MCU_Icon left for the \"Air Start\" icon");
  stage.state.labels = rewrite_label(stage.state.labels, icon.lcname, "Air Start");
  stage.state.labels = rewrite_label(stage.state.labels, icon.lcdesc, "");
  side.icons.emplace_back(icon.index, std::vector<std::string>{"0"}, 905, icon.coalitions, spot.x, spot.z, icon.lcname,
                          icon.lcdesc, 0);
}

void line_up_in_air(Stage& stage, SideState& side) {
  const Position& approach = side.wp[2];
  const Position leg = (side.wp[2] - side.wp[1]).norm();
  const double heading = leg.direction();
  // Behind the approach point along the leg, level with it, flying along the leg.
  const auto behind = [&](double distance) {
    Position pose = approach - Position(leg.x * distance, 0, leg.z * distance);
    pose.ry = heading;
    return pose;
  };

  std::string& blue = side.mission_blue_flight;
  blue = start_in_air(blue);
  const int blue_planes = planes_in(blue);
  for (int i = 0; i < blue_planes; ++i) blue = set_coords(blue, behind(6000 + 110.0 * i), plane_name("Blue ", i + 1));

  std::string& red = side.mission_red_flight;
  red = start_in_air(red);
  const int red_planes = planes_in(red);
  for (int i = 0; i < red_planes; ++i) red = set_coords(red, behind(6800 + 100.0 * i), plane_name("Red ", i + 1));

  // The icon marks Blue Flight's last plane; a Blue Flight without planes still starts
  // where its leader would have stood.
  add_air_start_icon(stage, side, behind(6000 + 110.0 * (std::max(blue_planes, 1) - 1)));
}

}  // namespace

void choose_airfield_suffix(Stage& stage, SideState& side) {
  static const std::array<const char*, 3> suffixes{"03", "02", "01"};
  const auto location = stage.settings.choice("start_location_" + side.side,
                                              {"far behind", "not far behind", "close to"});
  side.airfield_suffix = suffixes[location];
  if (side.random_config && !stage.state.dogfight()) {
    static const std::vector<std::string> drawn{"01", "02", "03"};
    side.airfield_suffix = stage.random.choice(drawn, "airfield suffixes");
  }
}

void prepare_home_airfield(Stage& stage, SideState& side) {
  if (stage.state.dogfight()) return;
  RunState& state = stage.state;
  const std::string name = helper_name(side);
  side.helpers_airfield = require_group(state.helper_group, name, "the helper group");
  const auto sites = count_occurrences(side.helpers_airfield, "AAA_");
  for (std::size_t i = 1; i <= sites; ++i) {
    const std::string number = std::to_string(i);
    const std::string site =
        require_group(state.defence_pool, "airfield_" + side.side + "_" + number, "the anti-aircraft groups");
    state.mission_AAA +=
        position_group(site, get_coords(side.helpers_airfield, "AAA_" + number, helper_label(side)));
  }
  take_blue_flight(stage, side);
}

void print_airfield_line(Stage& stage, const SideState& side) {
  stage.console << "Airfield for " << side.side << ": " << side.airfield_suffix << '\n';
}

void move_flights_to_airfield(Stage&, SideState& side) {
  const Position landing = get_coords(side.helpers_airfield, "wp_0", helper_label(side));
  const Position blue_landing = get_coords(side.mission_blue_flight, "land_waypoint", blue_flight_label(side));
  side.mission_blue_flight = move_group(side.mission_blue_flight, landing - blue_landing);
  const Position red_landing = get_coords(side.mission_red_flight, "land_waypoint", red_flight_label(side));
  side.mission_red_flight = move_group(side.mission_red_flight, landing - red_landing);
}

void line_up_flights(Stage& stage, SideState& side) {
  if (stage.state.dogfight()) return;
  switch (side.plane_start) {
    case StartType::runway:
      line_up_on_runway(stage, side);
      return;
    case StartType::ramp:
      line_up_on_ramp(side);
      return;
    case StartType::air:
      line_up_in_air(stage, side);
      return;
  }
}

}  // namespace missiongen
