#include "settings/settings_warnings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/run_fixture.h"

namespace missiongen {
namespace {

std::vector<std::string> messages_of(std::string_view config) {
  std::vector<std::string> messages;
  for (const SettingsWarning& warning : settings_warnings(Settings::parse(config))) messages.push_back(warning.message);
  return messages;
}

TEST(SettingsWarnings, NameTheSlipItsSectionAndTheNearestKnownName) {
  struct Case {
    const char* config;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"[MISSION]\nmision_time = noon\n",
       {"setting \"mision_time\" in section [MISSION] is read by no part of the program; did you mean mission_time?"}},
      // Keys are read in lower case; a map section is read for its own keys, not the
      // mission's.
      {"[Kuban]\nTheater = WW2_EAST\nfighters_allied = {}\n",
       {"setting \"theater\" in section [Kuban] is read by no part of the program; did you mean theatre?"}},
      {"[MISSION]\nmap = Kuban\n[Stalingard]\ntemplate = x\n",
       {"section [Stalingard] is read by no part of the program; did you mean [Stalingrad]?"}},
      // A name that differs only in case is the one meant, however near another is.
      {"[mission]\nmap = Kuban\n[kuban]\ntemplate = x\n",
       {"section [kuban] is read by no part of the program; did you mean [Kuban]?",
        "section [mission] is read by no part of the program; did you mean [MISSION]?"}},
      {"[MISSION]\nai_flights = true\nhistorical = 1\nfw_respawn = True\nmission_rain = False\n",
       {"setting \"historical\" in section [MISSION]: \"1\" is neither True nor False; the run reads it as False "
        "(off)",
        "setting \"ai_flights\" in section [MISSION]: \"true\" is neither True nor False; the run reads it as False "
        "(off)"}},
      // A map's section may set its own date and countries; aircraft_by_date is a switch.
      {"[MISSION]\naircraft_by_date = True\n[Kuban]\ncountry_allied = Russia\ncountry_axis = Germany\ndate = random\n",
       {}},
      {"[MISSION]\naircraft_by_date = yes\n[Kuban]\ncountry_alied = Russia\n",
       {"setting \"country_alied\" in section [Kuban] is read by no part of the program; did you mean country_allied?",
        "setting \"aircraft_by_date\" in section [MISSION]: \"yes\" is neither True nor False; the run reads it as "
        "False (off)"}},
      // DEFAULT is seen from every section, and a key a percent reference names is read.
      {"[DEFAULT]\nbase = C:\\IL2\nil2_path = %(base)s\nmap = Kuban\n[MISSION]\nscenario_axis = 1\n", {}},
      // A switch given in DEFAULT is read through MISSION.
      {"[DEFAULT]\nai_flights = yes\n[MISSION]\n",
       {"setting \"ai_flights\" in section [MISSION]: \"yes\" is neither True nor False; the run reads it as False "
        "(off)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages_of(c.config), c.messages) << c.config;

  const auto warnings = settings_warnings(Settings::parse("[MISSION]\nside_allied = 1\n"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].section, "MISSION");
  EXPECT_EQ(warnings[0].key, "side_allied");
}

TEST(SettingsWarnings, TheShippedExampleHasNoneAndARunPrintsThemWithoutChangingItsFiles) {
  testing::RunFixture fixture;
  EXPECT_TRUE(settings_warnings(Settings::parse(fixture.config())).empty());
  (void)fixture.run({}, 5);
  const std::string mission = testing::read_file(fixture.output(".mission"));
  const std::string labels = testing::read_file(fixture.output(".eng"));

  fixture.append("mision_time = dusk\n");  // the last section is a map's: a key it is not read for
  const std::string console = fixture.run({}, 5);
  EXPECT_EQ(testing::read_file(fixture.output(".mission")), mission);
  EXPECT_EQ(testing::read_file(fixture.output(".eng")), labels);
  EXPECT_TRUE(console.starts_with("Warning: setting \"mision_time\" in section [Custom] is read by no part of the "
                                  "program; did you mean "))
      << console;
}

}  // namespace
}  // namespace missiongen
