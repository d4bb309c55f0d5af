#include "data/aircraft_service.h"

#include <gtest/gtest.h>

#include "data/maps.h"
#include "data/mission_date.h"

namespace missiongen {
namespace {

// In service on the map on the day, for the country, where the data knows: by the map's
// service rows where any lies within 30 days of the day, else by introduction and
// withdrawal alone.
TEST(ServiceOn, FollowsTheMapsRowsOrTheTypesDates) {
  struct Case {
    const char* map;
    Country country;
    const char* id;
    std::int32_t day;
    ServiceVerdict verdict;
  };
  for (const Case& c : {
           // Kuban has rows near May 1943: the MC.202 flew there for Italy in 1942 only.
           Case{"Kuban", Country::germany, "mc202s8", 19430525, ServiceVerdict::out_of_service},
           Case{"Kuban", Country::germany, "bf109g4", 19430525, ServiceVerdict::in_service},
           // The La-5FN came to the Kuban on 1 July 1943: 30 days before counts, 31 do not.
           Case{"Kuban", Country::russia, "la5fns2", 19430601, ServiceVerdict::in_service},
           Case{"Kuban", Country::russia, "la5fns2", 19430531, ServiceVerdict::out_of_service},
           // Moscow's rows end in February 1942; by June the Bf 109 F-2 was withdrawn (April).
           Case{"Moscow", Country::germany, "bf109f2", 19420615, ServiceVerdict::out_of_service},
           Case{"Moscow", Country::germany, "bf109f4", 19420615, ServiceVerdict::in_service},
           // No rows for Prokhorovka: introduction and withdrawal decide.
           Case{"Prokhorovka", Country::russia, "la5fns2", 19430712, ServiceVerdict::in_service},
           Case{"Prokhorovka", Country::russia, "la5fns2", 19430515, ServiceVerdict::out_of_service},
           // Rhineland: the Tempest for Britain, not for the United States.
           Case{"Rhineland", Country::great_britain, "tempestmkvs2", 19441015, ServiceVerdict::in_service},
           Case{"Rhineland", Country::united_states, "tempestmkvs2", 19441015, ServiceVerdict::out_of_service},
           Case{"Arras", Country::germany_ww1, "fokkerd7", 19180320, ServiceVerdict::out_of_service},
           Case{"Arras", Country::germany_ww1, "fokkerd7", 19180615, ServiceVerdict::in_service},
           Case{"Stalingrad", Country::russia, "no_such_plane", 19420915, ServiceVerdict::unknown},
       }) {
    EXPECT_EQ(service_on(c.map, c.country, c.id, c.day), c.verdict) << c.map << " " << c.id << " " << c.day;
  }
}

TEST(NationFlew, TheTypesNationsOnlyAndUnknownTypesPass) {
  EXPECT_TRUE(nation_flew("mc202s8", Country::italy));
  EXPECT_FALSE(nation_flew("mc202s8", Country::germany));
  EXPECT_TRUE(nation_flew("spitfiremkixe", Country::russia));
  EXPECT_FALSE(nation_flew("spitfiremkixe", Country::united_states));
  EXPECT_TRUE(nation_flew("sopcamel", Country::great_britain_ww1));
  EXPECT_TRUE(nation_flew("no_such_plane", Country::russia));
}

// The periods are date ranges; a day belongs to a map's battle when a period holds it.
TEST(MapPeriods, AreDateRangesInsideTheMapsBattle) {
  const MapRecord& stalingrad = map_record("Stalingrad");
  ASSERT_EQ(stalingrad.periods.size(), 3u);
  EXPECT_EQ(period_of(stalingrad, "B")->first, 19421001);
  EXPECT_EQ(period_of(stalingrad, "B")->last, 19421031);
  EXPECT_EQ(period_of(stalingrad, "C")->last, 19430131);
  EXPECT_FALSE(period_of(stalingrad, "X"));
  EXPECT_TRUE(inside_a_period(stalingrad, 19430131));
  EXPECT_FALSE(inside_a_period(stalingrad, 19430201));
  EXPECT_FALSE(inside_a_period(map_record("Arras"), 19420915));
  EXPECT_EQ(map_record("Rhineland").periods.size(), 4u);
  for (const MapRecord& map : known_maps()) {
    // Every letter but "X" has its range, in the order of the letters.
    EXPECT_EQ(map.periods.size() + 1, map.period_letters.size()) << map.name;
    for (const PeriodRange& period : map.periods) EXPECT_LE(period.first, period.last) << map.name;
  }
  EXPECT_EQ(period_ranges_text(map_record("Arras")), "A 01.03.1918 to 30.04.1918, B 01.04.1918 to 30.06.1918");
}

TEST(Dates, ReadWriteAndCountAcrossMonthsAndYears) {
  EXPECT_EQ(date_text(19420905), "05.09.1942");
  EXPECT_EQ(read_mission_date("31.01.1943", "date").day_number(), 19430131);
  EXPECT_EQ(read_mission_date("31.01.1943", "date").month_text(), "01");
  EXPECT_EQ(day_after(19421231, 1), 19430101);
  EXPECT_EQ(day_after(19440228, 1), 19440229);
  EXPECT_EQ(day_after(19430301, -30), 19430130);
  EXPECT_EQ(days_between(19421101, 19430131), 91);
}

}  // namespace
}  // namespace missiongen
