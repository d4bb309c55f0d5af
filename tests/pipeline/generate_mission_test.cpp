/*
 * Runs the whole generator on a folder of settings and templates and looks at what it prints,
 * writes and refuses. Each RunFixture holds its own configuration; a test edits settings, calls
 * run() and reads the files under the game folder or the error message. Runs are made as an
 * embedding program would by default, and as the program itself where the third argument of run()
 * is true, which brings in the converter and the removal of the text mission. Refused settings
 * must name their cause and leave no output. Other tests check the composed mission, the check
 * after writing and the pictures.
 */
#include "pipeline/generate_mission.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "base/generation_error.h"
#include "files/text_files.h"
#include "mission_model/mission_tree.h"
#include "review/map_picture.h"
#include "support/png_pixels.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

TEST(GenerateMission, WritesBothFilesWithHeaderFooterAndLineEnds) {
  RunFixture fixture;
  const std::string console = fixture.run();
  EXPECT_TRUE(console.starts_with("\n*** Generating new mission ***\n\nMap: Stalingrad (template: Stalingrad_template)\n"))
      << console;
  EXPECT_NE(console.find("Theatre: WW2_EAST\nPeriod: A\nGame type: cooperative\n"), std::string::npos) << console;

  const std::string mission = read_file(fixture.output(".mission"));
  EXPECT_TRUE(mission.starts_with("# Mission File Version = 1.0;\r\n\r\nOptions\r\n{"));
  EXPECT_TRUE(mission.ends_with("\r\n# end of file"));
  // The footer has 13 characters, so a first match at size minus 13 means that it stands at the
  // very end and nowhere earlier.
  EXPECT_EQ(mission.find("# end of file"), mission.size() - 13) << "the template's own footer is gone";
  // Visits each line feed and looks at the byte before it; the assertion ends the test at the
  // first bare one, so a file with wrong line ends gives one message and not thousands.
  for (std::size_t at = mission.find('\n'); at != std::string::npos; at = mission.find('\n', at + 1)) {
    ASSERT_EQ(mission[at - 1], '\r') << "bare LF at " << at;
  }
  const std::string labels = read_file(fixture.output(".eng"));
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.substr(0, 2), "\xFF\xFE");
  // The length 4 is needed because the text holds zero bytes; without it the string would end
  // after the carriage return. The four bytes are CR and LF as little-endian UTF-16 units.
  EXPECT_NE(labels.find(std::string("\r\0\n\0", 4)), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(fixture.output(".mission.partial")));
  // The briefing's creation time is the run's clock.
  EXPECT_NE(read_labels_text(fixture.output(".eng")).find("Mission created: 2024-05-01 10:20\n"), std::string::npos);
}

TEST(GenerateMission, PeriodFollowsTheDateOrTheConfiguredLetter) {
  struct Case {
    const char* period;
    const char* date;
    const char* shown;
  };
  // A configured C wins over the date, as 15.10.1942 gives B without it. X, D and "By mission
  // date" select no period themselves, so the date decides: October 1942 gives B, January 1943
  // gives C and September 1942 gives A.
  for (const Case& c : {Case{"X", "15.10.1942", "Period: B"}, Case{"C", "15.10.1942", "Period: C"},
                        Case{"By mission date", "15.01.1943", "Period: C"}, Case{"D", "15.09.1942", "Period: A"}}) {
    RunFixture fixture;
    fixture.set("period", c.period);
    EXPECT_NE(fixture.run(c.date).find(c.shown), std::string::npos) << c.period << " " << c.date;
  }
}

TEST(GenerateMission, DateGivenByTheCallerNeedsNoDateSetting) {
  RunFixture fixture;
  fixture.remove("date");
  EXPECT_NE(fixture.run("15.10.1942").find("Period: B"), std::string::npos);
  // Without a date from the caller the removed setting is needed after all, so the same fixture
  // now stops.
  EXPECT_THROW(fixture.run(), GenerationError);
}

TEST(GenerateMission, EmbeddedRunNeverRemovesTheMission) {
  RunFixture fixture;
  fixture.set("no_mission", "1");
  // The third argument is left out, so this is not a program run and no_mission = 1 has no effect
  // on the file.
  fixture.run();
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));
}

// The text mission goes only when it is no longer needed: after a conversion, or when no
// conversion was asked for; a converter that cannot start leaves it.
TEST(GenerateMission, ProgramRunKeepsTheMissionWhenTheConverterCannotStart) {
  RunFixture fixture;
  fixture.set("create_msbin", "1");
  fixture.set("no_mission", "1");
  // The third argument makes this a program run. The fixture has no converter to start, so the
  // command is printed, the start fails, and the mission has to stay because it is the only form
  // of it that exists.
  std::string console = fixture.run({}, 1, true);
  EXPECT_NE(console.find("MissionResaver.exe -t -d \""), std::string::npos) << console;
  EXPECT_NE(console.find("Could not start the converter"), std::string::npos) << console;
  EXPECT_EQ(console.find("Removing \""), std::string::npos) << console;
  EXPECT_NE(console.find("although no_mission = 1: the converter did not convert it"), std::string::npos) << console;
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".eng")));

  // The second run uses the same folder, where the first one left its mission. With no conversion
  // asked for, the text mission is removed and the labels file stays.
  fixture.set("create_msbin", "0");
  console = fixture.run({}, 1, true);
  EXPECT_NE(console.find("Removing \""), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists(fixture.output(".mission")));
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".eng")));
}

TEST(GenerateMission, ExistingFilesAreReplaced) {
  RunFixture fixture;
  // Puts a file where the mission will go, so the run has to write over it rather than stop or
  // leave it.
  testing::write_file(fixture.output(".mission"), "old");
  fixture.run();
  EXPECT_NE(read_file(fixture.output(".mission")), "old");
}

// Each stopping fault names what is at fault and leaves no new file behind.
TEST(GenerateMission, StoppingFaultsNameTheFaultAndWriteNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each edit
    // works only on the fixture it is given.
    void (*edit)(RunFixture&);
    const char* message_part;
  };
  // Two of the lines cases differ in what is missing: {"01": "A"} has no entry for month 09, while
  // {"09": "Q"} has one but names a group, Lines_Q, that the template lacks. In the display name
  // with a double quote, the list is shown with its single quotes turned into double ones, so the
  // inner quote ends the label early; the excerpt in the message is the 11 characters up to the
  // place where reading stopped.
  const Case cases[] = {
      {"missing key", [](RunFixture& f) { f.remove("mission_name"); }, "\"mission_name\""},
      {"unknown game type", [](RunFixture& f) { f.set("game_type", "Cooperative"); }, "\"game_type\""},
      {"strict flag", [](RunFixture& f) { f.set("create_msbin", "true"); }, "\"create_msbin\""},
      {"unknown start type", [](RunFixture& f) { f.set("plane_start_axis", "at the gate"); },
       "setting \"plane_start_axis\" in section [MISSION]: \"at the gate\" is not one of"},
      {"unknown map", [](RunFixture& f) { f.set("map", "Berlin"); }, "\"Berlin\""},
      {"map section head in lower case",
       [](RunFixture& f) { f.write_config(replace_all(f.config(), "[Stalingrad]", "[stalingrad]")); },
       "[Stalingrad]"},
      {"bad aircraft list", [](RunFixture& f) { f.set("bombers_axis", "{'a': }", "Stalingrad"); }, "\"bombers_axis\""},
      {"lines without the month", [](RunFixture& f) { f.set("lines", "{\"01\": \"A\"}", "Stalingrad"); }, "\"09\""},
      {"bad lines JSON", [](RunFixture& f) { f.set("lines", "{'09': 'A'}", "Stalingrad"); }, "\"lines\""},
      {"targets not a list", [](RunFixture& f) { f.set("targets_aircraft", "{\"a\": 1}", "Stalingrad"); },
       "\"targets_aircraft\""},
      {"missing template file", [](RunFixture& f) { f.set("template", "Nowhere", "Stalingrad"); }, "Nowhere.mission"},
      {"missing generic labels",
       [](RunFixture& f) { std::filesystem::remove(f.templates() / "CoopTemplate_GENERIC.eng"); },
       "CoopTemplate_GENERIC.eng"},
      {"missing period group", [](RunFixture& f) { f.set("lines", "{\"09\": \"Q\"}", "Stalingrad"); },
       "\"Lines_Q\""},
      {"duplicate key", [](RunFixture& f) { f.append("[Extra]\na = 1\na = 2\n"); }, "\"a\""},
      {"single percent", [](RunFixture& f) { f.set("mission_name", "100%"); }, "\"mission_name\""},
      {"misspelt map", [](RunFixture& f) { f.set("map", "Stalingradd"); },
       "setting \"map\" in section [MISSION]: \"Stalingradd\" is not a map (known: Moscow,"},
      {"AI flight list id that is no aircraft",
       [](RunFixture& f) { f.set("fighters_allied", "{'Yak': 'yak1', 'x': 'yak1'}", "Stalingrad"); },
       "aircraft list \"fighters_allied\" in section [Stalingrad]: PLANES has no aircraft \"yak1\""},
      {"AI bomber list id that is no aircraft",
       [](RunFixture& f) {
         // This case needs two edits: the list is broken in the map's section, and the game type
         // is changed to dogfight as well.
         f.set("game_type", "dogfight");
         f.set("bombers_axis", "{'He': 'he111'}", "Stalingrad");
       },
       "aircraft list \"bombers_axis\" in section [Stalingrad]: PLANES has no aircraft \"he111\""},
      {"country of another theatre", [](RunFixture& f) { f.set("country_allied", "France WW1"); },
       "setting \"country_allied\": \"France WW1\" is not a country of the allied side in theatre \"WW2_EAST\", "
       "which offers \"Russia\", \"Great Britain\", \"United States\""},
      {"map in quotes", [](RunFixture& f) { f.set("map", "\"Kuban\""); },
       "Prokhorovka); settings values are written without quotes: Kuban"},
      {"aircraft display name holding a double quote",
       [](RunFixture& f) { f.set("fighters_allied", "{'Yak-1 \"69\"': 'yak1s69'}", "Stalingrad"); },
       "setting \"fighters_allied\" in section [Stalingrad]: cannot be read at character 11 ({\"Yak-1 \"69); a label or "
       "plane id holds a double quote (\"), which the list cannot carry; leave it out"},
      {"empty mission name", [](RunFixture& f) { f.set("mission_name", ""); }, "\"mission_name\""},
      {"reserved mission name", [](RunFixture& f) { f.set("mission_name", "Nul.old"); }, "\"mission_name\""},
  };
  // A new fixture per case keeps one case's edit from causing or hiding the fault of the next.
  for (const Case& c : cases) {
    RunFixture fixture;
    c.edit(fixture);
    // error_of() hands back the message as text, and "no error" when nothing was thrown, so a run
    // that wrongly succeeds fails the search below.
    const std::string error = error_of([&] { fixture.run(); });
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.name << ": " << error;
    // The JSON library marks its own messages with this word; users should get the generator's
    // wording, which names the setting.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(fixture.any_output_written()) << c.name;
  }
}

TEST(GenerateMission, MissingConfigIsNamed) {
  RunFixture fixture;
  std::filesystem::remove(fixture.folder() / "config.ini");
  // The message shows the full path in normal form, so the expected folder is made absolute and
  // cleaned of dots in the same way before the whole text is compared.
  const std::filesystem::path folder = std::filesystem::absolute(fixture.folder()).lexically_normal();
  EXPECT_EQ(error_of([&] { fixture.run(); }), "settings file " + quoted(utf8_text(folder / "config.ini")) +
                                                  " not found: the generator reads it from the folder it starts in, " +
                                                  quoted(utf8_text(folder)));
}

// Values that used to reach the mission unchecked stop the run, naming the setting.
TEST(GenerateMission, SideAndDateAreChecked) {
  // 4294967297 is 2^32 + 1, which would turn into a valid 1 if it were cut to 32 bits, so the
  // message must show the full number. The dates are refused in two ways: 29.02.1943 and
  // 15.09.0000 have the right form but are no calendar days, whereas 5.9.1942 and a date with
  // letters after it already fail on the form.
  const struct {
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"side", "7", "setting \"side\" in section [MISSION]: 7 is not 0 (both sides), 1 (allied only) or 2 (axis only)"},
      {"side", "-1", "setting \"side\" in section [MISSION]: -1 is not 0 (both sides), 1 (allied only) or 2 (axis only)"},
      {"side", "4294967297",
       "setting \"side\" in section [MISSION]: 4294967297 is not 0 (both sides), 1 (allied only) or 2 (axis only)"},
      {"date", "29.02.1943", "setting \"date\" in section [MISSION]: \"29.02.1943\" is not a day of the calendar"},
      {"date", "15.09.0000", "setting \"date\" in section [MISSION]: \"15.09.0000\" is not a day of the calendar"},
      {"date", "15.09.1942xyz",
       "setting \"date\" in section [MISSION]: \"15.09.1942xyz\" is not a date of the form DD.MM.YYYY (two-digit day "
       "and month, four-digit year)"},
      {"date", "5.9.1942",
       "setting \"date\" in section [MISSION]: \"5.9.1942\" is not a date of the form DD.MM.YYYY (two-digit day and "
       "month, four-digit year)"},
  };
  for (const auto& c : cases) {
    RunFixture fixture;
    fixture.set(c.key, c.value);
    EXPECT_EQ(error_of([&] { fixture.run(); }), c.message) << c.key << " = " << c.value;
    EXPECT_FALSE(fixture.any_output_written()) << c.key << " = " << c.value;
  }
  RunFixture fixture;
  // A date handed over by the caller comes from no setting, so the message speaks of "the date
  // given" and not of a key and section.
  EXPECT_EQ(error_of([&] { fixture.run("1.10.1942"); }),
            "the date given: \"1.10.1942\" is not a date of the form DD.MM.YYYY (two-digit day and month, four-digit "
            "year)");
  // The counterpart to the refused 29.02.1943: 1944 is a leap year, so the same day and month are
  // accepted and reach the mission.
  fixture.set("date", "29.02.1944");
  fixture.set("side", "2");
  fixture.run();
  EXPECT_NE(read_file(fixture.output(".mission")).find("Date = 29.02.1944;"), std::string::npos);
}

// Settings that used to write a mission nobody could fly, or one with dangling links, stop
// the run before anything is written, naming what to set.
TEST(GenerateMission, SettingsThatLeaveNoPlayableMissionAreRefused) {
  const struct {
    // A list of pairs, because the first case needs two settings together: side = 0 is refused for
    // a single mission but is a valid value elsewhere.
    std::vector<std::pair<const char*, const char*>> settings;
    const char* message;
  } cases[] = {
      {{{"game_type", "single"}, {"side", "0"}},
       "setting \"side\" in section [MISSION]: 0 (both sides) gives a single mission (setting \"game_type\" = "
       "single) no plane for the player; set side = 1 (allied) or side = 2 (axis), or game_type = cooperative"},
      {{{"bomber_count_allied", "-2"}},
       "setting \"bomber_count_allied\" in section [MISSION]: -2 is below 0; a flight size is 0 (no flight) or more"},
      {{{"fighter_count_allied", "-2000000000"}},
       "setting \"fighter_count_allied\" in section [MISSION]: -2000000000 is below 0; a flight size is 0 (no flight) "
       "or more"},
  };
  for (const auto& c : cases) {
    RunFixture fixture;
    for (const auto& [key, value] : c.settings) fixture.set(key, value);
    EXPECT_EQ(error_of([&] { fixture.run(); }), c.message) << c.message;
    EXPECT_FALSE(fixture.any_output_written()) << c.message;
  }
  // A single mission with a played side runs.
  RunFixture fixture;
  // The same game type as in the first refused case, now with a side to play, shows that the
  // refusal depends on the pair of settings.
  fixture.set("game_type", "single");
  fixture.set("side", "1");
  fixture.run();
  const std::string mission = read_file(fixture.output(".mission", "Missions"));
  // AILevel = 0 marks the player's seat, so its position in the text leads to the plane the player
  // flies.
  const auto seat = mission.find("AILevel = 0;");
  ASSERT_NE(seat, std::string::npos);
  // The Options block names the seat's plane, from which the game loads the player's.
  const auto script = mission.rfind("Script = \"", seat);
  // The search above went backwards from the seat to the nearest Script line. The text up to and
  // including its opening quote is 10 characters long, so the value starts at script + 10 and runs
  // to the next quote.
  const std::string player_script = mission.substr(script + 10, mission.find('"', script + 10) - script - 10);
  EXPECT_NE(player_script.find("WorldObjects\\Planes\\"), std::string::npos) << player_script;
  EXPECT_NE(mission.find("PlayerConfig = \"" + player_script + "\";"), std::string::npos) << player_script;
}

// An author who dropped one closing brace learns where, not only that a group is missing.
TEST(GenerateMission, AMissingGroupNamesTheLineOfAnUnbalancedBrace) {
  RunFixture fixture;
  const auto file = fixture.templates() / "Stalingrad_template.mission";
  testing::drop_a_helpers_brace(fixture);
  // The message joins two findings: the group that was looked for and not found, and the line of
  // the open brace that explains why. The line number is that of the template file, where the
  // author has to look.
  EXPECT_EQ(error_of([&] { fixture.run(); }),
            "group \"Helpers_A\" not found in the location template \"Stalingrad_template\"; the braces of " +
                quoted(file.string()) + " do not balance: the \"{\" on line 14 is never closed");
}

// The system's reason reaches the user: a template that is a folder. An output folder
// that does not exist is found before the run, naming il2_path.
TEST(GenerateMission, FileFaultsGiveTheSystemsReason) {
  RunFixture fixture;
  const auto generic = fixture.templates() / "CoopTemplate_GENERIC.group";
  std::filesystem::remove(generic);
  // A folder under the template's file name exists but cannot be read as a file, so the message
  // must give that reason and not say that the file is missing.
  std::filesystem::create_directories(generic);
  EXPECT_EQ(error_of([&] { fixture.run(); }),
            "cannot read file " + quoted(generic.string()) + ": it is a folder, not a file");

  RunFixture other;
  // Only the last folder of the output path is removed; the run has to notice this before it
  // writes and point to the setting the path comes from.
  std::filesystem::remove_all(other.folder() / "IL-2" / "data" / "Multiplayer" / "Cooperative");
  EXPECT_NE(error_of([&] { other.run(); }).find("setting \"il2_path\" in section [DEFAULT] names the folder"),
            std::string::npos);
  EXPECT_FALSE(other.any_output_written());
}

#ifndef _WIN32

// Beyond the file-size limit the system would end the program without a word (status 153).
TEST(GenerateMission, TheFileSizeLimitIsAWriteError) {
  RunFixture fixture;
  const std::string folder = fixture.folder().string();
  // The limit is set inside the parentheses, so it holds for that subshell alone and not for the
  // shell that writes status.txt. With exec the program takes the subshell's place, and $? is then
  // its own exit status.
  const std::string command = "cd '" + folder + "' && (ulimit -f 200; exec '" + MISSIONGEN_PROGRAM +
                              "' > out.txt 2> err.txt); echo $? > status.txt";
  // This is the status of the final echo and shows only that the shell commands ran; the program's
  // own status is read from status.txt below.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Status 1 is an ordinary exit after an error message, whereas an end by signal would give a
  // number above 128.
  EXPECT_EQ(read_file(fixture.folder() / "status.txt"), "1\n");
  const std::string mission = "IL-2/data/Multiplayer/Cooperative/Generated_mission.mission";
  EXPECT_EQ(read_file(fixture.folder() / "err.txt"), "Error: cannot write file \"./" + mission + "\": File too large\n");
  EXPECT_FALSE(fixture.any_output_written());
}

#endif  // _WIN32

TEST(GenerateMissionComposition, OptionsCarryDateTimeAndWeather) {
  RunFixture fixture;
  fixture.set("weather", "1");
  fixture.set("mission_time", "noon");
  fixture.set("mission_cloud", "overcast");
  fixture.set("mission_rain", "True");
  fixture.run("15.06.1942");
  const std::string mission = read_file(fixture.output(".mission"));
  // The cloud entry is left open after "_0", so any variant of the overcast summer sky whose
  // number starts with 0 fits. The folder "summer" follows from the June date given to run().
  for (const char* expected : {"Date = 15.06.1942;", "Time = 12:52:0;", "CloudConfig = \"summer\\04_Overcast_0",
                               "PrecType = 1;", "    0 :     "}) {
    EXPECT_NE(mission.find(expected), std::string::npos) << expected;
  }
}

TEST(GenerateMissionComposition, CountriesAreShownInSideOrderAndRewriteTheMission) {
  RunFixture fixture;
  // The scenarios matter for the order of the two country lines: with 1 for the allied side and 2
  // for the axis, the axis line has to come first.
  fixture.set("scenario_allied", "1");
  fixture.set("scenario_axis", "2");
  fixture.set("country_allied", "United States");
  fixture.set("country_axis", "Italy");
  const std::string console = fixture.run();
  const auto axis_line = console.find("Country: 202 (Italy)\n");
  const auto allied_line = console.find("Country: 103 (United States)\n");
  ASSERT_NE(axis_line, std::string::npos) << console;
  ASSERT_NE(allied_line, std::string::npos) << console;
  EXPECT_LT(axis_line, allied_line) << "a patrolling allied side goes second";
  const std::string mission = read_file(fixture.output(".mission"));
  // No block may keep country 101 once the allied side flies for 103. The static objects have to
  // follow: the truck "gmc-cckw" appears, and no "zis" or "il2" is left.
  EXPECT_EQ(mission.find("Country = 101;"), std::string::npos);
  EXPECT_NE(mission.find("Country = 103;"), std::string::npos);
  EXPECT_NE(mission.find("static_gmc-cckw."), std::string::npos);
  EXPECT_EQ(mission.find("static_zis."), std::string::npos);
  EXPECT_EQ(mission.find("static_il2"), std::string::npos);
}

TEST(GenerateMissionComposition, SettingFaultsOfTheStagesStopTheRun) {
  // Each value is unknown to its setting or does not fit the side, as with "Russia" for the axis.
  // The value itself is looked for in the message, so the user can see which entry to change.
  const std::pair<const char*, const char*> cases[] = {
      {"mission_time", "teatime"}, {"mission_wind", "gale"}, {"mission_cloud", "some"},
      {"country_axis", "Russia"},  {"scenario_allied", "6"}, {"side", "both"},
  };
  for (const auto& [key, value] : cases) {
    RunFixture fixture;
    fixture.set("weather", "1");
    fixture.set(key, value);
    const std::string error = error_of([&] { fixture.run(); });
    EXPECT_NE(error.find(value), std::string::npos) << key << ": " << error;
    EXPECT_FALSE(fixture.any_output_written()) << key;
  }
}


TEST(GenerateMissionComposition, LoneFightersReachTheWrittenMission) {
  // A side whose AI amount draw is 0 gets a lone fighter instead; over a few seeds some do.
  int missions_with_lone_fighters = 0;
  // Whether a lone fighter appears is a matter of chance, so the test looks at seeds 1 to 12 and
  // needs only one mission that has some. The seeds are fixed, which keeps the outcome the same
  // from run to run.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    RunFixture fixture;
    fixture.set("ai_flights", "True");
    fixture.run({}, seed);
    const std::string mission = read_file(fixture.output(".mission"));
    bool any = false;
    for (const char* name : {"Name = \"lonewulf_allied_1\";", "Name = \"lonewulf_axis_1\";"}) {
      const auto at = mission.find(name);
      if (at == std::string::npos) continue;
      any = true;
      // Searching on from just past the first match shows whether the name stands in the mission a
      // second time; a side may have one such fighter at most.
      EXPECT_EQ(mission.find(name, at + 1), std::string::npos) << name << " twice, seed " << seed;
    }
    // Adds 1 for a mission with a lone fighter on either side, so a mission where both sides have
    // one still counts once.
    missions_with_lone_fighters += any;
  }
  EXPECT_GT(missions_with_lone_fighters, 0);

  RunFixture without;
  without.set("ai_flights", "False");
  without.run();
  // The bare prefix covers both sides and any number after the side's name.
  EXPECT_EQ(read_file(without.output(".mission")).find("lonewulf_"), std::string::npos);
}

// The plane scripts offered by a spawn group of the written mission, in order.
std::vector<std::string> offered_planes(const std::string& mission, const std::string& spawn) {
  // The written mission has CR LF line ends, so they are turned into line feeds before the group
  // is looked up. A missing group gives an empty list, which then fails the comparison with the
  // expected planes.
  const auto group = find_group(normalize_line_ends(mission), spawn);
  std::vector<std::string> planes;
  if (!group) return planes;
  const std::string key = "Script = \"LuaScripts\\WorldObjects\\Planes\\";
  for (auto at = group->find(key); at != std::string::npos; at = group->find(key, at + 1)) {
    // Takes what stands between the folder and the extension: a script ending in
    // Planes\yak1s69.txt gives "yak1s69". Repeated planes are kept in the list, so a type offered
    // twice shows up as a difference.
    planes.push_back(group->substr(at + key.size(), group->find(".txt", at) - at - key.size()));
  }
  return planes;
}

TEST(GenerateMissionComposition, DogfightSpawnsOfferOnePlaneEntryPerType) {
  RunFixture fixture;
  fixture.set("game_type", "dogfight");
  fixture.set("scenario_allied", "2");
  fixture.set("scenario_axis", "0");
  // Only the allied side names its aircraft types. Its spawns must offer just these two, the
  // fighter before the bomber, while the axis side with no type chosen offers its whole lists,
  // again with fighters first.
  fixture.set("bomber_type_allied", "Pe-2 Series 35");
  fixture.set("fighter_type_allied", "Yak-1 Series 69");
  fixture.set("historical", "True");
  fixture.set("fw_respawn", "True");
  fixture.run();
  const std::string mission = read_file(fixture.output(".mission", "Multiplayer/Dogfight"));
  const std::vector<std::string> configured{"yak1s69", "pe2s35"};
  EXPECT_EQ(offered_planes(mission, "Blue_spawn_allied"), configured);
  EXPECT_EQ(offered_planes(mission, "Red_spawn_allied"), configured);
  EXPECT_EQ(offered_planes(mission, "Fwd_spawn_allied"), configured);
  const std::vector<std::string> whole_lists{"bf109f4", "bf109g2", "bf109g4", "fw190a3", "he111h6", "he111h16", "ju88a4"};
  EXPECT_EQ(offered_planes(mission, "Blue_spawn_axis"), whole_lists);
  // Neither a group "Airfields" nor any "Red_flight_" name may be left in the finished dogfight
  // mission.
  EXPECT_EQ(mission.find("Name = \"Airfields\";"), std::string::npos);
  EXPECT_EQ(mission.find("Red_flight_"), std::string::npos);
}

// The converter's call with names that need care on every system: blanks, letters beyond
// ASCII in the installation folder and the mission name, a separator at the end of
// il2_path. The stand-in converter records its working folder and arguments.
TEST(GenerateMission, ProgramRunStartsTheConverterInItsFolderWithItsArguments) {
  RunFixture fixture;
  const std::filesystem::path installation = fixture.folder() / u8"IL-2 Stürmovik Игры";
  // The path is relative and ends in a backslash, so joining "data" to it must not leave a doubled
  // separator in the arguments checked below.
  fixture.set("il2_path", utf8(u8"IL-2 Stürmovik Игры\\"));
  fixture.set("mission_name", utf8(u8"Миссия_é"));
  fixture.set("create_msbin", "1");
  const auto converter_folder = installation / "bin" / "resaver";
  std::filesystem::create_directories(converter_folder);
  std::filesystem::create_directories(installation / "data" / "Multiplayer" / "Cooperative");
  // The program is copied under the converter's name to the place below il2_path where the
  // generator looks for it, and it writes called.txt into the folder it is started in.
  std::filesystem::copy_file(STAND_IN_CONVERTER, converter_folder / "MissionResaver.exe");

  const std::string console = fixture.run({}, 1, true);
  const auto mission = installation / "data" / "Multiplayer" / "Cooperative" / u8"Миссия_é.mission";
  EXPECT_TRUE(std::filesystem::exists(mission));
  // replace_extension() changes the path it is called on, so it works on a copy and leaves mission
  // for the checks that follow.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(mission).replace_extension(".eng")));
  const std::string data = utf8_text(installation / "data");
  const std::string called = read_file(converter_folder / "called.txt");
  const auto first_line = called.substr(0, called.find('\n'));
  // The two paths are compared as folders on disk, since one folder can be spelled in several
  // ways. The bytes go through a u8string so that they are read as UTF-8 and not in the system's
  // own encoding.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(std::u8string(first_line.begin(), first_line.end())),
                                          converter_folder))
      << first_line;
  // Each argument stands in brackets on a line of its own, so a path torn apart at one of its
  // blanks would show as several lines.
  EXPECT_EQ(called.substr(first_line.size()),
            "\n[-t]\n[-d]\n[" + data + "]\n[-f]\n[" + utf8_text(mission) + "]\n");
  EXPECT_NE(console.find("MissionResaver.exe -t -d \"" + data + "\" -f \"" + utf8_text(mission) + "\"\n\n"),
            std::string::npos)
      << console;
  EXPECT_EQ(console.find("Could not start"), std::string::npos);
}

// Hostile settings end in a stopping fault naming the setting, never a crash or a hang.
TEST(GenerateMission, HostileSettingsStopTheRunQuickly) {
  // 20000 lists nested in one another: a reader that calls itself for each level without a limit
  // could run out of stack here.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  std::string expanding = "[DEFAULT]\n";
  // Each of the keys k0 to k7 refers 20 times to the next one, and k8 is a single letter.
  // Resolving k0 in full would give 20^8, or 25.6 billion, copies of it from a few short lines, so
  // the expansion has to be cut off.
  for (int level = 0; level < 8; ++level) {
    expanding += 'k';
    expanding += std::to_string(level);
    expanding += " =";
    for (int i = 0; i < 20; ++i) {
      expanding += " %(k";
      expanding += std::to_string(level + 1);
      expanding += ")s";
    }
    expanding += "\n";
  }
  expanding += "k8 = x\n";
  // 1e400 is beyond the range of a double, which ends near 1.8e308, and 2147483648 is one more
  // than a signed 32-bit number can hold.
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"targets_aircraft", deep, "Stalingrad"},
      {"targets_aircraft", "[\"HQ\", 1e400]", "Stalingrad"},
      {"fighters_allied", "{'a': 1e400}", "Stalingrad"},
      {"fighter_count_allied", "2147483648", "MISSION"},
      {"mission_name", "%(k0)s", "DEFAULT"},
  };
  for (const auto& [key, value, section] : cases) {
    RunFixture fixture;
    if (std::string_view(key) == "mission_name") {
      // The added text starts with the section head it replaces, so the new keys land at the top
      // of [DEFAULT], where mission_name can refer to k0.
      fixture.write_config(replace_all(fixture.config(), "[DEFAULT]\n", expanding));
    }
    fixture.set(key, value, section);
    const auto started = std::chrono::steady_clock::now();
    // The message shows only the first 40 characters of the value, as the nested list alone is
    // 40000 characters long.
    EXPECT_NE(error_of([&] { fixture.run(); }).find(std::string("\"") + key + "\""), std::string::npos)
        << key << " = " << value.substr(0, 40);
    // Five seconds is far more than a refusal needs but ends well before a full expansion could,
    // so it tells the two apart even on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << key;
    EXPECT_FALSE(fixture.any_output_written()) << key;
  }
}

// A template whose Static group names an object that is not there: the run writes the
// mission as configured and the check reports the fault.
// Points a link of a Static block that the crop of period A keeps (one inside the
// rectangle of "Lines_A") at an Index that does not exist; returns that block's Index.
std::string plant_dangling_link(const RunFixture& fixture) {
  const auto template_file = fixture.templates() / "Stalingrad_template.mission";
  std::string text = read_file(template_file);
  const auto lines = text.find("Name = \"Lines_A\";");
  // Nested groups are indented, so a line that begins with "Group" is a top-level one and ends the
  // stretch that belongs to "Lines_A".
  const auto lines_end = text.find("\nGroup", lines);  // the next top-level group
  // The limits start the wrong way round, so the first point read replaces all four of them.
  double x_min = 1e300, x_max = -1e300, z_min = 1e300, z_max = -1e300;
  for (auto at = text.find("XPos = ", lines); at < lines_end; at = text.find("XPos = ", at + 1)) {
    const double x = parse_double(find_substr(text, "XPos = ", ";", at), "XPos");
    const double z = parse_double(find_substr(text, "ZPos = ", ";", at), "ZPos");
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    z_min = std::min(z_min, z);
    z_max = std::max(z_max, z);
  }
  const auto statics = text.find("Name = \"Static\";");
  // Walks the unlinked blocks from "Static" onwards. The searches for XPos and ZPos start at the
  // link, so they rely on the position standing after LinkTrId in the same block.
  for (auto at = text.find("LinkTrId = 0;", statics); at != std::string::npos; at = text.find("LinkTrId = 0;", at + 1)) {
    const double x = parse_double(find_substr(text, "XPos = ", ";", at), "XPos");
    const double z = parse_double(find_substr(text, "ZPos = ", ";", at), "ZPos");
    // A block outside the rectangle would be cropped away together with its bad link, and the
    // check would then find nothing to report.
    if (x < x_min || x > x_max || z < z_min || z > z_max) continue;
    // The Index stands before the link, so the search goes back to the head of the block, which is
    // indented by two spaces, and reads forward from there.
    const std::string index = find_substr(text, "Index = ", ";", text.rfind("\n  Block", at));
    // "LinkTrId = 0;" has 13 characters, all of which are replaced. The loop returns right after
    // this one change, so the check has exactly one problem to find.
    text.replace(at, 13, "LinkTrId = 999999;");
    std::filesystem::remove(template_file);
    testing::write_file(template_file, text);
    return index;
  }
  // Reached when no block fits, for instance after a change to the template; the failure then
  // names the cause instead of leaving the caller with a puzzling result.
  ADD_FAILURE() << "no Static block inside the area of period A";
  return {};
}

TEST(GenerateMission, ChecksTheWrittenMissionAndPrintsItsSummary) {
  RunFixture fixture;
  const std::string console = fixture.run();
  const auto check_line = console.find("Check: Generated_mission.mission: ");
  ASSERT_NE(check_line, std::string::npos) << console;
  // The search starts at the check line, so the words have to come from the summary or after it
  // and not from earlier output.
  EXPECT_NE(console.find(" icons; no problems\n", check_line), std::string::npos) << console;
  EXPECT_EQ(console.find("Warning: "), std::string::npos) << console;
}

TEST(GenerateMission, AProblemFoundAfterWritingIsAWarningUnlessStrict) {
  for (const bool strict : {false, true}) {
    RunFixture fixture;
    // The template is changed before the run, and the Index that comes back lets the test look for
    // the exact block in the warning.
    const std::string index = plant_dangling_link(fixture);
    fixture.after_generation.strict = strict;
    // Stays empty in the strict run, because the exception leaves run() before anything is
    // assigned; that branch therefore looks at the error only.
    std::string console;
    std::string error = error_of([&] { console = fixture.run(); });
    EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission"))) << "written as configured";
    if (strict) {
      EXPECT_NE(error.find("the check found 1 problem in the mission written to"), std::string::npos) << error;
    } else {
      // This is the text error_of() gives when nothing was thrown: without strict the problem is
      // reported on the console and the run succeeds.
      EXPECT_EQ(error, "no error");
      EXPECT_NE(console.find("Warning: Generated_mission.mission:"), std::string::npos) << console;
      EXPECT_NE(console.find(": LinkTrId of Block " + index + " names 999999, which is no Index\n"), std::string::npos)
          << console;
      EXPECT_NE(console.find("; 1 problem\n"), std::string::npos) << console;
    }
  }
}

// The first block of `type` under `within` whose `key` reads `value`.
const MissionBlock* find_block(const MissionBlock& within, std::string_view type, std::string_view key,
                               std::string_view value) {
  const MissionBlock* found = nullptr;
  for_each_block(within, [&](const MissionBlock& block, int) {
    // The walk goes on after a match, so the test of found keeps the first block. The value is
    // compared as written in the mission: names need their double quotes, numbers such as 904 have
    // none. Without a match the result is null.
    if (!found && block.type == type && block.text(key) == value) found = &block;
  });
  return found;
}

// The --picture files of each played side: one picture of the side played, or one per
// side and a page that switches; a console line per file; the title's weather in the
// briefing's words. Rendered, the side's take-off (or, in a dogfight, rear spawn) shows
// in its colour, on the first-war map too.
TEST(GenerateMission, PictureOptionDrawsEachPlayedSide) {
  struct Case {
    const char* map;
    const char* game_type;
    const char* side;  // the setting: 0 both, 1 allied, 2 axis
  };
  const Case cases[] = {{"Stalingrad", "cooperative", "0"}, {"Stalingrad", "cooperative", "2"},
                        {"Arras", "cooperative", "1"},      {"Arras", "cooperative", "2"},
                        {"Stalingrad", "dogfight", "0"}};
  for (const Case& c : cases) {
    const std::string where = std::string(c.map) + " " + c.game_type + " side " + c.side;
    RunFixture fixture;
    fixture.after_generation.picture = true;
    fixture.set("map", c.map);
    fixture.set("game_type", c.game_type);
    fixture.set("side", c.side);
    if (std::string_view(c.map) == "Arras") {
      // The map of the first war needs countries of that war, so both sides are changed along with
      // the map.
      fixture.set("country_allied", "Great Britain WW1");
      fixture.set("country_axis", "Germany WW1");
    }
    const bool dogfight = std::string_view(c.game_type) == "dogfight";
    if (dogfight) fixture.set("scenario_axis", "2");
    const std::string console = fixture.run();
    const std::string game_folder = dogfight ? "Multiplayer/Dogfight" : "Multiplayer/Cooperative";
    const auto mission_file = fixture.output(".mission", game_folder);
    const std::vector<PictureSide> sides = std::string_view(c.side) == "0"   ? std::vector{PictureSide::allied, PictureSide::axis}
                                           : std::string_view(c.side) == "1" ? std::vector{PictureSide::allied}
                                                                             : std::vector{PictureSide::axis};
    const std::string page = read_file(fixture.output(".html", game_folder));
    const auto folder = mission_file.parent_path();
    // A file without a side in its name is written only when one side is played; with two sides
    // each picture carries the side's name.
    EXPECT_EQ(std::filesystem::exists(folder / "Generated_mission.svg"), sides.size() == 1) << where;
    // Cuts the page down to the briefing text, so the wind and cloud words are not taken from
    // anything that stands before it. The picture's title uses the same phrase " m/s from ".
    const std::string briefing = page.substr(page.find("<div id=\"text\">"));
    const auto clouds = briefing.find("Clouds: "), wind = briefing.find(" m/s from ");
    ASSERT_NE(clouds, std::string::npos) << where;
    // "Clouds: " is 8 characters long and the words run to the next full stop, so "Clouds: light."
    // would give "light". The wind is read in the same way, past the 10 characters of " m/s from "
    // and up to the next blank.
    const std::string cloud_words = briefing.substr(clouds + 8, briefing.find('.', clouds) - clouds - 8);
    const std::string wind_from = briefing.substr(wind + 10, briefing.find(' ', wind + 10) - wind - 10);

    const MissionTree mission = read_mission(read_file(mission_file), "m");
    for (const PictureSide side : sides) {
      const std::string name =
          sides.size() == 1 ? "Generated_mission.svg" : "Generated_mission_" + std::string(name_of(side)) + ".svg";
      std::filesystem::path svg_file = folder / name;
      svg_file.make_preferred();  // the program prints the system's own separators
      EXPECT_NE(console.find("Picture: " + utf8_text(svg_file) + "\n"), std::string::npos) << where << "\n" << console;
      const std::string svg = read_file(svg_file);
      // The picture is part of the page as a whole, byte for byte, so the page does not depend on
      // the separate file.
      EXPECT_NE(page.find(svg), std::string::npos) << where << ": the page holds the picture";
      EXPECT_NE(svg.find(">Generated_mission</text>"), std::string::npos) << where;
      EXPECT_NE(svg.find("clouds: " + cloud_words + ", wind "), std::string::npos) << where << ": " << cloud_words;
      // The two bytes at the end are the degree sign in UTF-8.
      EXPECT_NE(svg.find(" m/s from " + wind_from + "\xC2\xB0"), std::string::npos) << where << ": " << wind_from;
      EXPECT_EQ(svg.find("Nothing of the"), std::string::npos) << where;

      // The side's take-off icon in its colour; in a dogfight its rear spawn in the side's colour.
      const long long coalition = coalition_of(side, std::string_view(c.map) == "Arras");
      const std::string allied_or_axis(name_of(side));
      const MissionBlock* shown = nullptr;
      testing::Rgb expected{0, 0, 0};
      if (dogfight) {
        EXPECT_NE(svg.find(">Rear Airfield</text>"), std::string::npos) << where;
        // The lookup has two steps, first the side's spawn group and then the airfield inside it,
        // so an airfield of the same name in the other side's group is not taken.
        const MissionBlock* spawn = find_block(mission.root(), "Group", "Name", "\"Blue_spawn_" + allied_or_axis + "\"");
        ASSERT_NE(spawn, nullptr) << where;
        shown = find_block(*spawn, "Airfield", "Name", "\"Rear Airfield\"");
        expected = side == PictureSide::allied ? testing::Rgb{0xc0, 0x39, 0x2b} : testing::Rgb{0x2a, 0x5c, 0xaa};
      } else {
        // Built by appends: GCC 12 warns wrongly (-Wrestrict) of "[" + text at -O3.
        std::string coalitions(1, '[');
        coalitions += std::to_string(coalition);
        coalitions += ']';
        for_each_block(mission.root(), [&](const MissionBlock& block, int) {
          // Icons of both sides can share the IconId, so the coalition has to match too. It is
          // compared as text with its brackets, for example "[1]", which leaves out icons shown to
          // several coalitions.
          if (block.type == "MCU_Icon" && block.text("IconId") == "904" && block.text("Coalitions") == coalitions) {
            shown = &block;
          }
        });
        ASSERT_NE(shown, nullptr) << where;
        // The expected colour is read from the icon itself, so this part checks that the picture
        // follows the mission and fixes no colour of its own.
        expected = {static_cast<int>(shown->integer("RColor", "m")), static_cast<int>(shown->integer("GColor", "m")),
                    static_cast<int>(shown->integer("BColor", "m"))};
      }
      // In a dogfight the airfield lookup can come back empty, so this stands before the first use
      // of shown further down.
      ASSERT_NE(shown, nullptr) << where;
      testing::RunFixture render_folder;
      const auto pixels = testing::rendered(svg, render_folder.folder());
      // Without a rendered image only the colour check is left out; the checks on the text of the
      // picture above have already been made.
      if (!pixels) continue;
      PictureOptions options;
      options.side = side;
      // Draws the picture again for the same side to get its frame, which turns the mission's XPos
      // and ZPos into the point of the picture where the mark should be.
      const PicturePoint at =
          draw_map_picture(mission, nullptr, options).frame.to_picture(shown->number("XPos", "m"), shown->number("ZPos", "m"));
      const testing::Rgb seen = pixels->at(at.x, at.y);
      // The comparison allows a small difference, as rendering need not give back the exact colour
      // values.
      EXPECT_TRUE(testing::near(seen, expected)) << where << " " << allied_or_axis << ": " << seen.red << ","
                                                 << seen.green << "," << seen.blue;
    }
    std::filesystem::path page_file = fixture.output(".html", game_folder);
    page_file.make_preferred();  // the program prints the system's own separators
    EXPECT_NE(console.find("Briefing page: " + utf8_text(page_file) + "\n"), std::string::npos) << where;
    // The switch between sides belongs on the page only when there are two pictures to choose
    // from.
    EXPECT_EQ(page.find("side-choice") != std::string::npos, sides.size() == 2) << where;
    EXPECT_NE(page.find(std::string(c.map) + " area<br>"), std::string::npos) << where << ": the briefing's own tags";
  }
}

}  // namespace
}  // namespace missiongen
