#include "compose/assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "compose/templates.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

// Every piece of the run holds a marker of its own, so the assembled text shows which
// pieces made it in, in what order, and whether any came twice.
TEST(AssembleMission, JoinsEveryPieceOnceInTheFixedOrder) {
  // Only the front line of the templates is written; the rest stays out.
  // The scenery is written from the joined templates' "Static" group as it stands there.
  const Templates templates("<joined templates>\n" + testing::group("Static", "<static>\n"), "<helpers>", "<lines>",
                            "<transport groups>");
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

  std::array<SidePlan, 2> plans;
  StartedFlights& allied = plans[0].started;
  StartedFlights& axis = plans[1].started;
  allied.flights = {"<allied blue flight>", "<allied red flight>"};
  axis.flights = {"<axis blue flight>", "<axis red flight>"};
  allied.spawns = {"<allied blue spawn>", "<allied red spawn>", "<allied fwd spawn>"};
  axis.spawns = {"<axis blue spawn>", "<axis red spawn>", "<axis fwd spawn>"};
  plans[0].ai_flights.patrols = "<allied patrols>";
  plans[1].ai_flights.patrols = "<axis patrols>";
  const std::array<std::string, 2> lone_fighters{"<allied lone fighter>", "<axis lone fighter>"};
  // The sides place different numbers of objectives; each keeps its own order.
  plans[0].objectives.groups = {"<allied objective 1>", "<allied objective 2>"};
  plans[1].objectives.groups = {"<axis objective 1>"};

  const std::string expected =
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
      "Group\n{\n  Name = \"Static\";\n  Index = 1;\n  Desc = \"\";\n  <static>\n}\n\n"
      "<lines><icons>"
      "\n# end of file";
  EXPECT_EQ(assemble_mission(templates.group_inside("Static"), templates.lines(), pieces, plans, lone_fighters),
            expected);

  // Built in the buffer of a text the run gives up, the mission is the same wherever the
  // scenery lies in it: moved towards the end (little text before it) or towards the start.
  const std::string scenery(templates.group_inside("Static"));
  for (const std::string& joined : {scenery + "<rest>", std::string(2000, '-') + scenery + "<rest>",
                                    std::string(20, '-') + scenery}) {
    OwnedScenery owned{joined, joined.find(scenery), scenery.size()};
    EXPECT_EQ(assemble_mission(std::move(owned), templates.lines(), pieces, plans, lone_fighters), expected)
        << joined.size();
  }
}

}  // namespace
}  // namespace missiongen
