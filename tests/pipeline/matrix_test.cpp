#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "data/maps.h"
#include "mission_text/text_encoding.h"
#include "review/mission_check.h"
#include "support/game_logic_checks.h"
#include "support/mission_cases.h"
#include "support/mission_checks.h"
#include "support/run_fixture.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::RunFixture;

struct Countries {
  const char* allied;
  const char* axis;
};

// Rotates the country pairs by case number: case 7 on Rhineland is odd and gives United States
// against Germany, while case 6 on Moscow divides by 3 and gives United States against Italy. A
// map not named here takes the last line's pairs.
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
  const bool dogfight = game_type == "dogfight";
  // Comparing a found or not-found result with the flag tests both directions at once: in a
  // dogfight the name must be absent, in the other game types it must be present. The two spawn
  // checks below turn the comparison round.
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
  testing::for_each_mission_case(map, case_number, [&](const testing::MissionCase& c) {
    RunFixture fixture;
    const Countries countries = countries_for(map, c.number);
    fixture.set("map", map);
    c.apply(fixture);
    fixture.set("country_allied", countries.allied);
    fixture.set("country_axis", countries.axis);
    fixture.set("historical", c.number % 5 ? "True" : "False");
    fixture.set("enemy_objective_visible", c.number % 4 ? "False" : "True");
    fixture.set("weather", c.number % 7 ? "0" : "1");
    const std::string where = map + " " + c.game_type + " scenario " + c.allied_scenario + "/" + c.axis_scenario + " " +
                              c.start + " side " + c.side + " case " + std::to_string(c.number);
    try {
      fixture.run("15." + std::string(c.number % 12 < 9 ? "0" : "") + std::to_string(c.number % 12 + 1) + ".1942",
                  static_cast<std::uint64_t>(c.number));
    } catch (const std::exception& error) {
      ADD_FAILURE() << where << ": " << error.what();
      return;
    }
    const std::string mission_bytes = testing::read_file(fixture.output(".mission", c.game_folder()));
    const std::string labels_bytes = testing::read_file(fixture.output(".eng", c.game_folder()));
    const std::string mission = normalize_line_ends(mission_bytes);
    const std::string labels = decode_labels(labels_bytes, "labels");
    const auto faults = testing::mission_faults(mission, labels);
    EXPECT_TRUE(faults.empty()) << where << ": " << joined(faults);
    const CheckReport report = check_mission(mission_bytes, "mission", labels_bytes, "labels");
    const auto problems = report.problems;
    EXPECT_TRUE(problems.empty()) << where << ": " << joined(problems);
    // No size warning; the map warnings (see docs/map-warnings.md) are counted apart. The
    // examples are built on the maps' real runways and extents: what map warnings remain
    // are the substitution tables' model paths and seasons the data's landscapes lack.
    EXPECT_EQ(report.warnings.size(), report.map_warnings) << where << ": " << joined(report.warnings);
    for (const std::string& warning : report.warnings) {
      for (const char* placement : {"from the nearest runway", "degrees from the runway", "outside the map"}) {
        EXPECT_EQ(warning.find(placement), std::string::npos) << where << ": " << warning;
      }
    }
    // Moved planes and spawns take their entities along, as the game shows them.
    for (const std::string& note : report.notes) {
      EXPECT_EQ(note.find("entities stand more than"), std::string::npos) << where << ": " << note;
      EXPECT_EQ(note.find("entity stands more than"), std::string::npos) << where << ": " << note;
    }
    check_game_type(c.game_type, mission, where);
    // Read as the game reads it: every AI flight takes off, flies and lands; one player.
    const auto unplayable = testing::game_logic_faults(mission);
    EXPECT_TRUE(unplayable.empty()) << where << ": " << joined(unplayable);
  });
}

// The reading of the game's logic finds what keeps a flight on the ground or in the air.
TEST(GameLogicFaults, FollowTheSignalsFromTheMissionBeginAndTheEntities) {
  const auto mission = [](std::string begin_targets, std::string_view ai_level) {
    using testing::block;
    return block({.keyword = "Options", .at = std::nullopt, .fields = {"MissionType = 0"}}) +
           block({.keyword = "Plane",
                  .name = "Lead",
                  .index = 1,
                  .link = 2,
                  .fields = {"AILevel = " + std::string(ai_level), "StartInAir = 2"}}) +
           block({.keyword = "MCU_TR_Entity",
                  .index = 2,
                  .targets = "[]",
                  .objects = "[]",
                  .fields = {"MisObjID = 1"},
                  .inner = "OnEvents\n{\n  OnEvent\n  {\n    Type = 6;\n    TarId = 5;\n  }\n}\n"}) +
           block({.keyword = "MCU_TR_MissionBegin", .index = 3, .targets = std::move(begin_targets), .objects = "[]"}) +
           block({.keyword = "MCU_CMD_TakeOff", .index = 4, .targets = "[]", .objects = "[2]"}) +
           block({.keyword = "MCU_Waypoint", .index = 5, .targets = "[6]", .objects = "[2]"}) +
           block({.keyword = "MCU_CMD_Land", .index = 6, .targets = "[]", .objects = "[2]"});
  };
  // The take-off from the mission begin, the route from the take-off event.
  EXPECT_EQ(testing::game_logic_faults(mission("[4]", "0")), std::vector<std::string>{});
  EXPECT_EQ(testing::game_logic_faults(mission("[]", "2")),
            (std::vector<std::string>{"plane \"Lead\" starts on the ground and no take-off command reaches it",
                                      "a single mission with 0 player planes"}));
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MissionMatrix,
                         ::testing::Values("Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Prokhorovka"));

}  // namespace
}  // namespace missiongen
