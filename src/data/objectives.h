#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// How flights and placement treat a target type. A type no row names has none of these.
struct TargetTraits {
  bool ground_units = false;  // units the AI bombers attack as ground targets, not as a place
  bool moving = false;        // a convoy or column: attacked over a wide area
  bool airborne = false;      // attacked in the air, not on the ground
  bool has_route = false;     // its location carries the "WP1" point the units drive to
};

// The traits of the table's rows.
inline constexpr TargetTraits a_place{};
inline constexpr TargetTraits ground_target{.ground_units = true};
inline constexpr TargetTraits convoy{.ground_units = true, .moving = true};
inline constexpr TargetTraits column{.ground_units = true, .moving = true, .has_route = true};
inline constexpr TargetTraits in_the_air{.airborne = true};

// A target type with its map icon kind, how flights treat it and the two briefing
// situations, in this order.
struct ObjectiveDesc {
  std::string_view target_type;
  int icon_number;
  TargetTraits traits;
  std::array<std::string_view, 2> situations;
};

inline constexpr auto OBJECTIVE_DESC_ALL = std::to_array<ObjectiveDesc>({
    // target type, icon number, traits, {situation text 1, situation text 2}
    {"airfield", 511, a_place, {"Reconaissance reports enemy bombers lined up on one of their airfields.", "The recent enemy bomber raids have slowed down our offensive."}},
    {"artillery", 505, ground_target, {"Our spotters have located an active enemy artillery battery.", "Enemy artillery barrages are slowing down our counter attack."}},
    {"train", 508, ground_target, {"An enemy train has been spotted that is unloading supplies and troops.", "The enemy is using rail to supply the front lines."}},
    {"ammo dump", 507, a_place, {"An ammo dump has been photographed some distance behind the front lines.", "The enemy is no doubt preparing for an assault the way they are stockpiling ammo."}},
    {"bridge", 510, a_place, {"After yesterday's successful bridge attack, the enemy has built a replacement pontoon bridge.", "River crossings are priority targets for disrupting enemy communications."}},
    {"armor", 503, ground_target, {"The enemy has moved up armored units to forward positions.", "An enemy tank platoon has been spotted close to our lines."}},
    {"fuel dump", 507, a_place, {"An active fuel storage has been found some distance behind the enemy lines.", "Fuel dumps are important targets if we want to slow down the enemy."}},
    {"patrol", 201, a_place, {"Enemy air activity has increased recently. We have to protect our air space.", "The best way to protect our bombers is to fly offensive patrols."}},
    {"garrison", 507, a_place, {"An enemy garrison has been located close to the front lines.", "Enemy troop concentrations have been discovered by our reconaissance planes."}},
    {"HQ", 507, a_place, {"Our intelligence network provided us with the location of the enemy headquarters.", "While looking for enemy troop locations, our reconaissance planes found the enemy headquarters."}},
    {"vehicles", 501, column, {"Enemy transports are ferrying reinforcements around the clock.", "Enemy vehicle columns have been spotted by one of our patrols."}},
    {"ships", 509, convoy, {"An enemy ship convoy carrying supplies and reinforcements has been spotted.", "Our reconaissance planes have located an enemy ship convoy carrying reinforcements."}},
    {"balloon", 509, in_the_air, {"An enemy balloon is directing accurate fire on our lines.", "Our forward observers spotted an enemy balloon which is tracking our troop movements."}},
    {"resupply", 509, a_place, {"The division is holding the line, but the men are running out of ammo and supplies.", "The troops near the front line can't be resupplied by road, but are in desperate need of supplies."}},
    {"rescue", 509, a_place, {"One of our pilots crash landed behind enemy lines. If we get to him in time we may rescue him.", "Your wing man was shot down during the last mission. He was last seen gliding to the deck behind enemy lines."}},
});

// The row of `target_type`, matched exactly; an unknown type stops the run.
[[nodiscard]] const ObjectiveDesc& objective_desc(std::string_view target_type);

// The traits of the row of `target_type`; none for a type the table lacks.
[[nodiscard]] TargetTraits target_traits(std::string_view target_type);

// The type whose groups and helper locations a drawn `target_type` is placed with: "ships"
// are placed as "boats" when `helpers` (the helper group) has no ships locations.
[[nodiscard]] std::string_view placed_target_type(std::string_view target_type, std::string_view helpers);

// A kind of ground objective: its name as the settings and the templates spell it (any
// group "Objectives_<name>" of a template makes one), with its row of OBJECTIVE_DESC_ALL
// looked up once. A name the table lacks has no row and no traits.
class TargetType {
 public:
  explicit TargetType(std::string name);

  [[nodiscard]] const std::string& name() const { return name_; }
  // Its row; none for a type of the templates only.
  [[nodiscard]] const ObjectiveDesc* row() const { return row_; }
  [[nodiscard]] TargetTraits traits() const { return row_ == nullptr ? a_place : row_->traits; }
  // Its briefing situations; a type without a row stops the run.
  [[nodiscard]] const std::array<std::string_view, 2>& situations() const;
  // The name its groups and helper locations are found by (placed_target_type).
  [[nodiscard]] std::string_view placed_name(std::string_view helpers) const {
    return placed_target_type(name_, helpers);
  }

  friend bool operator==(const TargetType& type, std::string_view name) { return type.name_ == name; }
  friend bool operator==(const TargetType& a, const TargetType& b) { return a.name_ == b.name_; }

 private:
  std::string name_;
  const ObjectiveDesc* row_;
};

// The types of a list of names, in its order.
[[nodiscard]] std::vector<TargetType> target_types_named(const std::vector<std::string>& names);

}  // namespace missiongen
