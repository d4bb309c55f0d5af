/*
 * Tests link_bridge_objectives, which ties a bridge objective to the map bridge it stands on, so
 * that destroying the bridge reports to the objective's counter. The fixtures write the scenery,
 * the placed objective variants and the joined templates as text, and plans_with packs the
 * variants into the plans of both sides. The function returns the rewritten scenery, or an empty
 * optional when there is nothing to link, and throws GenerationError when an objective has no
 * usable bridge. Expected results are compared as text, so spacing and block order count too.
 */
#include "compose/bridge_objectives.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

// A Static group's inside as the templates write it: two map bridges, the first at
// (1000, 2000), the second 5 km away.
std::string bridge(int index, std::string_view link, double x, double z) {
  // The link is passed as text: "0" stands for a bridge without an entity, any other value for the
  // Index of the entity it points to. std::to_string writes six decimals, which is why the new
  // entity is expected with "1000.000000" beside a height of "46.900".
  return "  Bridge\n  {\n    Index = " + std::to_string(index) + ";\n    Name = \"Bridge\";\n    LinkTrId = " +
         std::string(link) + ";\n    XPos = " + std::to_string(x) + ";\n    YPos = 46.900;\n    ZPos = " +
         std::to_string(z) + ";\n    XOri = 0.000;\n    YOri = 77.630;\n    ZOri = 0.000;\n"
         "    Model = \"graphics\\bridges\\bridge_road_100.mgm\";\n    Durability = 15000;\n  }\n\n";
}

// This block stands 10 from the first bridge and is no Bridge itself. For an objective at (1030,
// 1980) it is even nearer than the bridge, about 28 against 36, so a search that ignored the block
// type would pick it.
const std::string station = "  Block\n  {\n    Index = 3;\n    Name = \"Block\";\n    LinkTrId = 0;\n"
                            "    XPos = 1010.000;\n    YPos = 0.000;\n    ZPos = 2000.000;\n  }\n\n";
const std::string scenery = station + bridge(1, "0", 1000.0, 2000.0) + bridge(2, "0", 6000.0, 2000.0);

// A placed bridge variant, as the generic template holds it after the run's move: its
// point, icon and counter (Index `counter`), but no target of its own.
std::string bridge_variant(std::string_view name, double x, double z, int counter, std::string_view extra = {}) {
  // The extra text goes in ahead of the counter; a test uses it to give the variant a bridge and
  // entity of its own.
  return "Group\n{\n  Name = \"" + std::string(name) + "\";\n  Index = 900;\n  Desc = \"\";\n"
         "  MCU_Waypoint\n  {\n    Index = 901;\n    Name = \"primary_objective\";\n    XPos = " + std::to_string(x) +
         ";\n    YPos = 0.000;\n    ZPos = " + std::to_string(z) +
         ";\n    XOri = 0.000;\n    YOri = 0.000;\n    ZOri = 0.000;\n  }\n\n" + std::string(extra) +
         "  MCU_Counter\n  {\n    Index = " + std::to_string(counter) +
         ";\n    Name = \"Trigger Counter\";\n    Targets = [905];\n    Counter = 1;\n  }\n\n}\n\n";
}

// Types and groups are parallel lists: the type at a position describes the group text at the same
// position, so both must have the same order and length. The axis side is empty unless given.
std::array<SidePlan, 2> plans_with(std::vector<std::string> allied_types, std::vector<std::string> allied_groups,
                                   std::vector<std::string> axis_types = {},
                                   std::vector<std::string> axis_groups = {}) {
  std::array<SidePlan, 2> plans;
  plans[0].objectives.types = target_types_named(allied_types);
  plans[0].objectives.groups = std::move(allied_groups);
  plans[1].objectives.types = target_types_named(axis_types);
  plans[1].objectives.groups = std::move(axis_groups);
  return plans;
}

// The joined templates' highest Index is 3457: the new entity takes the next.
const std::string joined = "  Index = 12;\n  SetIndex = 0;\n  Index = 3457;\n  Index = 40;\n";

// The second objective is an airfield with an empty group, so the bridge has to be found by its
// type among others. The new Index 3458 must appear twice, as the bridge's LinkTrId and as the
// entity's own Index.
TEST(BridgeObjectives, TheBridgeAtTheObjectiveGetsAnEntityReportingItsDestructionToTheCounter) {
  const auto plans = plans_with({"bridge", "airfield"},
                                {bridge_variant("objective_bridge_allied_1", 1030.0, 1980.0, 904), "Group\n{\n}\n\n"});
  const auto linked = link_bridge_objectives(scenery, joined, plans);
  ASSERT_TRUE(linked);
  std::string linked_bridge = bridge(1, "3458", 1000.0, 2000.0);
  const std::string entity =
      "  MCU_TR_Entity\n  {\n    Index = 3458;\n    Name = \"Bridge entity\";\n    Desc = \"\";\n    Targets = [];\n"
      "    Objects = [];\n    XPos = 1000.000000;\n    YPos = 46.900;\n    ZPos = 2000.000000;\n    XOri = 0.00;\n"
      "    YOri = 0.00;\n    ZOri = 0.00;\n    Enabled = 1;\n    MisObjID = 1;\n    OnEvents\n    {\n"
      "      OnEvent\n      {\n        Type = 13;\n        TarId = 904;\n      }\n    }\n  }\n";
  // The bridge text ends in a blank line. Inserting before its last newline puts the entity after
  // that blank line and leaves one behind the entity, ahead of the next block.
  linked_bridge.insert(linked_bridge.size() - 1, "\n" + entity);
  // The station beside the bridge and the bridge beyond reach stay as they were.
  EXPECT_EQ(*linked, station + linked_bridge + bridge(2, "0", 6000.0, 2000.0));
}

TEST(BridgeObjectives, MissionsWithoutAnObjectiveOnAMapBridgeKeepTheirScenery) {
  const std::string own_target = "  Bridge\n  {\n    Index = 950;\n    LinkTrId = 951;\n  }\n\n"
                                 "  MCU_TR_Entity\n  {\n    Index = 951;\n    MisObjID = 950;\n  }\n\n";
  std::string without_counter = bridge_variant("objective_bridge_allied_1", 1000.0, 2000.0, 904);
  // The 11 is the length of "MCU_Counter". Renaming the block leaves its Index and place alone, so
  // the missing counter is the only difference from a variant that would be linked.
  without_counter.replace(without_counter.find("MCU_Counter"), 11, "MCU_Timer");
  const struct {
    const char* what;
    std::array<SidePlan, 2> plans;
  } cases[] = {
      {"no bridge objective", plans_with({"airfield", "train"}, {"Group\n{\n}\n\n", "Group\n{\n}\n\n"})},
      {"a variant that brings its own bridge and entity",
       plans_with({"bridge"}, {bridge_variant("objective_bridge_allied_1", 1000.0, 2000.0, 904, own_target)})},
      {"a variant with nothing that counts", plans_with({"bridge"}, {without_counter})},
      {"a counter in an objective of another type",
       plans_with({"airfield"}, {bridge_variant("objective_airfield_allied_1", 1000.0, 2000.0, 904)})},
  };
  // An empty result tells the caller that the scenery needs no change. The variants with a
  // position stand exactly on the first bridge, so distance cannot be what rules them out.
  for (const auto& c : cases) EXPECT_FALSE(link_bridge_objectives(scenery, joined, c.plans)) << c.what;
}

// The objectives lie 10 and about 22 from the second bridge, so both sides find the same one. Its
// single entity carries one event for each counter, allied 904 before axis 1204, and the first
// bridge keeps its link of 0.
TEST(BridgeObjectives, TwoObjectivesOnOneBridgeShareItsEntity) {
  const auto plans = plans_with({"bridge"}, {bridge_variant("objective_bridge_allied_1", 5990.0, 2000.0, 904)},
                                {"bridge"}, {bridge_variant("objective_bridge_axis_1", 6020.0, 2010.0, 1204)});
  const auto linked = link_bridge_objectives(scenery, joined, plans);
  ASSERT_TRUE(linked);
  EXPECT_NE(linked->find(bridge(1, "0", 1000.0, 2000.0)), std::string::npos);
  EXPECT_NE(linked->find("    Index = 2;\n    Name = \"Bridge\";\n    LinkTrId = 3458;\n"), std::string::npos);
  EXPECT_NE(linked->find("    MisObjID = 2;\n    OnEvents\n    {\n      OnEvent\n      {\n        Type = 13;\n"
                         "        TarId = 904;\n      }\n      OnEvent\n      {\n        Type = 13;\n"
                         "        TarId = 1204;\n      }\n    }\n  }\n"),
            std::string::npos)
      << *linked;
  // A second entity would have taken the next Index, 3459.
  EXPECT_EQ(linked->find("Index = 3459;"), std::string::npos);
}

// The existing entity keeps its Index 7 and the bridge its link, so no new entity appears. The
// event goes into the OnEvents block, which is created when the entity has none.
TEST(BridgeObjectives, ABridgeWithAnEntityHasTheEventAddedToIt) {
  const std::string entity_head = "  MCU_TR_Entity\n  {\n    Index = 7;\n    Name = \"Bridge entity\";\n    MisObjID = 1;\n";
  const std::string events = "    OnEvents\n    {\n      OnEvent\n      {\n        Type = 12;\n        TarId = 70;\n"
                             "      }\n    }\n";
  const std::string kill = "      OnEvent\n      {\n        Type = 13;\n        TarId = 904;\n      }\n";
  const auto plans = plans_with({"bridge"}, {bridge_variant("objective_bridge_allied_1", 1000.0, 2000.0, 904)});
  const struct {
    const char* what;
    std::string entity;
    std::string expected;
  } cases[] = {
      {"without events", entity_head + "  }\n\n",
       entity_head + "    OnEvents\n    {\n" + kill + "    }\n  }\n\n"},
      {"with events", entity_head + events + "  }\n\n",
       entity_head + events.substr(0, events.size() - 6) + kill + "    }\n  }\n\n"},
  };
  for (const auto& c : cases) {
    const std::string linked_scenery = bridge(1, "7", 1000.0, 2000.0) + c.entity;
    const auto linked = link_bridge_objectives(linked_scenery, joined, plans);
    ASSERT_TRUE(linked) << c.what;
    EXPECT_EQ(*linked, bridge(1, "7", 1000.0, 2000.0) + c.expected) << c.what;
  }
}

// The first objective is 2101 - 2000 = 101 from the nearest bridge, just past the reach of 100. In
// the second case the bridge is found, but its link 77 leads to no entity, and that must stop the
// run rather than be replaced by a new one.
TEST(BridgeObjectives, AnObjectiveWithoutItsBridgeStopsTheRun) {
  const struct {
    const char* what;
    std::string scenery;
    std::array<SidePlan, 2> plans;
    const char* message;
  } cases[] = {
      {"no bridge within reach", scenery,
       plans_with({"bridge"}, {bridge_variant("objective_bridge_allied_2", 1000.0, 2101.0, 904)}),
       "the bridge objective \"objective_bridge_allied_2\" at (1000.000, 2101.000) has no Bridge block within 100 m "
       "in the group \"Static\" whose destruction it could count"},
      {"a link to no entity", bridge(1, "77", 1000.0, 2000.0),
       plans_with({"bridge"}, {bridge_variant("objective_bridge_allied_1", 1000.0, 2000.0, 904)}),
       "the Bridge block of Index 1 in the group \"Static\" has LinkTrId 77, and no MCU_TR_Entity of that Index "
       "stands in the group \"Static\" to count its destruction"},
  };
  for (const auto& c : cases) {
    try {
      (void)link_bridge_objectives(c.scenery, joined, c.plans);
      // Reached only if nothing was thrown. The failure is recorded without ending the test, so
      // the remaining cases still run.
      ADD_FAILURE() << c.what << ": no stop";
    } catch (const GenerationError& error) {
      // The whole message is compared, including the coordinates with three decimals, because it
      // has to name the objective or bridge at fault.
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace missiongen
