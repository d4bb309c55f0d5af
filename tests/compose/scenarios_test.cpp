/*
 * Writes two scenario numbers into a [MISSION] section held in memory, runs choose_scenarios on it
 * and checks which side goes first, what each side flies, whether its scenario was drawn and what
 * is printed. Each test goes through Choice, which owns the keys, the seeded generator, the
 * console stream and the frame that one call needs.
 */
#include "compose/scenarios.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <set>
#include <sstream>

#include "compose/mission_keys_double.h"
#include "data/maps.h"

namespace missiongen {
namespace {

// The tests call choose() once per Choice, which ties a draw to its seed and keeps earlier output
// off the console.
struct Choice {
  explicit Choice(std::string_view allied, std::string_view axis, std::uint64_t seed = 1)
      : keys("[MISSION]\nscenario_allied = " + std::string(allied) + "\nscenario_axis = " + std::string(axis) + "\n"),
        random(seed) {
    frame.settings.mission_map = "Stalingrad";
  }
  ScenarioChoice choose() { return choose_scenarios(keys, random, console, frame); }

  testing::MissionKeysDouble keys;
  RandomSource random;
  std::ostringstream console;
  MissionFrame frame;
};

TEST(ChooseScenarios, TheAlliedSideGoesFirstUnlessItPatrols) {
  struct Case {
    const char* allied;
    const char* axis;
    Side first;
  };
  // Scenario 1 is the patrol. With 1 on both sides the axis still goes first, because the allied
  // scenario alone decides; 3 against 5 keeps the allied side in front.
  for (const Case& c : {Case{"2", "1", Side::allied}, Case{"1", "2", Side::axis}, Case{"1", "1", Side::axis},
                        Case{"3", "5", Side::allied}}) {
    Choice choice(c.allied, c.axis);
    const ScenarioChoice made = choice.choose();
    EXPECT_EQ(made.order.first, c.first) << c.allied << " " << c.axis;
    EXPECT_EQ(made.order.second, opposite(c.first)) << c.allied << " " << c.axis;
    EXPECT_EQ(scenario_number(made.sides[index_of(Side::allied)].scenario), std::stoi(c.allied));
    EXPECT_EQ(scenario_number(made.sides[index_of(Side::axis)].scenario), std::stoi(c.axis));
    EXPECT_FALSE(made.sides[index_of(Side::allied)].random_config);
  }
}

TEST(ChooseScenarios, ZeroDrawsFromTheMapsListWithoutTransports) {
  const MapRecord& map = map_record("Stalingrad");
  std::set<Scenario> drawn;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Choice choice("0", "2", seed);
    const ScenarioChoice made = choice.choose();
    const SideScenario& allied = made.sides[index_of(Side::allied)];
    EXPECT_TRUE(allied.random_config);
    EXPECT_NE(allied.scenario, Scenario::transport);
    EXPECT_NE(allied.scenario, Scenario::random);
    EXPECT_NE(std::find(map.scenarios.begin(), map.scenarios.end(), scenario_number(allied.scenario)),
              map.scenarios.end());
    EXPECT_FALSE(made.sides[index_of(Side::axis)].random_config);
    // A drawn patrol sends the axis first like a configured one.
    EXPECT_EQ(made.order.first, allied.scenario == Scenario::patrol ? Side::axis : Side::allied);
    drawn.insert(allied.scenario);
  }
  // More than one result over forty seeds rules out a constant draw.
  EXPECT_GT(drawn.size(), 1u);
  // Both numbers are configured, so nothing is drawn, yet the map's list is still printed.
  Choice printed("2", "2");
  (void)printed.choose();
  EXPECT_EQ(printed.console.str(), "Scenarios in this map " + scenario_list_text(map) + "\n");
}

TEST(ChooseScenarios, ANumberOutsideTheScenariosStops) {
  // 6 and -1 lie just past the two ends of 0 to 5, and the other side's number is valid each time.
  Choice high("6", "1");
  EXPECT_EQ(error_of([&] { (void)high.choose(); }),
            "setting \"scenario_allied\" in section [MISSION]: 6 is not a scenario (0 to 5)");
  Choice negative("1", "-1");
  EXPECT_EQ(error_of([&] { (void)negative.choose(); }),
            "setting \"scenario_axis\" in section [MISSION]: -1 is not a scenario (0 to 5)");
}

}  // namespace
}  // namespace missiongen
