// Values a run takes although they do other than they seem to ask are said, naming the
// setting and what it takes; values it stops at name the choices.
#include <gtest/gtest.h>

#include <sstream>

#include "base/generation_error.h"
#include "pipeline/generate_mission.h"
#include "base/text.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::RunFixture;

// Each case gets a fresh fixture, so a value set for one cannot cause or hide a message in the
// next.
TEST(SilentValues, ARunSaysWhatItMadeOfThem) {
  struct Case {
    const char* key;
    const char* value;
    const char* said;  // nullptr: nothing to say
    // Read only when `said` is nullptr: the text that must then be absent. The default rules out
    // every warning; the weather = 1 case replaces it with "Weather: ", because that line is a
    // notice without the warning prefix.
    const char* unsaid = "Warning: ";
  };
  // The values 40 and 6 stand on both sides of the flight's limit: 6 is the largest count taken
  // without a word.
  const Case cases[] = {
      {"fighter_count_allied", "40",
       "Warning: setting \"fighter_count_allied\" in section [MISSION]: 40 is more than the 6 planes the template's "
       "flight holds; the mission has 6 (the setting takes 0 to 6)\n"},
      {"bomber_count_allied", "9",
       "Warning: setting \"bomber_count_allied\" in section [MISSION]: 9 is more than the "},
      {"fighter_count_allied", "6", nullptr},
      {"scenario_axis", "4", "Warning: setting \"scenario_axis\" in section [MISSION]: 4 is the bombing by an AI bomber"},
      {"period", "Q", "Warning: setting \"period\" in section [MISSION]: \"Q\" is not a period of Stalingrad"},
      {"weather", "0",
       "Weather: drawn at random, as weather = 0 asks; any other value takes mission_time (\"noon\"), mission_wind, "
       "mission_cloud and mission_rain\n"},
      {"weather", "1", nullptr, "Weather: "},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    fixture.set(c.key, c.value);
    const std::string console = fixture.run();
    if (c.said == nullptr) {
      EXPECT_EQ(console.find(c.unsaid), std::string::npos) << console;
    } else {
      // Counting rather than finding makes a message that is printed twice fail as well.
      EXPECT_EQ(count_occurrences(console, c.said), 1u) << c.key << " = " << c.value << "\n" << console;
    }
  }
  // The flight is cut to what the template holds, as before.
  RunFixture fixture;
  fixture.set("fighter_count_allied", "40");
  EXPECT_NE(fixture.run().find("The number of Red planes = 6\n"), std::string::npos);
}

TEST(SilentValues, AStopNamesTheSettingAndItsChoices) {
  struct Case {
    const char* key;
    const char* value;
    const char* message;
  };
  // The suggestions come from two kinds of slip: swapped digits, as in "Series 53" for "Series
  // 35", and wrong letter case. Only the second adds the remark that case counts.
  const Case cases[] = {
      {"bomber_type_allied", "Pe-2 Series 53",
       "setting \"bomber_type_allied\" in section [MISSION]: \"Pe-2 Series 53\" is no aircraft's display name; did you "
       "mean \"Pe-2 Series 35\"? It takes \"Any\" or a display name, such as those of bombers_allied in section "
       "[Stalingrad]: \"Pe-2 Series 35\", \"Pe-2 Series 87\""},
      {"map", "stalingrad",
       "setting \"map\" in section [MISSION]: \"stalingrad\" is not a map (known: Moscow, Stalingrad, Kuban, "
       "Rhineland, Arras, Prokhorovka); did you mean \"Stalingrad\"? (the case of its letters counts)"},
      {"game_type", "Cooperative",
       "setting \"game_type\" in section [MISSION]: \"Cooperative\" is not one of \"single\", \"cooperative\", "
       "\"dogfight\"; did you mean \"cooperative\"? (the case of its letters counts)"},
      {"mission_time", "Noon", "did you mean \"noon\"? (the case of its letters counts)"},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    fixture.set(c.key, c.value);
    // With weather = 0 the weather is drawn and mission_time is not taken, so "Noon" would not
    // cause a stop. The other cases do not depend on this.
    fixture.set("weather", "1");
    const std::string error = error_of([&] { (void)fixture.run(); });
    // A search, not a comparison, since the "Noon" case gives only the end of its message.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(fixture.any_output_written());
  }
}

// A target type the map's list lacks is said, on the warnings' stream, before the stop at
// its missing group.
TEST(SilentValues, ATargetTypeTheMapLacksIsSaidBeforeTheStop) {
  // Calls generate_mission directly because fixture.run() returns warnings and console text as one
  // string, which could not show the stream a message went to.
  RunFixture fixture;
  fixture.set("mission_target_allied", "ship");
  std::ostringstream console, warnings;
  RandomSource random(1);
  RunContext context;
  context.working_folder = fixture.folder();
  EXPECT_EQ(error_of([&] { (void)generate_mission({console, warnings, random, system_clock()}, context); }),
            "group \"Objectives_ship\" not found in the joined templates");
  // Nothing may come before this warning on its stream; the target types after "airfield" are left
  // open.
  EXPECT_TRUE(warnings.str().starts_with(
      "Warning: setting \"mission_target_allied\" in section [MISSION]: \"ship\" is not a target type of the list "
      "targets_aircraft in section [Stalingrad] (\"airfield\", "))
      << warnings.str();
  // The warning must not be repeated on the console stream.
  EXPECT_EQ(console.str().find("Warning: "), std::string::npos) << console.str();
  EXPECT_FALSE(fixture.any_output_written());
}

}  // namespace
}  // namespace missiongen
