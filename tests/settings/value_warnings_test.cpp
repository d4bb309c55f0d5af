/*
 * Pins the exact wording of the warnings about setting values that can be read but that the run
 * would not take as written, and the cases that must stay silent. A helper wraps a few setting
 * lines into a config and keeps the message texts alone, so the table compares whole lists and an
 * extra, missing or reordered message fails too. The second test calls value_warnings directly,
 * since it needs other maps, a warning's key and configs with broken parts.
 */
#include "settings/value_warnings.h"

#include <gtest/gtest.h>

#include <string>

namespace missiongen {
namespace {

// A MISSION section with `lines` and a Stalingrad section of three target types.
std::vector<std::string> warnings_of(std::string_view lines) {
  // `lines` must end in a newline: the [Stalingrad] header follows at once and would otherwise run
  // on into the last value.
  const std::string config = "[MISSION]\nmap = Stalingrad\n" + std::string(lines) +
                             "[Stalingrad]\ntargets_aircraft = [\"airfield\", \"bridge\", \"armor\"]\n";
  std::vector<std::string> messages;
  for (const SettingsWarning& warning : value_warnings(Settings::parse(config))) messages.push_back(warning.message);
  return messages;
}

TEST(ValueWarnings, NameTheSettingAndWhatItTakes) {
  struct Case {
    const char* lines;
    std::vector<std::string> messages;
  };
  // Rows come in pairs that differ in one point. "Q" gets no suggestion while "b" gets "B", as
  // only the case of its letter is wrong; scenario 4 warns under cooperative and is silent under
  // dogfight; the target "ship" warns for scenario 2 and is silent for scenario 1.
  const Case cases[] = {
      {"period = Q\n",
       {"setting \"period\" in section [MISSION]: \"Q\" is not a period of Stalingrad (\"A\", \"B\", \"C\") nor \"X\" "
        "(by the mission's date); the run takes the period of the date"}},
      {"period = b\n",
       {"setting \"period\" in section [MISSION]: \"b\" is not a period of Stalingrad (\"A\", \"B\", \"C\") nor \"X\" "
        "(by the mission's date); the run takes the period of the date; did you mean \"B\"? (the case of its "
        "letters counts)"}},
      {"period = X\n", {}},
      {"period = C\n", {}},
      {"game_type = cooperative\nscenario_axis = 4\n",
       {"setting \"scenario_axis\" in section [MISSION]: 4 is the bombing by an AI bomber of the dogfight game type; "
        "in another game type no route is laid for the side's flight; Stalingrad offers 0 Random, 1 Patrol, "
        "2 Bombing, 3 Attack, 5 Transport"}},
      {"game_type = dogfight\nscenario_axis = 4\n", {}},
      // A scenario the run stops at (6) or draws (0) is no warning.
      {"game_type = single\nscenario_allied = 6\nscenario_axis = 0\n", {}},
      {"scenario_allied = 2\nmission_target_allied = ship\n",
       {"setting \"mission_target_allied\" in section [MISSION]: \"ship\" is not a target type of the list "
        "targets_aircraft in section [Stalingrad] (\"airfield\", \"bridge\", \"armor\") nor \"any target\"; the run "
        "looks for the template group \"Objectives_ship\" all the same"}},
      {"scenario_allied = 3\nmission_target_allied = Bridge\n",
       {"setting \"mission_target_allied\" in section [MISSION]: \"Bridge\" is not a target type of the list "
        "targets_aircraft in section [Stalingrad] (\"airfield\", \"bridge\", \"armor\") nor \"any target\"; the run "
        "looks for the template group \"Objectives_Bridge\" all the same; did you mean \"bridge\"? (the case of "
        "its letters counts)"}},
      // Not read for a patrol, nor for a side drawn at random.
      {"scenario_allied = 1\nmission_target_allied = ship\nscenario_axis = 0\nmission_target_axis = ship\n", {}},
      {"scenario_allied = 2\nmission_target_allied = bridge\nscenario_axis = 5\nmission_target_axis = any target\n",
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(warnings_of(c.lines), c.messages) << c.lines;
}

TEST(ValueWarnings, AScenarioTheMapLacksAndAnUnreadableFileGiveWhatTheyCan) {
  const auto moscow = value_warnings(Settings::parse("[MISSION]\nmap = Moscow\nscenario_allied = 5\n"));
  // An assertion that ends the test, because the next lines index element 0, which an empty result
  // does not have.
  ASSERT_EQ(moscow.size(), 1u);
  EXPECT_EQ(moscow[0].key, "scenario_allied");
  EXPECT_EQ(moscow[0].message,
            "setting \"scenario_allied\" in section [MISSION]: 5 (Transport) is not a scenario of Moscow, whose "
            "template may lack its groups; Moscow offers 0 Random, 1 Patrol, 2 Bombing, 3 Attack");
  // Values the run stops at are its to report: no warning, no stop here.
  for (const char* config : {"[MISSION]\nmap = Nowhere\nperiod = Q\n", "[MISSION]\nmap = Kuban\nperiod = %oops\n",
                             "[MISSION]\nmap = Kuban\nscenario_allied = 2\nmission_target_allied = ship\n"
                             "[Kuban]\ntargets_aircraft = [broken\n",
                             "[DEFAULT]\nperiod = Q\n"}) {
    // Parsing stands inside the expectation too, so an exception from either call fails the test.
    // The last config has no MISSION section, so the "Q" that warns in the table stays silent
    // here.
    EXPECT_TRUE(value_warnings(Settings::parse(config)).empty()) << config;
  }
}

}  // namespace
}  // namespace missiongen
