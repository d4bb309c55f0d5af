#include "compose/assembly.h"

#include <initializer_list>

namespace missiongen {

std::string assemble_mission(const RunState& state) {
  std::string text;
  const auto append = [&text](std::initializer_list<const std::string*> pieces) {
    for (const std::string* piece : pieces) text += *piece;
  };
  const SideState& allied = state.side_states[0];
  const SideState& axis = state.side_states[1];
  text += mission_header;
  append({&state.mission_options});
  append({&allied.mission_blue_flight, &axis.mission_blue_flight});
  append({&allied.mission_blue_spawn, &axis.mission_blue_spawn});
  append({&allied.mission_red_flight, &axis.mission_red_flight});
  append({&allied.mission_red_spawn, &axis.mission_red_spawn});
  append({&allied.mission_fwd_spawn, &axis.mission_fwd_spawn});
  append({&allied.mission_patrols, &axis.mission_patrols});
  append({&allied.mission_lonewulf, &axis.mission_lonewulf});
  append({&state.mission_AAA});
  for (const SideState* side : {&allied, &axis}) {
    for (int i = 0; i < side->objective_count; ++i) text += side->mission_objective[static_cast<std::size_t>(i)];
  }
  append({&state.mission_airfields, &state.mission_transports, &state.mission_logic, &state.mission_smoke,
          &state.mission_static, &state.mission_lines, &state.mission_icons});
  text += mission_footer;
  return text;
}

}  // namespace missiongen
