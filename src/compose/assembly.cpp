#include "compose/assembly.h"

#include <vector>

#include "compose/choices.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::string assemble_mission(std::string_view scenery_inside, std::string_view front_line,
                             const MissionPieces& pieces, const std::array<SideTexts, 2>& texts) {
  const SideTexts& allied = texts[index_of(Side::allied)];
  const SideTexts& axis = texts[index_of(Side::axis)];
  std::vector<std::string_view> parts{
      mission_header, pieces.mission_options,
      allied.mission_blue_flight, axis.mission_blue_flight,
      allied.mission_blue_spawn, axis.mission_blue_spawn,
      allied.mission_red_flight, axis.mission_red_flight,
      allied.mission_red_spawn, axis.mission_red_spawn,
      allied.mission_fwd_spawn, axis.mission_fwd_spawn,
      allied.mission_patrols, axis.mission_patrols,
      allied.mission_lonewulf, axis.mission_lonewulf,
      pieces.mission_AAA,
  };
  for (const SideTexts* side : {&allied, &axis}) {
    parts.insert(parts.end(), side->mission_objective.begin(), side->mission_objective.end());
  }
  parts.insert(parts.end(), {pieces.mission_airfields, pieces.mission_transports, pieces.mission_logic,
                             pieces.mission_smoke, group_opening, scenery_inside, group_closing, front_line,
                             pieces.mission_icons,
                             mission_footer});

  // The mission runs to megabytes: size it once, then append.
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace missiongen
