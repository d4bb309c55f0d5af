#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/choices.h"
#include "data/countries.h"
#include "data/objectives.h"
#include "data/planes.h"
#include "geometry/position.h"
#include "mission_text/mcu_icon.h"

namespace missiongen {

// What a map's aircraft list holds; its key is "<role>_<side>".
enum class AircraftRole { fighters, bombers, attackers, transports };

inline constexpr std::array<AircraftRole, 4> aircraft_roles{AircraftRole::fighters, AircraftRole::bombers,
                                                            AircraftRole::attackers, AircraftRole::transports};

// "fighters", "bombers", "attackers" or "transports", as the list keys spell the role.
[[nodiscard]] constexpr std::string_view name_of(AircraftRole role) {
  constexpr std::array<std::string_view, 4> names{"fighters", "bombers", "attackers", "transports"};
  return names[static_cast<std::size_t>(role)];
}

// A side's aircraft ids by role, as a settings section lists them ("fighters_<side>"...).
struct AircraftLists {
  std::vector<std::string> fighters, bombers, attackers, transports;

  // The list of `role`.
  [[nodiscard]] const std::vector<std::string>& of(AircraftRole role) const { return this->*member(role); }
  [[nodiscard]] std::vector<std::string>& of(AircraftRole role) { return this->*member(role); }

 private:
  using List = std::vector<std::string> AircraftLists::*;
  [[nodiscard]] static List member(AircraftRole role) {
    constexpr std::array<List, 4> members{&AircraftLists::fighters, &AircraftLists::bombers,
                                          &AircraftLists::attackers, &AircraftLists::transports};
    return members[static_cast<std::size_t>(role)];
  }
};

// The side's settings read at the start of the run, before its scenario is known.
struct SideStart {
  Side side = Side::allied;
  StartType plane_start = StartType::runway;
  AltitudeSetting plane_altitude;
  AircraftLists map_lists;     // of the map's section
  AircraftLists custom_lists;  // of the custom section, which a dogfight without history offers
};

// The side's scenario, configured or drawn.
struct SideScenario {
  Scenario scenario = Scenario::random;
  bool random_config = false;  // the scenario was drawn, so the side's choices are drawn too
};

// What every step of a side's pass reads of the side: its start settings and scenario.
struct SideSettings {
  SideStart start;
  SideScenario drawn;

  [[nodiscard]] Side side() const { return start.side; }
  [[nodiscard]] const std::string& name() const { return name_of(start.side); }  // "allied" or "axis"
  [[nodiscard]] Scenario scenario() const { return drawn.scenario; }
  [[nodiscard]] bool random_config() const { return drawn.random_config; }
  [[nodiscard]] StartType plane_start() const { return start.plane_start; }
};

// The side's objectives as placed.
struct PlacedObjectives {
  std::vector<TargetType> types;    // main objective first, as drawn ("ships", never "boats")
  std::vector<std::string> groups;  // the placed groups, in the order of `types`
  Position main_target;             // the main objective's "primary_target" point
  Position objective_centre;        // centre of the main objective's location group, angles 0
};

// How the side's lead flight attacks its main objective.
struct AttackProfile {
  Payload payload = Payload::bombing;
  std::string briefing;   // the briefing's paragraph on the main objective
  double altitude = 0;    // the side's attack and patrol height, metres
  Position strike_point;  // the main objective's "primary_objective" point at that height
};

// The side's computer-flown patrols.
struct AiFlights {
  int size_set = 0;           // the row of the flight-size table drawn for the side
  bool lone_fighter = false;  // the first row also sends a lone fighter at the other side
  std::string patrols;        // the flights' groups; empty without AI flights
};

// One flight's aircraft, looked up once for the side.
struct FlightAircraft {
  std::string id;
  const PlaneRecord* record = nullptr;
  std::optional<std::string> configured;  // the display name set for it; none for a drawn type
  [[nodiscard]] const PlaneRecord& plane() const { return *record; }
  [[nodiscard]] std::string_view name() const { return record == nullptr ? std::string_view() : record->display_name; }
};

// The aircraft of the lead flight (the template's "Blue" flight) and its escort ("Red").
struct PlayerAircraft {
  FlightAircraft lead, escort;
};

// The players' aircraft and, in a dogfight, the AI bomber that flies the lead flight's group.
struct SideAircraft : PlayerAircraft {
  std::optional<FlightAircraft> ai_bomber;
};

// Planes in each flight.
struct FlightSizes {
  int lead = 0;
  int escort = 0;
};

// The texts of the lead and the escort flight.
struct FlightGroups {
  std::string lead, escort;
};

// A dogfight's spawn groups: the rear and forward airfields and the forward respawn in
// the air (empty without it).
struct Spawns {
  std::string rear, forward, forward_respawn;
};

// The route of the lead flight: wp_0 to wp_5 and the straight distance from wp_0 to wp_3.
struct SideRoute {
  std::array<Position, 6> wp;
  double target_distance = 0;
  // A patrol laid before the other side's pass starts at a drawn patrol point, which then
  // stands for the side's main location.
  std::optional<Position> patrol_start;
};

// What a start sequence (ground or dogfight) makes of the side's flights.
struct StartedFlights {
  FlightSizes sizes;
  FlightGroups flights;
  Spawns spawns;                 // dogfight only
  SideRoute route;
  std::vector<MCU_Icon> icons;  // the flight plan, route first, then an air start's icon
};

// What a start sequence (ground or dogfight) reads of the values made before it in the
// side's pass.
struct SideChoices {
  const SideSettings& settings;
  Country country;
  const PlacedObjectives& objectives;
  const AttackProfile& attack;
  const SideAircraft& aircraft;
  std::string_view airfield_suffix;
  std::optional<Position> other_main_location;
};

// What one side's pass made, each value as the step that made it returned it. The other
// side's pass reads `main_location()`, the lone fighters `route`, the assembly the texts
// and the briefing and the report the rest.
struct SidePlan {
  SideSettings settings;
  Country country = Country::russia;
  PlacedObjectives objectives;
  AttackProfile attack;
  AiFlights ai_flights;
  SideAircraft aircraft;
  std::string airfield_suffix;
  StartedFlights started;

  [[nodiscard]] const std::string& name() const { return settings.name(); }
  // Where the other side aims its patrol and main objective.
  [[nodiscard]] Position main_location() const {
    return started.route.patrol_start.value_or(objectives.main_target);
  }
};

}  // namespace missiongen
