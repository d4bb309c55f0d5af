/*
 * Generates a cooperative and a dogfight mission in which both sides strike a bridge, and follows
 * the links that make the bridge count. The written mission is read into a tree, and index_of()
 * then lists its blocks by Index, its bridges and its groups by name. From a side's objective the
 * test goes to the bridge at the same place, to the bridge's entity, to the objective's counter
 * and on to the side's total. The finished mission must also pass the game logic checks and the
 * mission check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "mission_model/mission_tree.h"
#include "review/mission_check.h"
#include "support/game_logic_checks.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

constexpr std::string_view source = "mission";

// The mission's blocks by Index, its Bridge blocks and each side's bridge objective groups.
struct MissionIndex {
  // The pointers here and below lead into the MissionTree given to index_of(), so the tree has to
  // outlive this struct.
  std::map<long long, const MissionBlock*> by_index;
  std::vector<const MissionBlock*> bridges;
  std::map<std::string, const MissionBlock*, std::less<>> groups;  // by name
};

MissionIndex index_of(const MissionTree& tree) {
  MissionIndex index;
  for_each_block(tree.root(), [&](const MissionBlock& block, int) {
    if (block.type == "Bridge") index.bridges.push_back(&block);
    // The names keep the double quotes they have in the mission, so lookups must include them.
    // With two groups of one name emplace keeps the first, whereas by_index below keeps the last
    // block of an Index.
    if (block.type == "Group") index.groups.emplace(block.text("Name"), &block);
    if (block.type != "Group" && block.type != "Plane" && block.field("Index")) {
      index.by_index[block.integer("Index", source)] = &block;
    }
  });
  return index;
}

// The blocks a block signals, followed along Targets from `from` for `hops` steps.
std::set<long long> reached_from(const MissionIndex& index, long long from, int hops) {
  // Goes outwards one step at a time and includes the start itself. With 5 signalling 6 and 6
  // signalling 7, two hops from 5 give 5, 6 and 7. Only a target seen for the first time joins the
  // next front, so loops among the blocks are not walked again.
  std::set<long long> reached{from};
  std::vector<long long> front{from};
  for (int hop = 0; hop < hops; ++hop) {
    std::vector<long long> next;
    for (const long long at : front) {
      const auto block = index.by_index.find(at);
      // An Index without a block in by_index stays in the result but leads no further.
      if (block == index.by_index.end()) continue;
      for (const long long target : block->second->index_list("Targets", source)) {
        if (reached.insert(target).second) next.push_back(target);
      }
    }
    front = std::move(next);
  }
  return reached;
}

// The name has to be given with its double quotes; -1 means that no block in by_index carries it.
long long named_index(const MissionIndex& index, std::string_view name) {
  for (const auto& [at, block] : index.by_index) {
    if (block->text("Name") == name) return at;
  }
  return -1;
}

// A side's bridge objective in a mission generated from the examples: the map's bridge it
// stands on has an entity whose kill event reaches the objective's counter, and that
// counter's chain reaches the side's objective total; the mission still plays and checks
// clean. Both sides strike bridges, cooperative and dogfight (three objectives a side).
TEST(BridgeObjectiveCounting, TheMapBridgeOfABridgeObjectiveCountsTowardsTheSidesTotal) {
  for (const char* game_type : {"cooperative", "dogfight"}) {
    RunFixture fixture;
    fixture.set("game_type", game_type);
    fixture.set("scenario_allied", "2");
    fixture.set("scenario_axis", "2");
    fixture.set("mission_target_allied", "bridge");
    fixture.set("mission_target_axis", "bridge");
    fixture.run();
    const std::string folder = std::string(game_type) == "dogfight" ? "Multiplayer/Dogfight" : "Multiplayer/Cooperative";
    std::string mission = read_file(fixture.output(".mission", folder));
    std::erase(mission, '\r');
    const MissionTree tree = read_mission_in_place(mission, source);
    const MissionIndex index = index_of(tree);

    for (const std::string side : {"allied", "axis"}) {
      const std::string what = std::string(game_type) + " " + side;
      const MissionBlock* objective = nullptr;
      // The groups come in name order and the loop does not stop at a match, so where a side has
      // several bridge objectives the last one is followed.
      for (const auto& [name, group] : index.groups) {
        if (name.starts_with("\"objective_bridge_" + side + "_")) objective = group;
      }
      ASSERT_NE(objective, nullptr) << what;
      const MissionBlock* counter = nullptr;
      const MissionBlock* point = nullptr;
      for (const MissionBlock& child : objective->children) {
        if (child.type == "MCU_Counter") counter = &child;
        if (child.text("Name") == "\"primary_objective\"") point = &child;
      }
      ASSERT_NE(counter, nullptr) << what;
      ASSERT_NE(point, nullptr) << what;
      const long long counter_index = counter->integer("Index", source);

      // The bridge under the objective, its entity and the entity's kill event.
      const MissionBlock* bridge = nullptr;
      for (const MissionBlock* candidate : index.bridges) {
        // Positions match when they lie less than 1.0 apart on the ground: offsets of 0.3 and 0.4
        // give 0.5 and match, 0.6 and 0.8 give 1.0 and do not.
        if (std::hypot(candidate->number("XPos", source) - point->number("XPos", source),
                       candidate->number("ZPos", source) - point->number("ZPos", source)) < 1.0) {
          bridge = candidate;
        }
      }
      ASSERT_NE(bridge, nullptr) << what << ": no map bridge under the objective";
      const auto entity = index.by_index.find(bridge->integer("LinkTrId", source));
      ASSERT_NE(entity, index.by_index.end()) << what << ": the bridge has no entity";
      EXPECT_EQ(entity->second->type, "MCU_TR_Entity") << what;
      EXPECT_EQ(entity->second->integer("MisObjID", source), bridge->integer("Index", source)) << what;
      bool counted = false;
      // The events sit two levels below the entity, and one event must have both the type and the
      // counter as its target; the two found in separate events do not count.
      for (const MissionBlock& events : entity->second->children) {
        for (const MissionBlock& event : events.children) {
          counted |= event.integer("Type", source) == 13 && event.integer("TarId", source) == counter_index;
        }
      }
      EXPECT_TRUE(counted) << what << ": the bridge's destruction does not reach the objective's counter";
      EXPECT_EQ(counter->integer("Counter", source), 1) << what;

      const long long total = named_index(index, "\"objective_total_" + side + "\"");
      ASSERT_GE(total, 0) << what;
      EXPECT_TRUE(reached_from(index, counter_index, 2).contains(total)) << what;
    }
    EXPECT_EQ(testing::game_logic_faults(mission), std::vector<std::string>{}) << game_type;
    const CheckReport report =
        check_mission(mission, "m.mission", read_file(fixture.output(".eng", folder)), "m.eng");
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.problems.empty()) << game_type << ": " << report.problems.front();
  }
}

}  // namespace
}  // namespace missiongen
