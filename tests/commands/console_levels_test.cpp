// How much the console shows: the trace by default, a summary with --quiet, the files read
// with --verbose; warnings on the error output in every mode.
#include <gtest/gtest.h>

#include <sstream>

#include "base/text.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::run_missiongen;
using testing::RunFixture;

std::size_t line_count(const std::string& text) { return count_occurrences(text, "\n"); }

TEST(ConsoleLevels, EachModeShowsItsLinesAndWarningsGoToTheErrorOutput) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<const char*> shown;      // on the standard output
    std::vector<const char*> not_shown;  // not there
    std::size_t most_lines;              // of the standard output
  };
  const char* warning = "Warning: setting \"period\" in section [MISSION]: \"Q\" is not a period of Stalingrad";
  const Case cases[] = {
      {{"--seed", "3"},
       {"\n*** Generating new mission ***\n", "Map: Stalingrad (template: Stalingrad_template)\n", "Check: ",
        "Mission code: ", "Files written:\n"},
       {"Settings file: ", "Template file: ", warning},
       60},
      {{"--seed", "3", "--quiet"},
       {"Generated_mission: Stalingrad, period A, cooperative, 15.09.1942 ", "\n  Allied: Russia, Bombing of ",
        "\n  Axis: Germany, Patrol, ", "Mission code: 3-", "Files written:\n"},
       {"*** Generating", "Map: ", "Check: ", "Country: ", warning},
       7},
      {{"--seed", "3", "-q", "--count", "3"},
       {"Generated_mission_1: Stalingrad, ", "Generated_mission_3: Stalingrad, ", "Generated_mission.stats.csv\n"},
       {"*** Generating", "Objective type: "},
       4 * 3 + 1 + 8},
      {{"--seed", "3", "-v"},
       {"Settings file: ", "Template file: ", "Stalingrad_template.mission\n", "CoopTemplate_GENERIC.eng\n",
        "*** Generating new mission ***", "Seed: 3, made in ", "Mission code: 3-"},
       {warning},
       70},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    fixture.set("period", "Q");
    const auto program = run_missiongen(fixture.folder(), c.arguments);
    const std::string called = c.arguments.back();
    ASSERT_EQ(program.status, 0) << called << "\n" << program.err;
    for (const char* text : c.shown) EXPECT_NE(program.out.find(text), std::string::npos) << text << "\n" << program.out;
    for (const char* text : c.not_shown) EXPECT_EQ(program.out.find(text), std::string::npos) << text << "\n" << program.out;
    EXPECT_LE(line_count(program.out), c.most_lines) << program.out;
    // The warning, once (a batch too), on the error output, whatever the mode.
    EXPECT_EQ(count_occurrences(program.err, warning), 1u) << program.err;
  }
}

// The stages' warnings are warnings too: --quiet, which drops the progress lines, shows
// them on the error output.
TEST(ConsoleLevels, QuietShowsTheStagesWarnings) {
  struct Case {
    void (*configure)(RunFixture&);
    std::vector<const char*> warnings;
  };
  const Case cases[] = {
      // A date outside every period, and a list aircraft_by_date would empty.
      {[](RunFixture& fixture) {
         fixture.set("map", "Moscow");
         fixture.set("scenario_allied", "1");
         fixture.set("scenario_axis", "1");
         fixture.set("period", "C");
         fixture.set("date", "15.09.1942", "MISSION");
         fixture.set("attackers_axis", "{'Bf 109 F-2': 'bf109f2'}", "Moscow");
         std::string text = fixture.config();
         text.replace(text.find("[MISSION]\n"), 10, "[MISSION]\naircraft_by_date = True\n");
         fixture.write_config(text);
       },
       {"Warning: the date 15.09.1942 lies outside ",
        "Warning: no aircraft of attackers_axis of [Moscow] served on Moscow for GERMANY on 15.09.1942; the list is "
        "kept whole\n"}},
      // A configured type the side's country never flew.
      {[](RunFixture& fixture) {
         fixture.set("scenario_axis", "1");
         fixture.set("country_axis", "Italy");
         fixture.set("fighter_type_axis", "Bf 109 G-2");
         fixture.set("fighters_axis", "{'MC.202 Series VIII': 'mc202s8', 'Bf 109 G-2': 'bf109g2'}", "Stalingrad");
       },
       {"Warning: Italy never flew the Bf 109 G-2 (bf109g2)\n"}},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    c.configure(fixture);
    const auto quiet = run_missiongen(fixture.folder(), {"--seed", "2", "-q"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    const auto normal = run_missiongen(fixture.folder(), {"--seed", "2"});
    ASSERT_EQ(normal.status, 0) << normal.err;
    for (const char* warning : c.warnings) {
      EXPECT_EQ(count_occurrences(quiet.err, warning), 1u) << warning << "\n" << quiet.err;
      EXPECT_EQ(quiet.out.find(warning), std::string::npos) << warning << "\n" << quiet.out;
      EXPECT_EQ(count_occurrences(normal.err, warning), 1u) << warning << "\n" << normal.err;
    }
  }
}

TEST(ConsoleLevels, QuietAndVerboseCannotBeCombined) {
  RunFixture fixture;
  const auto program = run_missiongen(fixture.folder(), {"-q", "--verbose"});
  EXPECT_EQ(program.status, 2);
  EXPECT_NE(program.err.find("--quiet cannot be combined with --verbose"), std::string::npos) << program.err;
  EXPECT_FALSE(fixture.any_output_written());
}

// The problems the check finds are warnings too: on the error output, the summary line on
// the standard output.
TEST(ConsoleLevels, TheChecksProblemsGoToTheErrorOutput) {
  RunFixture fixture;
  // Germany left out of the Countries table: the axis objects have no coalition.
  const auto template_file = fixture.templates() / "Stalingrad_template.mission";
  std::string text = testing::read_file(template_file);
  const auto germany = text.find("201 : 2;", text.find("Countries"));
  ASSERT_NE(germany, std::string::npos);
  text.replace(germany, std::string_view("201 : 2;").size(), "0 : 0;");
  testing::write_file(template_file, text);
  const auto program = run_missiongen(fixture.folder(), {"--seed", "1"});
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_NE(program.err.find("Warning: Generated_mission.mission:"), std::string::npos) << program.err;
  EXPECT_EQ(program.out.find("Warning: "), std::string::npos) << program.out;
  EXPECT_NE(program.out.find("Check: Generated_mission.mission: "), std::string::npos) << program.out;
}

}  // namespace
}  // namespace missiongen
