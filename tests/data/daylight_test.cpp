/*
 * Checks the sun times by month and the bracket numbers of named times of day, including the
 * errors for keys the tables lack.
 */
#include "data/daylight.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(Daylight, LooksUpMonthsAndTimeNamesAndNamesMissingOnes) {
  EXPECT_EQ(sun(12).sunrise.hour, 8);
  EXPECT_EQ(sun(12).sunrise.minute, 21);
  EXPECT_EQ(mission_time_bracket("dusk"), 6);
  EXPECT_EQ(mission_time_bracket("dead of night"), 8);
  // Returns "no error" when nothing is thrown, so a lookup that wrongly succeeds shows up as a
  // plain text mismatch.
  const auto message = [](auto lookup) {
    try {
      lookup();
    } catch (const GenerationError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // 0 and 13 lie just outside the twelve months.
  EXPECT_EQ(message([] { (void)sun(0); }), "SUN has no month 0");
  EXPECT_EQ(message([] { (void)sun(13); }), "SUN has no month 13");
  EXPECT_EQ(message([] { (void)mission_time_bracket("Noon"); }), "MISSION_TIMES has no time of day \"Noon\"");
}

}  // namespace
}  // namespace missiongen
