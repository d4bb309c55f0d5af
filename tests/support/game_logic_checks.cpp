/*
 * Treats a mission as a graph of signals and finds out which flight leaders are given the orders
 * they need. A walk over the block tree gathers the indexed blocks, the planes and the starting
 * points; a search along Targets then marks what a signal can reach. Commands among the reached
 * blocks pass their orders to the entities in their Objects, and each plane is judged by the
 * entity it links to. Each stage needs the finished result of the one before.
 */
#include "support/game_logic_checks.h"

#include <map>
#include <set>

#include "mission_model/mission_tree.h"

namespace missiongen::testing {
namespace {

constexpr std::string_view source = "mission";

// The orders a flight leader's entity is given by logic that can fire.
struct Orders {
  bool take_off = false;
  bool route = false;
  bool land = false;
};

bool is_source(const MissionBlock& block) { return block.type == "MCU_TR_MissionBegin"; }

// An entity's Targets name its leader, an icon's the next icon, a cover command's the
// covered flight: none of them is a signal.
bool signals_targets(const MissionBlock& block) {
  return block.type.starts_with("MCU_") && block.type != "MCU_TR_Entity" && block.type != "MCU_Icon" &&
         block.type != "MCU_CMD_Cover";
}

}  // namespace

std::vector<std::string> game_logic_faults(std::string_view mission) {
  // The index map and the plane list hold pointers into this tree, so it must stay alive and
  // unchanged until the function returns.
  const MissionTree tree = read_mission_in_place(mission, source);
  std::map<long long, const MissionBlock*> by_index;
  std::vector<const MissionBlock*> planes;
  std::vector<long long> reached;
  // Stays -1 when there is no Options block, which leaves out the player count check at the end.
  long long mission_type = -1;
  for_each_block(tree.root(), [&](const MissionBlock& block, int) {
    if (block.type == "Options") mission_type = block.integer("MissionType", source);
    if (block.type == "Planes") return;
    for (const MissionBlock& child : block.children) {
      if (child.type == "Plane" && block.type != "Planes") planes.push_back(&child);
    }
    if (block.type == "Group" || !block.field("Index")) return;
    const long long index = block.integer("Index", source);
    // A later block with the same Index replaces the earlier one.
    by_index[index] = &block;
    if (is_source(block)) reached.push_back(index);
    for (const MissionBlock& events : block.children) {
      if (events.type != "OnEvents" && events.type != "OnReports") continue;
      // Event targets start the search whether or not the block that raises the event is itself
      // reached.
      for (const MissionBlock& event : events.children) reached.push_back(event.integer("TarId", source));
    }
  });
  for (const MissionBlock& top : tree.root().children) {
    if (top.type == "Plane") planes.push_back(&top);
  }

  std::set<long long> seen;
  while (!reached.empty()) {
    const long long index = reached.back();
    reached.pop_back();
    // Following each index once lets the search end when timers trigger each other in a loop. In
    // sound_mission it goes from begin 15 to timer 12 to icon 13 and stops there, as an icon
    // passes no signal on.
    if (!seen.insert(index).second) continue;
    const auto found = by_index.find(index);
    if (found == by_index.end() || !signals_targets(*found->second)) continue;
    for (const long long next : found->second->index_list("Targets", source)) reached.push_back(next);
  }

  std::map<long long, Orders> orders;
  for (const long long index : seen) {
    const auto found = by_index.find(index);
    if (found == by_index.end()) continue;
    const MissionBlock& block = *found->second;
    if (!block.type.starts_with("MCU_CMD_") && block.type != "MCU_Waypoint") continue;
    for (const long long object : block.index_list("Objects", source)) {
      // Flags add up over several commands: a waypoint and a landing command naming the same
      // entity set both route and land.
      Orders& given = orders[object];
      given.take_off |= block.type == "MCU_CMD_TakeOff";
      given.land |= block.type == "MCU_CMD_Land";
      given.route |= block.type == "MCU_Waypoint" || block.type == "MCU_CMD_AttackArea";
    }
  }

  std::vector<std::string> faults;
  int players = 0;
  for (const MissionBlock* plane : planes) {
    const std::string name(plane->text("Name"));
    // Counted before the checks that skip a plane, so wingmen and planes without an entity count
    // as well.
    if (plane->integer("AILevel", source) == 0) ++players;
    const long long entity = plane->integer("LinkTrId", source);
    const auto found = by_index.find(entity);
    if (found == by_index.end()) {
      faults.push_back("plane " + name + " has no entity");
      continue;
    }
    // Wingmen follow their leader's orders.
    if (!found->second->index_list("Targets", source).empty()) continue;
    // An entity that no reached command names gets a fresh entry with all flags false, and so is
    // reported for both route and landing.
    const Orders given = orders[entity];
    // StartInAir is 0 for a start in the air; other values mean the ground and need a take-off
    // command.
    if (plane->integer("StartInAir", source) != 0 && !given.take_off) {
      faults.push_back("plane " + name + " starts on the ground and no take-off command reaches it");
    }
    if (!given.route) faults.push_back("plane " + name + ": no waypoint or attack command reaches it");
    if (!given.land) faults.push_back("plane " + name + ": no landing command reaches it");
  }
  if (mission_type == 0 && players != 1) {
    faults.push_back("a single mission with " + std::to_string(players) + " player planes");
  }
  return faults;
}

}  // namespace missiongen::testing
