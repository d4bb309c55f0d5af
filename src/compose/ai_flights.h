#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"

namespace missiongen {

// One computer-flown flight as create_AI_flight builds it.
struct AiFlightDescription {
  std::string_view patrols;        // the text of "Patrols", or what lies inside it
  std::string_view flight_prefix;  // the flight's group is flight_prefix + flight_id
  int flight_id = 1;
  int amount = 0;                          // planes kept
  const std::vector<std::string>& planes;  // the ids the flight's plane is drawn from
  std::string_view list_name;              // how a fault names that list; empty for none
  std::string_view patrol_prefix;          // the helpers' patrol points, prefix + number
  double altitude = 0;                     // of the patrol areas, before their offsets
  Country country = Country::russia;       // whose skin the plane wears
  Season season = Season::summer;
};

// Builds one computer-flown flight: the group `flight_prefix` + `flight_id` cut from
// `patrols`, flying a plane chosen from `planes`. A flight with patrol areas ("Area_<n>")
// gets them on distinct random points `patrol_prefix` + number of the helpers of
// `templates`, each at `altitude` plus a random offset (250 to 750 m below 2000 m,
// otherwise -250 to 750 m), and is first re-placed at its start point of "helpers_AI"
// moved a random fraction (0 to 0.5) of the way towards the second area. The planes
// beyond `amount` are removed with their entities; empty skins get the country's skin of
// the plane and then, in winter, the plane's winter skin; every speed becomes the plane's
// cruise speed. Random draws come in this order: plane, patrol points, start altitude
// offset, fraction, one offset per area.
// A missing flight group or start point, a flight with exactly one area, fewer patrol points
// than areas and an empty `planes` stop the run; so does a drawn id that is no aircraft,
// the message naming `list_name` where given.
[[nodiscard]] std::string create_AI_flight(const AiFlightDescription& flight, const Templates& templates,
                                           RandomSource& random);

// The side's AI patrol flights, in its pass after the attack profile: draws the row of the
// flight-size table (always; the first row also sends a lone fighter), and when
// `frame.settings.ai_flights` builds the side's two flights (a Patrol side: fighters and
// bombers striking the attack profile's strike point; any other: two fighter flights)
// and writes the intercept chance of the setting "intercept_chance_<other side>" into
// every "intercept_random", then every "Switch_1". Flights are cut from `templates`,
// skinned for `country` and `season`.
[[nodiscard]] AiFlights make_ai_flights(const MissionKeys& keys, RandomSource& random, const MissionFrame& frame,
                                        const Templates& templates, Season season, const SideSettings& side,
                                        Country country, const AttackProfile& attack);

// After the side loop, when `frame.settings.ai_flights`: a side whose AI flights send a
// lone fighter (allied first, then axis) gets one, centred on a point of the other side's
// route between wp[2] and wp[4], 1250 m above it (750 m in the first war). `plans` and
// the answer are indexed allied, axis; a side without a lone fighter answers "".
[[nodiscard]] std::array<std::string, 2> make_lone_fighters(RandomSource& random, const MissionFrame& frame,
                                                           const Templates& templates, Season season,
                                                           const std::array<SidePlan, 2>& plans);

}  // namespace missiongen
