/*
 * Checks that read_mission_date keeps the given text beside its numbers, and that a bad date stops
 * with a message naming its source. Two messages are told apart: wrong form, and right form but no
 * such day.
 */
#include "data/mission_date.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace missiongen {
namespace {

TEST(ReadMissionDate, KeepsTheTextAndReadsItsNumbersOnce) {
  const MissionDate leap = read_mission_date("29.02.1944", "setting \"date\"");
  EXPECT_EQ(leap.text, "29.02.1944");
  EXPECT_EQ(leap.day, 29);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.year, 1944);
  EXPECT_EQ(leap.month_text(), "02");
  EXPECT_EQ(leap.day_number(), 19440229);
  // Year 1 is accepted, while year 0 is refused in the test below.
  EXPECT_EQ(read_mission_date("01.11.0001", "the date given").month_text(), "11");
}

TEST(ReadMissionDate, AnotherFormOrNoDayOfTheCalendarStopsNamingWhereItCameFrom) {
  const std::string form = " is not a date of the form DD.MM.YYYY (two-digit day and month, four-digit year)";
  struct Case {
    const char* text;
    std::string message;
  };
  // The first three have the right form but fail the calendar: 1943 is no leap year, and there is
  // no month 13 or year 0. The rest fail on the form, down to a single trailing blank.
  for (const Case& c : {Case{"29.02.1943", "the date given: \"29.02.1943\" is not a day of the calendar"},
                        Case{"15.13.1942", "the date given: \"15.13.1942\" is not a day of the calendar"},
                        Case{"15.09.0000", "the date given: \"15.09.0000\" is not a day of the calendar"},
                        Case{"5.9.1942", "the date given: \"5.9.1942\"" + form},
                        Case{"15-09-1942", "the date given: \"15-09-1942\"" + form},
                        Case{"15.09.1942 ", "the date given: \"15.09.1942 \"" + form},
                        Case{"", "the date given: \"\"" + form}}) {
    EXPECT_EQ(error_of([&] { (void)read_mission_date(c.text, "the date given"); }), c.message) << c.text;
  }
}

}  // namespace
}  // namespace missiongen
