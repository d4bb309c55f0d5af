#include <gtest/gtest.h>

#include <string>

#include "data/maps.h"
#include "data/mission_date.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

// The text after `marker` up to the line's end.
std::string after(const std::string& text, const std::string& marker) {
  const auto at = text.find(marker);
  if (at == std::string::npos) return {};
  const auto start = at + marker.size();
  return text.substr(start, text.find('\n', start) - start);
}

// "random" draws a day inside one of the map's periods, the configured letter's when one
// is set; the mission and the period follow from it.
TEST(MissionDate, RandomDrawsADayInsideTheMapsPeriods) {
  RunFixture fixture;
  fixture.set("date", "random", "MISSION");
  for (const char* period : {"X", "B"}) {
    fixture.set("period", period, "MISSION");
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      const std::string console = fixture.run({}, seed);
      const std::string date = after(console, "Date: ").substr(0, 10);
      const std::int32_t day = read_mission_date(date, "the console's date").day_number();
      EXPECT_TRUE(inside_a_period(map_record("Stalingrad"), day)) << date;
      if (std::string(period) == "B") {
        EXPECT_EQ(date.substr(2), ".10.1942") << date;
        EXPECT_NE(console.find("(drawn in period B, oct 42)"), std::string::npos) << console;
      }
      EXPECT_NE(read_file(fixture.output(".mission")).find("Date = " + date + ";"), std::string::npos);
      EXPECT_EQ(console.find("Warning"), std::string::npos) << console;
    }
  }
}

// With only the map changed in the shipped example, every mission is dated inside that
// map's battle and flies for the map's own countries, with no type its country never flew.
TEST(MissionDate, OnlyTheMapChangedGivesThatMapsBattle) {
  RunFixture fixture(testing::ExampleSettings::as_shipped);
  for (const MapRecord& map : known_maps()) {
    fixture.set("map", std::string(map.name));
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      const std::string console = fixture.run({}, seed);
      const std::int32_t day = read_mission_date(after(console, "Date: ").substr(0, 10), "the console's date").day_number();
      EXPECT_TRUE(inside_a_period(map, day)) << map.name << " " << day;
      const bool first_war = map.name == "Arras";
      const bool west = map.name == "Rhineland";
      EXPECT_NE(console.find(first_war ? "Country: 302 (Great Britain WW1)"
                             : west    ? "Country: 103 (United States)"
                                       : "Country: 101 (Russia)"),
                std::string::npos)
          << console;
      EXPECT_NE(console.find(first_war ? "Country: 401 (Germany WW1)" : "Country: 201 (Germany)"), std::string::npos);
      EXPECT_EQ(console.find("never flew"), std::string::npos) << console;
      EXPECT_EQ(console.find("lies outside"), std::string::npos) << console;
    }
  }
}

// A set date outside every period is flown, with a warning naming the map's battle.
TEST(MissionDate, ADateOutsideEveryPeriodIsWarnedOf) {
  RunFixture fixture;
  fixture.set("map", "Arras");
  fixture.set("country_allied", "Great Britain WW1");
  fixture.set("country_axis", "Germany WW1");
  const std::string console = fixture.run("15.09.1942");
  EXPECT_NE(console.find("Warning: the date 15.09.1942 lies outside the battles of Arras of 1918, every period of "
                         "Arras (A 01.03.1918 to 30.04.1918, B 01.04.1918 to 30.06.1918)\n"),
            std::string::npos)
      << console;
  EXPECT_EQ(fixture.run("15.04.1918").find("lies outside"), std::string::npos);
}

// A map's section may set the date and the countries for that map; only keys written in
// the map's own section win over MISSION, not DEFAULT's seen through it.
TEST(MissionDate, TheMapsOwnSectionWinsOverMission) {
  RunFixture fixture;
  fixture.set("map", "Rhineland");
  fixture.set("country_allied", "Russia");
  fixture.append("");
  std::string text = fixture.config();
  text.replace(text.find("[DEFAULT]\n"), 10, "[DEFAULT]\ncountry_axis = Italy\ndate = 01.01.1930\n");
  text.replace(text.find("[Rhineland]\n"), 12, "[Rhineland]\ncountry_allied = United States\ndate = 20.12.1944\n");
  fixture.write_config(text);
  const std::string console = fixture.run();
  EXPECT_NE(console.find("Country: 103 (United States)"), std::string::npos) << console;
  EXPECT_NE(console.find("Country: 201 (Germany)"), std::string::npos) << console;
  EXPECT_NE(read_file(fixture.output(".mission")).find("Date = 20.12.1944;"), std::string::npos);
  EXPECT_EQ(console.find("Warning"), std::string::npos) << console;
}

// With aircraft_by_date each list keeps the types its country flew on the map that day and
// the console names those left out; a list that would be emptied stays whole, with a warning.
TEST(AircraftByDate, KeepsTheTypesInServiceAndSaysWhichItLeftOut) {
  RunFixture fixture;
  fixture.set("map", "Moscow");
  fixture.set("scenario_allied", "1");
  fixture.set("scenario_axis", "1");
  fixture.set("fighters_axis", "{'Bf 109 F-2': 'bf109f2', 'Bf 109 F-4': 'bf109f4'}", "Moscow");
  fixture.set("attackers_axis", "{'Bf 109 F-2': 'bf109f2'}", "Moscow");
  const std::string off = fixture.run("15.06.1942");
  EXPECT_EQ(off.find("Aircraft by date"), std::string::npos);
  fixture.append("");
  std::string text = fixture.config();
  text.replace(text.find("[MISSION]\n"), 10, "[MISSION]\naircraft_by_date = True\n");
  fixture.write_config(text);
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const std::string console = fixture.run("15.06.1942", seed);
    EXPECT_NE(console.find("Aircraft by date: fighters_axis of [Moscow] leaves out Bf 109 F-2 (bf109f2) (not in "
                           "service on Moscow for GERMANY on 15.06.1942)\n"),
              std::string::npos)
        << console;
    EXPECT_NE(console.find("Warning: no aircraft of attackers_axis of [Moscow] served on Moscow for GERMANY on "
                           "15.06.1942; the list is kept whole\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(console.find("Red Flight plane type: Bf 109 F-2"), std::string::npos) << console;
  }
}

// A drawn or configured type the side's country never flew is warned of.
TEST(AircraftByDate, ATypeTheCountryNeverFlewIsWarnedOf) {
  RunFixture fixture;
  fixture.set("scenario_axis", "1");
  fixture.set("country_axis", "Italy");
  fixture.set("fighter_type_axis", "Bf 109 G-2");
  fixture.set("escort_type_axis", "MC.202 Series VIII");
  fixture.set("fighters_axis", "{'MC.202 Series VIII': 'mc202s8', 'Bf 109 G-2': 'bf109g2'}", "Stalingrad");
  const std::string console = fixture.run();
  EXPECT_NE(console.find("Warning: Italy never flew the Bf 109 G-2 (bf109g2)\n"), std::string::npos) << console;
  EXPECT_EQ(console.find("never flew the MC.202"), std::string::npos) << console;
}

}  // namespace
}  // namespace missiongen
