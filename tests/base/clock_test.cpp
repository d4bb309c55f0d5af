/*
 * Matches the creation time against a pattern of four-digit year, month, day and 24-hour time,
 * such as "1942-09-15 16:16".
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace missiongen {
namespace {

TEST(SystemClock, FourDigitYearAndTwentyFourHourClock) {
  const std::string now = system_clock().creation_time();
  EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-(0[1-9]|1[0-2])-[0-3]\d ([01]\d|2[0-3]):[0-5]\d)"))) << now;
}

}  // namespace
}  // namespace missiongen
