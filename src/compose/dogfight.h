#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "compose/templates.h"
#include "data/planes.h"

namespace missiongen {

// The side's AI bomber, chosen as the players' types are (configured_aircraft):
// "ai_bomber_type_<side>" names it by display name, or "Any" chooses from the map's bomber
// list (a fault then names that list of the frame's map).
// Prints "AI bomber plane type: <name>". An unknown name or an empty bomber list stops the
// run.
[[nodiscard]] FlightAircraft choose_ai_bomber_type(const StageServices& services, const MissionFrame& frame,
                                                   const SideSettings& side);

// The dogfight start's flights with the texts it made for the side pass to store.
struct DogfightStart {
  StartedFlights started;
  std::string defences;  // the spawns' anti-aircraft sites, in placing order
  std::string logic;     // `logic` with the switch of a side nobody plays off
};

// The dogfight start of the side's flights, in its order: the spawns with their defences
// from `defence_pool`, the AI bomber group as the lead flight's group, the airfield line,
// the flights formed (compose/player_flights.h, which edits `logic`), the bomber moved to
// its start, its route with the detection trigger, and the flights finished for their sizes.
[[nodiscard]] DogfightStart start_dogfight(const StageServices& services, const SidePassInputs& inputs,
                                           const SideChoices& choices, std::string_view defence_pool,
                                           std::string logic);

// The spawns and the anti-aircraft sites placed on their airfields, rear first.
struct PlacedSpawns {
  Spawns spawns;
  std::string defences;
};

// The dogfight spawns of the side: the rear and the forward spawn airfields (by the
// airfield suffix) with their anti-aircraft sites, taken from `defence_pool`; the spawn
// groups placed on the airfields' "blue_flight" points with the side's spawn list; and
// the air start spawn when the run has forward respawn. A missing helper group, point,
// site, spawn group or spawn object, or a suffix outside the three start locations, stops
// the run.
[[nodiscard]] PlacedSpawns make_spawns(const MissionFrame& frame, const Templates& templates,
                                       const SideSettings& side, const PlayerAircraft& aircraft,
                                       std::string_view suffix, std::string_view defence_pool);

// `spawn_group` with the aircraft list that follows its first "Planes" rebuilt: one entry
// per id of `plane_ids`, in order, offered with `start_code` ("0" in the air, "2" on the
// ground). The list keeps the indentation of the "Planes" line; the text after the old
// list's closing brace and its line end is kept. A group without "Planes" followed by a
// closed brace block stops the run.
[[nodiscard]] std::string create_airfield_planes(std::string_view spawn_group,
                                                 const std::vector<std::string>& plane_ids,
                                                 std::string_view start_code);

// The side's AI bomber group "Bombers_AI_<side>_1", which flies as its lead flight. A
// missing group stops the run.
[[nodiscard]] std::string take_bomber_group(const Templates& templates, const SideSettings& side);

// The bomber group moved so that its "wp_0" lies over the point "bombers_<side>_1" of
// "helpers_AI" at 1000 m, turned by that point's heading. A missing point stops the run.
[[nodiscard]] std::string move_bomber_to_start(const Templates& templates, const SideSettings& side,
                                               std::string group);

// The bomber's route and its group with the route and the detection trigger written in.
struct BomberRoute {
  SideRoute route;
  std::string bomber_group;
};

// The bomber group's route over the side's placed objectives and back over the rear
// spawn: per objective its strike settings and the waypoints "wp_2_<n>" to "wp_4_<n>";
// then "wp_0", "wp_1", "wp_5", and the planes no longer start in the air. The route's
// poses are those of the last objective in wp[2] to wp[4]; the detection trigger goes
// on them (compose/routes.h).
[[nodiscard]] BomberRoute lay_dogfight_route(RandomSource& random, const SideSettings& side,
                                             const PlacedObjectives& objectives, const AttackProfile& attack,
                                             const Spawns& spawns, std::string bomber_group);

}  // namespace missiongen
