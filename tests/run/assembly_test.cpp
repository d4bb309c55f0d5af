#include "run/assembly.h"

#include <gtest/gtest.h>

#include <string>

namespace missiongen {
namespace {

// Every piece of the run holds a marker of its own, so the assembled text shows which
// pieces made it in, in what order, and whether any came twice.
TEST(AssembleMission, JoinsEveryPieceOnceInTheFixedOrder) {
  RunState state;
  SideState& allied = state.allied();
  SideState& axis = state.axis();
  state.mission_options = "<options>";
  allied.mission_blue_flight = "<allied blue flight>";
  axis.mission_blue_flight = "<axis blue flight>";
  allied.mission_blue_spawn = "<allied blue spawn>";
  axis.mission_blue_spawn = "<axis blue spawn>";
  allied.mission_red_flight = "<allied red flight>";
  axis.mission_red_flight = "<axis red flight>";
  allied.mission_red_spawn = "<allied red spawn>";
  axis.mission_red_spawn = "<axis red spawn>";
  allied.mission_fwd_spawn = "<allied fwd spawn>";
  axis.mission_fwd_spawn = "<axis fwd spawn>";
  allied.mission_patrols = "<allied patrols>";
  axis.mission_patrols = "<axis patrols>";
  allied.mission_lonewulf = "<allied lone fighter>";
  axis.mission_lonewulf = "<axis lone fighter>";
  state.mission_AAA = "<defences>";
  // Only the side's objectives in use count; a leftover third text stays out.
  allied.nobj = 2;
  allied.mission_objective = {"<allied objective 1>", "<allied objective 2>", "<allied stale objective>"};
  axis.nobj = 1;
  axis.mission_objective = {"<axis objective 1>", "<axis stale objective>", "<axis stale objective>"};
  state.mission_airfields = "<airfields>";
  state.mission_transports = "<transports>";
  state.mission_logic = "<logic>";
  state.mission_smoke = "<smoke>";
  state.mission_static = "<static>";
  state.mission_lines = "<lines>";
  state.mission_icons = "<icons>";
  // Texts the run holds but never writes.
  state.mission_template = "<joined templates>";
  state.mission_AAA_all = "<defence pool>";
  state.helper_group = "<helpers>";
  state.transport_groups = "<transport groups>";

  EXPECT_EQ(assemble_mission(state),
            "# Mission File Version = 1.0;\n\n"
            "<options>"
            "<allied blue flight><axis blue flight>"
            "<allied blue spawn><axis blue spawn>"
            "<allied red flight><axis red flight>"
            "<allied red spawn><axis red spawn>"
            "<allied fwd spawn><axis fwd spawn>"
            "<allied patrols><axis patrols>"
            "<allied lone fighter><axis lone fighter>"
            "<defences>"
            "<allied objective 1><allied objective 2><axis objective 1>"
            "<airfields><transports><logic><smoke><static><lines><icons>"
            "\n# end of file");
}

}  // namespace
}  // namespace missiongen
