/*
 * Runs the whole mission generator for each map over the combinations of game type, scenario,
 * start and side, and checks the files it writes. Every case sets up a fresh fixture, runs it,
 * reads back the mission and its labels, and passes them through two checkers, mission_faults and
 * check_mission, before check_game_type looks for blocks tied to the game type. The running case
 * number also picks the countries, the switches, the month and the seed, so a reported case can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "data/maps.h"
#include "mission_text/text_encoding.h"
#include "run/mission_checks.h"
#include "run/run_fixture.h"
#include "tools/mission_check.h"

namespace missiongen {
namespace {

using testing::RunFixture;

struct Countries {
  const char* allied;
  const char* axis;
};

// The case number varies the pair within a map: on Rhineland odd cases get United States and
// Germany, even ones Great Britain and Italy.
Countries countries_for(std::string_view map, int case_number) {
  if (map == "Arras") return case_number % 2 ? Countries{"France WW1", "Germany WW1"} : Countries{"Great Britain WW1", "Germany WW1"};
  if (map == "Rhineland") return case_number % 2 ? Countries{"United States", "Germany"} : Countries{"Great Britain", "Italy"};
  return case_number % 3 == 0 ? Countries{"United States", "Italy"} : Countries{"Russia", "Germany"};
}

std::string joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const auto& fault : faults) text += fault + "; ";
  return text;
}

// What a dogfight mission must and must not hold, beyond the faults every mission is
// checked for.
void check_game_type(std::string_view game_type, const std::string& mission, const std::string& where) {
  // Each comparison works both ways. The first two names must be missing from a dogfight and
  // present in the other game types; the next two must be present in a dogfight and missing
  // elsewhere.
  const bool dogfight = game_type == "dogfight";
  EXPECT_EQ(mission.find("Name = \"Airfields\";") == std::string::npos, dogfight) << where;
  EXPECT_EQ(mission.find("Name = \"Red_flight_") == std::string::npos, dogfight) << where;
  EXPECT_EQ(mission.find("Name = \"Blue_spawn_allied\";") != std::string::npos, dogfight) << where;
  EXPECT_EQ(mission.find("Name = \"Red_spawn_axis\";") != std::string::npos, dogfight) << where;
  if (game_type == "single") {
    EXPECT_EQ(mission.find("CoopStart = 1"), std::string::npos) << where;
  }
}

class MissionMatrix : public ::testing::TestWithParam<const char*> {};

// Every game type, every scenario the map offers (4 only in dogfights), every start type
// and every playable-side setting, with the switches toggled across the cases.
TEST_P(MissionMatrix, EveryCaseRunsToTheEndAndWritesASoundMission) {
  const std::string map = GetParam();
  int case_number = 0;
  for (const char* game_type : {"single", "cooperative", "dogfight"}) {
    std::vector<int> scenarios = map_record(map).scenarios;
    if (std::string_view(game_type) == "dogfight") scenarios.push_back(4);
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      for (const char* start : {"on the runway", "on the ramp", "in the air"}) {
        for (const char* side : {"0", "1", "2"}) {
          // Counted before anything can fail, so a case that throws does not shift the numbers of
          // those after it.
          ++case_number;
          RunFixture fixture;
          const Countries countries = countries_for(map, case_number);
          const std::string allied_scenario = std::to_string(scenarios[s]);
          // The axis side takes the next scenario of the list, the last one wrapping round to the
          // first: with 1, 2, 3 and 4, allied 3 meets axis 4 and allied 4 meets axis 1.
          const std::string axis_scenario = std::to_string(scenarios[(s + 1) % scenarios.size()]);
          fixture.set("map", map);
          fixture.set("game_type", game_type);
          fixture.set("scenario_allied", allied_scenario);
          fixture.set("scenario_axis", std::string_view(game_type) == "dogfight" || axis_scenario != "4" ? axis_scenario : "2");
          fixture.set("plane_start_allied", start);
          fixture.set("plane_start_axis", start);
          fixture.set("side", side);
          fixture.set("country_allied", countries.allied);
          fixture.set("country_axis", countries.axis);
          // The switches change at different intervals, so that their combinations vary. Case 6,
          // for example, has ai_flights and fw_respawn off, historical on, the enemy objective
          // hidden and weather 0.
          fixture.set("ai_flights", case_number % 2 ? "True" : "False");
          fixture.set("fw_respawn", case_number % 3 ? "True" : "False");
          fixture.set("historical", case_number % 5 ? "True" : "False");
          fixture.set("enemy_objective_visible", case_number % 4 ? "False" : "True");
          fixture.set("weather", case_number % 7 ? "0" : "1");
          const std::string where = map + " " + game_type + " scenario " + allied_scenario + "/" + axis_scenario +
                                    " " + start + " side " + side + " case " + std::to_string(case_number);
          const std::string game_folder = std::string_view(game_type) == "single"        ? "Missions"
                                          : std::string_view(game_type) == "dogfight" ? "Multiplayer/Dogfight"
                                                                                      : "Multiplayer/Cooperative";
          try {
            // The month goes round the year and is padded to two digits: case 8 gives 15.09.1942,
            // case 9 gives 15.10.1942 and case 12 gives 15.01.1942. The case number is also the
            // seed.
            fixture.run("15." + std::string(case_number % 12 < 9 ? "0" : "") + std::to_string(case_number % 12 + 1) +
                            ".1942",
                        static_cast<std::uint64_t>(case_number));
          } catch (const std::exception& error) {
            // Recorded without ending the test, so the remaining cases of the map still run.
            ADD_FAILURE() << where << ": " << error.what();
            continue;
          }
          const std::string mission_bytes = testing::read_file(fixture.output(".mission", game_folder));
          const std::string labels_bytes = testing::read_file(fixture.output(".eng", game_folder));
          // mission_faults gets the text with its line ends made uniform, while check_mission
          // below gets the bytes as they were written.
          const std::string mission = normalize_line_ends(mission_bytes);
          const std::string labels = decode_labels(labels_bytes, "labels");
          const auto faults = testing::mission_faults(mission, labels);
          EXPECT_TRUE(faults.empty()) << where << ": " << joined(faults);
          const CheckReport report = check_mission(mission_bytes, "mission", labels_bytes, "labels");
          EXPECT_TRUE(report.problems.empty()) << where << ": " << joined(report.problems);
          // The size warnings; the map warnings of the templates not yet on the real runways are
          // listed in docs/map-warnings.md.
          EXPECT_EQ(report.warnings.size(), report.map_warnings) << where << ": " << joined(report.warnings);
          check_game_type(game_type, mission, where);
        }
      }
    }
  }
}

// Each map becomes a test of its own, so one map can be run or fail separately.
INSTANTIATE_TEST_SUITE_P(AllMaps, MissionMatrix,
                         ::testing::Values("Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Prokhorovka"));

}  // namespace
}  // namespace missiongen
