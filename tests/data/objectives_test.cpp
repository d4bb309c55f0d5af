/*
 * Checks the table of target types: its briefing texts and icon numbers, the traits of each type,
 * and what happens to a name without a row. It also checks which type a placed group's name stands
 * for.
 */
#include "data/objectives.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

// Upper and lower case count: "HQ" has a row, "hq" stops with an error.
TEST(ObjectiveDesc, LooksUpTheTargetTypeExactly) {
  const ObjectiveDesc& ammo = objective_desc("ammo dump");
  EXPECT_EQ(ammo.icon_number, 507);
  EXPECT_EQ(ammo.situations[1], "The enemy is no doubt preparing for an assault the way they are stockpiling ammo.");
  EXPECT_EQ(objective_desc("HQ").icon_number, 507);
  try {
    (void)objective_desc("hq");
    FAIL();
  } catch (const GenerationError& error) {
    EXPECT_STREQ(error.what(), "OBJECTIVE_DESC_ALL has no target type \"hq\"");
  }
}

TEST(TargetType, ItsTableRowHoldsItsTraits) {
  struct Case {
    const char* type;
    bool ground_units, moving, airborne, has_route;
  };
  // Boats have none of the traits, although ships can be placed as boats.
  for (const Case& c : {Case{"ships", true, true, false, false}, Case{"vehicles", true, true, false, true},
                        Case{"artillery", true, false, false, false}, Case{"armor", true, false, false, false},
                        Case{"train", true, false, false, false}, Case{"balloon", false, false, true, false},
                        Case{"bridge", false, false, false, false}, Case{"boats", false, false, false, false}}) {
    const TargetTraits traits = TargetType(c.type).traits();
    EXPECT_EQ(traits.ground_units, c.ground_units) << c.type;
    EXPECT_EQ(traits.moving, c.moving) << c.type;
    EXPECT_EQ(traits.airborne, c.airborne) << c.type;
    EXPECT_EQ(traits.has_route, c.has_route) << c.type;
  }
}

// A missing row is no error by itself: the traits all read false and the name is kept. Only asking
// for the briefing situations throws.
TEST(TargetType, ANameOfTheTemplatesOnlyHasNoRowAndNoBriefing) {
  const TargetType castle("castle");
  EXPECT_EQ(castle.name(), "castle");
  EXPECT_EQ(castle.row(), nullptr);
  EXPECT_FALSE(castle.traits().ground_units || castle.traits().moving || castle.traits().airborne);
  EXPECT_EQ(castle.placed_name("objective_castle_allied_1"), "castle");
  try {
    (void)castle.situations();
    FAIL();
  } catch (const GenerationError& error) {
    EXPECT_STREQ(error.what(), "OBJECTIVE_DESC_ALL has no target type \"castle\"");
  }
  // Compares addresses, so row must point at the table's own entry and not at a copy.
  EXPECT_EQ(TargetType("HQ").row(), &objective_desc("HQ"));
}

// The placed group's name decides: ships at a boats location become boats, and an empty name
// leaves bridge as it is.
TEST(PlacedTargetType, ShipsBecomeBoatsOnlyWithoutShipsLocations) {
  EXPECT_EQ(placed_target_type("ships", "objective_boats_allied_1"), "boats");
  EXPECT_EQ(placed_target_type("ships", "objective_ships_axis_1"), "ships");
  EXPECT_EQ(placed_target_type("bridge", ""), "bridge");
}

}  // namespace
}  // namespace missiongen
