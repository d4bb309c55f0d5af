#include "data/objectives.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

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

}  // namespace
}  // namespace missiongen
