#include "compose/assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "compose/templates.h"

namespace missiongen {
namespace {

// Every piece of the run holds a marker of its own, so the assembled text shows which
// pieces made it in, in what order, and whether any came twice.
TEST(AssembleMission, JoinsEveryPieceOnceInTheFixedOrder) {
  // Only the front line of the templates is written; the rest stays out.
  // The scenery is written from the joined templates' "Static" group as it stands there.
  const Templates templates("<joined templates>\nGroup\n{\n  Name = \"Static\";\n  <static>\n}\n", "<helpers>",
                            "<lines>", "<transport groups>");
  MissionPieces pieces;
  pieces.mission_options = "<options>";
  pieces.placed_defences = "<defences>";
  pieces.mission_airfields = "<airfields>";
  pieces.mission_transports = "<transports>";
  pieces.mission_logic = "<logic>";
  pieces.mission_smoke = "<smoke>";
  pieces.mission_icons = "<icons>";
  // Pieces the run holds but never writes into the mission.
  pieces.defence_pool = "<defence pool>";
  pieces.labels = "<labels>";

  std::array<SideTexts, 2> texts;
  SideTexts& allied = texts[0];
  SideTexts& axis = texts[1];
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
  // The sides place different numbers of objectives; each keeps its own order.
  allied.mission_objective = {"<allied objective 1>", "<allied objective 2>"};
  axis.mission_objective = {"<axis objective 1>"};
  allied.helpers_airfield = "<allied airfield helpers>";
  axis.helpers_airfield = "<axis airfield helpers>";

  EXPECT_EQ(assemble_mission(templates.group_inside("Static"), templates.lines(), pieces, texts),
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
            "<airfields><transports><logic><smoke>"
            "Group\n{\n  Name = \"Static\";\n  <static>\n}\n\n"
            "<lines><icons>"
            "\n# end of file");
}

}  // namespace
}  // namespace missiongen
