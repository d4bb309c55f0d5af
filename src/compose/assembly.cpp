#include "compose/assembly.h"

#include <vector>

#include "compose/choices.h"
#include "mission_text/primitives.h"
#include "platform/platform_memory.h"

namespace missiongen {

std::string assemble_mission(std::string_view scenery_inside, std::string_view front_line,
                             const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                             const std::array<std::string, 2>& lone_fighters) {
  const StartedFlights& allied = plans[index_of(Side::allied)].started;
  const StartedFlights& axis = plans[index_of(Side::axis)].started;
  std::vector<std::string_view> parts{
      mission_header, pieces.mission_options,
      allied.flights.lead, axis.flights.lead,
      allied.spawns.rear, axis.spawns.rear,
      allied.flights.escort, axis.flights.escort,
      allied.spawns.forward, axis.spawns.forward,
      allied.spawns.forward_respawn, axis.spawns.forward_respawn,
      plans[index_of(Side::allied)].ai_flights.patrols, plans[index_of(Side::axis)].ai_flights.patrols,
      lone_fighters[index_of(Side::allied)], lone_fighters[index_of(Side::axis)],
      pieces.placed_defences,
  };
  for (const SidePlan& side : plans) {
    parts.insert(parts.end(), side.objectives.groups.begin(), side.objectives.groups.end());
  }
  parts.insert(parts.end(), {pieces.mission_airfields, pieces.mission_transports, pieces.mission_logic,
                             pieces.mission_smoke, group_opening, scenery_inside, group_closing, front_line,
                             pieces.mission_icons,
                             mission_footer});

  // The mission runs to megabytes: size it once, then append.
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text;
  reserve_text(text, size);
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace missiongen
