#pragma once

#include <array>
#include <string_view>

namespace missiongen {

// A target type with its map icon kind and the two briefing situations, in this order.
struct ObjectiveDesc {
  std::string_view target_type;
  int icon_number;
  std::array<std::string_view, 2> situations;
};

inline constexpr auto OBJECTIVE_DESC_ALL = std::to_array<ObjectiveDesc>({
    // target type, icon number, {situation text 1, situation text 2}
    {"airfield", 511, {"Reconaissance reports enemy bombers lined up on one of their airfields.", "The recent enemy bomber raids have slowed down our offensive."}},
    {"artillery", 505, {"Our spotters have located an active enemy artillery battery.", "Enemy artillery barrages are slowing down our counter attack."}},
    {"train", 508, {"An enemy train has been spotted that is unloading supplies and troops.", "The enemy is using rail to supply the front lines."}},
    {"ammo dump", 507, {"An ammo dump has been photographed some distance behind the front lines.", "The enemy is no doubt preparing for an assault the way they are stockpiling ammo."}},
    {"bridge", 510, {"After yesterday's successful bridge attack, the enemy has built a replacement pontoon bridge.", "River crossings are priority targets for disrupting enemy communications."}},
    {"armor", 503, {"The enemy has moved up armored units to forward positions.", "An enemy tank platoon has been spotted close to our lines."}},
    {"fuel dump", 507, {"An active fuel storage has been found some distance behind the enemy lines.", "Fuel dumps are important targets if we want to slow down the enemy."}},
    {"patrol", 201, {"Enemy air activity has increased recently. We have to protect our air space.", "The best way to protect our bombers is to fly offensive patrols."}},
    {"garrison", 507, {"An enemy garrison has been located close to the front lines.", "Enemy troop concentrations have been discovered by our reconaissance planes."}},
    {"HQ", 507, {"Our intelligence network provided us with the location of the enemy headquarters.", "While looking for enemy troop locations, our reconaissance planes found the enemy headquarters."}},
    {"vehicles", 501, {"Enemy transports are ferrying reinforcements around the clock.", "Enemy vehicle columns have been spotted by one of our patrols."}},
    {"ships", 509, {"An enemy ship convoy carrying supplies and reinforcements has been spotted.", "Our reconaissance planes have located an enemy ship convoy carrying reinforcements."}},
    {"balloon", 509, {"An enemy balloon is directing accurate fire on our lines.", "Our forward observers spotted an enemy balloon which is tracking our troop movements."}},
    {"resupply", 509, {"The division is holding the line, but the men are running out of ammo and supplies.", "The troops near the front line can't be resupplied by road, but are in desperate need of supplies."}},
    {"rescue", 509, {"One of our pilots crash landed behind enemy lines. If we get to him in time we may rescue him.", "Your wing man was shot down during the last mission. He was last seen gliding to the deck behind enemy lines."}},
});

// The row of `target_type`, matched exactly; an unknown type stops the run.
[[nodiscard]] const ObjectiveDesc& objective_desc(std::string_view target_type);

// How flights and placement treat a target type. A type no rule names has none of these.
struct TargetTraits {
  bool ground_units = false;  // units the AI bombers attack as ground targets, not as a place
  bool moving = false;        // a convoy or column: attacked over a wide area
  bool airborne = false;      // attacked in the air, not on the ground
  bool has_route = false;     // its location carries the "WP1" point the units drive to
};

[[nodiscard]] TargetTraits target_traits(std::string_view target_type);

// The type whose groups and helper locations a drawn `target_type` is placed with: "ships"
// are placed as "boats" when `helpers` (the helper group) has no ships locations.
[[nodiscard]] std::string_view placed_target_type(std::string_view target_type, std::string_view helpers);

}  // namespace missiongen
