/*
 * Checks that a scenario number, passed as text, gives its name, and that a number without a
 * scenario stops with an error quoting it.
 */
#include "data/scenarios.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(ScenarioName, LooksUpTheNumberTextAndNamesAMissingOne) {
  EXPECT_EQ(scenario_name("4"), "Bombing");
  EXPECT_EQ(scenario_name("5"), "Transport");
  try {
    (void)scenario_name("6");
    FAIL();
  } catch (const GenerationError& error) {
    EXPECT_STREQ(error.what(), "SCENARIOS has no scenario \"6\"");
  }
}

}  // namespace
}  // namespace missiongen
