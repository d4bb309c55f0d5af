/*
 * Runs one side's whole pass: country, objectives, attack profile, AI flights, aircraft, airfield
 * and the start of its flights, then returns the choices as a SidePlan. Later steps take the
 * results of earlier ones, and several draw from the same random source, so their order shapes the
 * mission. The texts in MissionPieces outlive the pass: a step takes one, edits it and hands it
 * back, or its output is appended.
 */
#include "compose/side_pass.h"

#include "base/text.h"
#include "compose/ai_flights.h"
#include "compose/aircraft_by_date.h"
#include "compose/airfield.h"
#include "compose/dogfight.h"
#include "compose/nationality.h"
#include "compose/objectives.h"
#include "compose/player_flights.h"
#include "compose/routes.h"
#include "compose/start_location.h"
#include "compose/transports.h"
#include "data/countries.h"

namespace missiongen {
namespace {

Country choose_country(const StageServices& services, const MissionFrame& frame, const SideSettings& side) {
  const std::string key = "country_" + side.name();
  const std::string country_name = services.keys.text(key);
  const Country country = country_named(side.name(), frame.theatre_name, country_name, "setting " + quoted(key));
  services.console << country_line(country, country_name) << '\n';
  return country;
}

// A warning for each drawn or configured type the side's country never flew.
void warn_of_types_never_flown(const StageServices& services, const SideSettings& side, Country country,
                               const SideAircraft& aircraft) {
  const std::string country_name = services.keys.text("country_" + side.name());
  // Holds the previous flight's warning, so a lead and an escort that earn the same text are
  // reported once. An empty warning also replaces it: if the lead and the AI bomber earn the same
  // warning but the escort earns none, it is printed twice.
  std::string said;
  for (const FlightAircraft* flight : {&aircraft.lead, &aircraft.escort}) {
    const std::string warning = never_flown_warning(*flight, country, country_name);
    if (!warning.empty() && warning != said) services.warnings() << warning << '\n';
    said = warning;
  }
  if (aircraft.ai_bomber) {
    const std::string warning = never_flown_warning(*aircraft.ai_bomber, country, country_name);
    if (!warning.empty() && warning != said) services.warnings() << warning << '\n';
  }
}

// The players' aircraft and, in a dogfight, the AI bomber that flies the lead flight's group.
SideAircraft choose_aircraft(const StageServices& services, const MissionFrame& frame, const SideSettings& side) {
  PlayerAircraft players = choose_aircraft_types(services, frame, side);
  std::optional<FlightAircraft> ai_bomber;
  // Left empty outside a dogfight, which is how the warnings above know that there is no bomber to
  // check.
  if (frame.dogfight()) ai_bomber = choose_ai_bomber_type(services, frame, side);
  return {std::move(players), std::move(ai_bomber)};
}

// The start sequences take the texts they edit and return them; the pass stores them back.
StartedFlights start_flights_in_dogfight(const StageServices& services, const SidePassInputs& inputs,
                                         const SideChoices& choices, MissionPieces& pieces) {
  // The logic text is moved out, so the piece must not be read until the edited text is stored
  // back below. The labels are not handed over, unlike in a start on the ground.
  DogfightStart start = start_dogfight(services, inputs, choices, pieces.defence_pool, std::move(pieces.mission_logic));
  pieces.placed_defences += start.defences;
  pieces.mission_logic = std::move(start.logic);
  return std::move(start.started);
}

StartedFlights start_flights_on_the_ground(const StageServices& services, const SidePassInputs& inputs,
                                           const SideChoices& choices, MissionPieces& pieces) {
  GroundStart start = start_on_the_ground(services, inputs, choices, pieces.defence_pool,
                                          std::move(pieces.mission_logic), std::move(pieces.labels));
  pieces.placed_defences += start.defences;
  pieces.mission_logic = std::move(start.logic);
  pieces.labels = std::move(start.labels);
  // A member of a local object is not moved by a plain return, so without the explicit move the
  // started flights would be copied.
  return std::move(start.started);
}

}  // namespace

// Both sides' passes can share `pieces` and `target_types`, which are changed in place, so what
// one pass leaves there is what the next one finds.
SidePlan run_side_pass(const StageServices& services, const SidePassInputs& inputs,
                       std::vector<TargetType>& target_types, const SideSettings& settings,
                       const std::optional<Position>& other_main_location, MissionPieces& pieces) {
  const MissionFrame& frame = inputs.frame;
  const Country country = choose_country(services, frame, settings);

  // The mission logic passes through the patrol switches, the objective count, the placing of
  // objectives and the start of the flights, each working on the text the one before it returned.
  pieces.mission_logic = set_patrol_switches(settings, std::move(pieces.mission_logic));
  print_scenario_lines(services.console, inputs.options.time_of_day, settings);
  ObjectiveCount counted = count_objectives(services.console, frame, settings, std::move(pieces.mission_logic));
  pieces.mission_logic = std::move(counted.logic);
  const ObjectiveSources sources{frame, services.keys, services.random, services.console, inputs.templates};
  ObjectivesPlaced placed =
      place_objectives(sources, settings, counted.count, target_types, other_main_location,
                       ObjectiveTexts{std::move(pieces.mission_logic), pieces.labels, pieces.defence_pool});
  pieces.mission_logic = std::move(placed.logic);
  pieces.placed_defences += placed.defences;
  PlacedObjectives objectives = std::move(placed.objectives);
  // The profile needs the placed objectives, and both the AI flights and the start sequence need
  // the profile, so it is chosen between them.
  AttackProfile attack = choose_attack_profile(services.random, frame, settings, objectives);

  AiFlights ai_flights = make_ai_flights(services.keys, services.random, frame, inputs.templates,
                                         inputs.options.season, settings, country, attack);
  SideAircraft aircraft = choose_aircraft(services, frame, settings);
  warn_of_types_never_flown(services, settings, country, aircraft);
  std::string airfield_suffix = choose_airfield_suffix(services.keys, services.random, frame, settings);

  // In a dogfight players spawn at airfields and the lead flight is the AI bomber group.
  const SideChoices choices{settings, country, objectives, attack, aircraft, airfield_suffix, other_main_location};
  StartedFlights started = frame.dogfight() ? start_flights_in_dogfight(services, inputs, choices, pieces)
                                            : start_flights_on_the_ground(services, inputs, choices, pieces);
  // Appended, so icons already gathered are kept. The route's icons are linked to each other only
  // in this text.
  pieces.mission_icons += write_flight_plan(services.console, started.icons);
  pieces.mission_transports +=
      pick_transports(inputs.templates, inputs.options.season, services.random, settings.side());

  // The objectives, profile, aircraft and airfield suffix are moved only here, after the last step
  // that reads them; moving them sooner would leave the start sequence with emptied values.
  return SidePlan{settings,           country,  std::move(objectives), std::move(attack), std::move(ai_flights),
                  std::move(aircraft), std::move(airfield_suffix), std::move(started)};
}

}  // namespace missiongen
