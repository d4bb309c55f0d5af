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
#include "compose/start_location.h"
#include "compose/routes.h"
#include "compose/template_edits.h"
#include "data/planes.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// The backslashes are escaped, so the text searched for has single ones. planes_in takes each
// occurrence as one plane, so a flight's text must hold it exactly once per plane.
constexpr std::string_view script_path = "WorldObjects\\Planes\\";

std::string helper_name(const SideSettings& side, std::string_view suffix) {
  return "helpers_airfield_" + side.name() + "_" + std::string(suffix);
}

std::string escort_flight_label(const SideSettings& side) { return "Red Flight of the " + side.name() + " side"; }

Position scaled(const Position& vector, double factor) {
  return {vector.x * factor, vector.y * factor, vector.z * factor};
}

// Unit vectors of a line-up at a pose: backwards along its heading, and to its side (the
// heading turned by +90 degrees).
struct LineUpAxes {
  Position back;
  Position side;
};

// `ry` is in degrees, turning from +x towards +z. Heading 0 gives back (-1, 0, 0) and side (0, 0,
// 1); heading 90 gives back (0, 0, -1) and side (-1, 0, 0), up to rounding. The y parts are 0, so
// offsets built from these axes add no height.
LineUpAxes axes_of(const Position& pose) {
  const double heading = pose.ry * std::numbers::pi / 180.0;
  const double along_x = std::cos(heading);
  const double along_z = std::sin(heading);
  return {Position(-along_x, 0, -along_z), Position(-along_z, 0, along_x)};
}

int planes_in(std::string_view flight) { return static_cast<int>(count_occurrences(flight, script_path)); }

// The prefix brings its own trailing blank and numbers start at 1: "Red " and 3 give "Red 3".
std::string plane_name(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// Runway rows of two behind `row`, which moves back one row per pair; an odd last plane
// stands a further row back on the first plane's side without moving `row`. Returns the
// pose of the last plane placed.
std::optional<Position> place_in_pairs(std::string& flight, std::string_view prefix, int planes, Position& row,
                                       const LineUpAxes& axes, double spacing, double row_length) {
  // Half the distance between the two columns, which is three quarters of the spacing: a spacing
  // of 20 gives 7.5 to either side of the centre line, 15 across.
  const double offset = 0.75 * spacing / 2.0;
  std::optional<Position> last;
  int number = 1;
  for (int pair = 0; pair < planes / 2; ++pair) {
    // Moving before placing leaves the starting point itself free: with a row length of 22 the
    // first planes of two pairs stand 22 and 44 behind it, the second planes 33 and 55. `row` is
    // the caller's variable and ends on the last pair's row, from where the next flight is
    // measured.
    row = row + scaled(axes.back, row_length);
    const Position first = row - scaled(axes.side, offset);
    const Position second = row + scaled(axes.side, offset) + scaled(axes.back, row_length / 2.0);
    flight = set_coords(flight, first, plane_name(prefix, number++));
    flight = set_coords(flight, second, plane_name(prefix, number++));
    last = second;
  }
  // With five planes and a row length of 22 the odd one lands 66 back while `row` stays at 44. A
  // single plane skips the loop and stands one row behind the starting point.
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
  // The heading of `spot` decides which way the row runs: three planes with a spacing of 15 stand
  // 0, 15 and 30 along its side axis. A flight without planes leaves `last` empty, which
  // line_up_on_ramp reads as having no escort.
  const LineUpAxes axes = axes_of(spot);
  std::optional<Position> last;
  const int planes = planes_in(flight);
  for (int i = 0; i < planes; ++i) {
    last = spot + scaled(axes.side, i * spacing);
    flight = set_coords(flight, *last, plane_name(prefix, i + 1));
  }
  return last;
}

// The search starts at "take_off_timer", so a "Time = " standing earlier in the flight keeps its
// value.
std::string with_take_off_time(std::string_view lead, std::string_view seconds) {
  return replace_substr(lead, "Time = ", ";", seconds, lead.find("take_off_timer"));
}

// Both settings are matched by their exact old text, so an entry with another value stays as it
// is.
std::string from_runway(std::string_view flight) {
  return replace_all(replace_all(flight, "StartInAir = 2;", "StartInAir = 1;"), "NoTaxiTakeoff = 0;",
                     "NoTaxiTakeoff = 1;");
}

// The escort is placed first because place_in_pairs moves `row` back past its pairs, and the lead
// flight then queues from there. Escort rows are 2 longer than the escort's spacing, while the
// lead flight's rows are exactly its spacing.
FlightGroups line_up_on_runway(std::ostream& console, const PlayerAircraft& aircraft, const HomeAirfield& airfield,
                               FlightGroups flights) {
  std::string& lead = flights.lead;
  std::string& escort = flights.escort;
  escort = from_runway(escort);

  Position row = get_coords(airfield.helpers, "flight_takeoff", airfield.label);
  const LineUpAxes axes = axes_of(row);
  double flight_gap = 8;

  const int escort_planes = planes_in(escort);
  console << "The number of Red planes = " << escort_planes << '\n';
  const double escort_spacing = aircraft.escort.plane().parking_spacing;
  const auto last_escort = place_in_pairs(escort, "Red ", escort_planes, row, axes, escort_spacing, escort_spacing + 2);
  // An odd plane stands a row behind the last pair, so the lead flight keeps further back.
  if (escort_planes % 2 == 1) flight_gap = 18;
  // Without escort planes there is no last spot, and the point keeps the place it has in the lead
  // flight's text.
  if (last_escort) lead = set_coords(lead, *last_escort, "check_bomber_present");

  lead = from_runway(with_take_off_time(lead, "5"));
  // With an escort spacing of 20, four escort planes leave `row` 44 behind the take-off point, and
  // it moves to 52. Five leave it at 44 too, but the wider gap takes it to 62; a lead spacing of
  // 20 then puts the first Blue plane at 82, clear of the odd Red plane at 66.
  row = row + scaled(axes.back, flight_gap);

  const int lead_planes = planes_in(lead);
  console << "The number of Blue planes = " << lead_planes << '\n';
  const double lead_spacing = aircraft.lead.plane().parking_spacing;
  (void)place_in_pairs(lead, "Blue ", lead_planes, row, axes, lead_spacing, lead_spacing);
  return flights;
}

// How the lead flight is set depends on the escort. With one, "check_bomber_present" goes to the
// last escort plane and the take-off timer keeps its time; without one the timer is set to 5,
// which the runway start does in both cases.
FlightGroups line_up_on_ramp(const PlayerAircraft& aircraft, const HomeAirfield& airfield, FlightGroups flights) {
  // The escort stands on the "blue_flight" point, the lead flight on "red_flight".
  const Position escort_spot = get_coords(airfield.helpers, "blue_flight", airfield.label);
  const Position lead_spot = get_coords(airfield.helpers, "red_flight", airfield.label);
  const auto last_escort =
      place_in_line(flights.escort, "Red ", escort_spot, aircraft.escort.plane().parking_spacing);
  if (last_escort) {
    flights.lead = set_coords(flights.lead, *last_escort, "check_bomber_present");
  } else {
    flights.lead = with_take_off_time(flights.lead, "5");
  }
  (void)place_in_line(flights.lead, "Blue ", lead_spot, aircraft.lead.plane().parking_spacing);
  return flights;
}

// The "Random = " value is looked for from "Airspawn" onwards, so earlier ones are not touched.
std::string start_in_air(std::string_view flight) {
  return replace_all(replace_substr(flight, "Random = ", ";", "100", flight.find("Airspawn")), "StartInAir = 2;",
                     "StartInAir = 0;");
}

// The flights in the air, and the spot of the air start's icon.
struct InTheAir {
  FlightGroups flights;
  Position icon_spot;
};

InTheAir line_up_in_air(const SideRoute& route, FlightGroups flights) {
  const Position& approach = route.wp[2];
  // Runs from wp[1] to wp[2], so the planes stand short of wp[2] and have it ahead of them.
  // Multiplying it by a distance counts on a length of 1.
  const Position leg = (route.wp[2] - route.wp[1]).norm();
  const double heading = leg.direction();
  // Behind the approach point along the leg, level with it, flying along the leg.
  const auto behind = [&](double distance) {
    Position pose = approach - Position(leg.x * distance, 0, leg.z * distance);
    pose.ry = heading;
    return pose;
  };

  std::string& lead = flights.lead;
  lead = start_in_air(lead);
  const int lead_planes = planes_in(lead);
  // Four lead planes stand 6000, 6110, 6220 and 6330 behind wp[2]. The escort below starts at 6800
  // with 100 between its planes.
  for (int i = 0; i < lead_planes; ++i) lead = set_coords(lead, behind(6000 + 110.0 * i), plane_name("Blue ", i + 1));

  std::string& escort = flights.escort;
  escort = start_in_air(escort);
  const int escort_planes = planes_in(escort);
  for (int i = 0; i < escort_planes; ++i) {
    escort = set_coords(escort, behind(6800 + 100.0 * i), plane_name("Red ", i + 1));
  }

  // The icon marks the lead flight's last plane; a lead flight without planes still
  // starts where its leader would have stood.
  const Position icon_spot = behind(6000 + 110.0 * (std::max(lead_planes, 1) - 1));
  return {std::move(flights), icon_spot};
}

// The "Air Start" icon and the labels with its caption.
struct AirStartIcon {
  MCU_Icon icon;
  std::string labels;
};

// The "Air Start" icon at `spot`: the flight plan's next icon, captioned in `labels`.
AirStartIcon air_start_icon(const FlightPlan& flight_plan, const Position& spot, std::string labels) {
  if (!flight_plan.next_icon) {
    throw GenerationError("group " + quoted(flight_plan.group_name) +
                          " has no MCU_Icon left for the \"Air Start\" icon");
  }
  const FlightPlanIcon& icon = *flight_plan.next_icon;
  labels = rewrite_label(labels, icon.lcname, "Air Start");
  labels = rewrite_label(labels, icon.lcdesc, "");
  return {MCU_Icon{.index = icon.index,
                   .targets = {"0"},
                   .icon_id = 905,
                   .coalitions = icon.coalitions,
                   .x = spot.x,
                   .z = spot.z,
                   .lcname = icon.lcname,
                   .lcdesc = icon.lcdesc,
                   .ltype = 0},
          std::move(labels)};
}

}  // namespace

HomeAirfield prepare_home_airfield(const Templates& templates, const SideSettings& side, std::string_view suffix,
                                   std::string_view defence_pool) {
  const std::string name = helper_name(side, suffix);
  HomeAirfield airfield{require_group(templates.helpers(), name, group_label(templates.helpers())),
                        group_label(name, templates.helpers()), {}};
  // Comes after the initialisation above because it needs the helper text and the label already in
  // place.
  airfield.defences = place_defence_sites(airfield.helpers, airfield.label, defence_pool,
                                          "airfield_" + side.name() + "_", "the anti-aircraft groups");
  return airfield;
}

FlightGroups move_flights_to_airfield(const SideSettings& side, const HomeAirfield& airfield, FlightGroups flights) {
  const Position landing = get_coords(airfield.helpers, "wp_0", airfield.label);
  const Position lead_landing = get_coords(flights.lead, "land_waypoint", lead_flight_label(side.name()));
  flights.lead = move_group(flights.lead, landing - lead_landing);
  const Position escort_landing = get_coords(flights.escort, "land_waypoint", escort_flight_label(side));
  flights.escort = move_group(flights.escort, landing - escort_landing);
  return flights;
}

// Patrol and transport are the special cases; a scenario added to the enumeration later would get
// "_2" without notice.
std::string take_lead_flight(const Templates& templates, const SideSettings& side) {
  const std::string_view number = side.scenario() == Scenario::patrol      ? "_1"
                                  : side.scenario() == Scenario::transport ? "_5"
                                                                           : "_2";
  return templates.group("Blue_flight_" + side.name() + std::string(number));
}

LinedUp line_up_flights(std::ostream& console, const SideSettings& side, const PlayerAircraft& aircraft,
                        const HomeAirfield& airfield, const LaidRoute& laid, FlightGroups flights,
                        std::string labels) {
  // Each case moves the flights and labels away and returns at once, so the return after the
  // switch still finds them whole. It serves a start type that matches no case and leaves the
  // planes where they are.
  switch (side.plane_start()) {
    case StartType::runway:
      return {line_up_on_runway(console, aircraft, airfield, std::move(flights)), std::nullopt, std::move(labels)};
    case StartType::ramp:
      return {line_up_on_ramp(aircraft, airfield, std::move(flights)), std::nullopt, std::move(labels)};
    case StartType::air: {
      InTheAir in_the_air = line_up_in_air(laid.route, std::move(flights));
      AirStartIcon air_start = air_start_icon(laid.flight_plan, in_the_air.icon_spot, std::move(labels));
      return {std::move(in_the_air.flights), std::move(air_start.icon), std::move(air_start.labels)};
    }
  }
  return {std::move(flights), std::nullopt, std::move(labels)};
}

GroundStart start_on_the_ground(const StageServices& services, const SidePassInputs& inputs,
                                const SideChoices& choices, std::string_view defence_pool, std::string logic,
                                std::string labels) {
  const SideSettings& side = choices.settings;
  HomeAirfield airfield = prepare_home_airfield(inputs.templates, side, choices.airfield_suffix, defence_pool);
  // A missing lead flight group stops the run before the airfield line, a missing escort after it.
  std::string lead = take_lead_flight(inputs.templates, side);
  print_airfield_line(services.console, side, choices.airfield_suffix);
  FormedFlights formed = form_flights(services, inputs, choices, std::move(lead), std::move(logic));
  FlightGroups flights = move_flights_to_airfield(side, airfield, std::move(formed.flights));
  // The route starts at the lead flight's wp_0 on the airfield and needs it before a lead
  // flight without planes is emptied; the line-up counts the planes the sizes leave.
  LaidRoute laid = lay_route(services.random, inputs.templates, side, choices.objectives, choices.attack,
                             choices.other_main_location, std::move(flights.lead), std::move(labels));
  flights.lead = std::move(laid.lead_flight);
  flights = finish_flights(inputs.frame, side, choices.aircraft, formed.sizes, std::move(flights));
  LinedUp lined = line_up_flights(services.console, side, choices.aircraft, airfield, laid, std::move(flights),
                                  std::move(laid.labels));
  // The game puts an entity on its plane; the editor shows it where the text says.
  lined.flights.lead = entities_on_their_objects(lined.flights.lead);
  lined.flights.escort = entities_on_their_objects(lined.flights.escort);

  std::vector<MCU_Icon> icons = std::move(laid.flight_plan.icons);
  if (lined.air_start_icon) icons.push_back(std::move(*lined.air_start_icon));
  return {StartedFlights{formed.sizes, std::move(lined.flights), Spawns{}, std::move(laid.route), std::move(icons)},
          std::move(airfield.defences), std::move(formed.logic), std::move(lined.labels)};
}

}  // namespace missiongen
