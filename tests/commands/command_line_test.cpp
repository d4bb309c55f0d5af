// The options of the command line, each through the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/numbers.h"
#include "base/text.h"
#include "support/json_schema.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::last_mission_code;
using testing::read_file;
using testing::run_missiongen;
using testing::RunFixture;

// The labels file without its "Mission created: " time, which follows the clock.
std::string labels_without_creation_time(const std::string& labels) {
  // The labels are UTF-16 with the low byte first, so the 17 characters of the marker take 34
  // bytes. The length has to be given, or the string would end at the first zero byte, after the
  // "M".
  const std::string marker("M\0i\0s\0s\0i\0o\0n\0 \0c\0r\0e\0a\0t\0e\0d\0:\0 \0", 34);
  const auto at = labels.find(marker);
  // Cuts the 16 characters after the marker, 32 bytes, and keeps the marker and what follows the
  // time. Labels without a marker come back unchanged.
  return at == std::string::npos ? labels : labels.substr(0, at) + labels.substr(at + marker.size() + 32);
}

// Splits a text at its line breaks, taking both LF and CR LF, so the same expectations hold for
// either. Blank lines are kept, but the break at the end of the text adds no empty line; tests
// that count lines back from the end depend on that.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Keeps only the map sections `kept` of the example's six, so that a dry run is short.
void keep_only_maps(RunFixture& fixture, std::initializer_list<std::string_view> kept) {
  std::string config = fixture.config();
  for (const char* map : {"Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Prokhorovka"}) {
    if (std::find(kept.begin(), kept.end(), map) != kept.end()) continue;
    // The cut runs from the line break before the section's header up to the one before the next
    // header. Searching from start + 2 passes over the section's own "\n[", and the next section
    // keeps its line break, so it can still be found in a later round. For the last section the
    // search finds nothing, and the erase goes to the end of the text. Each map that is dropped
    // must have a section, as erase throws on a start of npos.
    const auto start = config.find("\n[" + std::string(map) + "]\n");
    const auto end = config.find("\n[", start + 2);
    config.erase(start, end - start);
  }
  fixture.write_config(config);
}

void keep_only_map(RunFixture& fixture, std::string_view kept) { keep_only_maps(fixture, {kept}); }

TEST(CommandLine, WithoutArgumentsTheRunIsAsBeforeAndEndsWithItsCode) {
  RunFixture fixture;
  const auto program = run_missiongen(fixture.folder());
  ASSERT_EQ(program.status, 0) << program.err;
  // No warning; the check's notes may stand on the error output.
  for (const std::string& line : lines_of(program.err)) EXPECT_NE(line.find(": note: "), std::string::npos) << line;
  EXPECT_TRUE(
      program.out.starts_with("\n*** Generating new mission ***\n\nMap: Stalingrad (template: Stalingrad_template)\n"));
  const auto lines = lines_of(program.out);
  // The run has to end with six known lines: the last airfield, the check, the code, the heading
  // and two files. With fewer lines, size() - 6 would wrap round to a huge index.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[lines.size() - 6], "Airfield for axis: 02") << "the run's own lines come first";
  EXPECT_TRUE(lines[lines.size() - 5].starts_with("Check: Generated_mission.mission: ")) << "then the check's summary";
  EXPECT_TRUE(lines[lines.size() - 4].starts_with("Mission code: ")) << lines[lines.size() - 4];
  EXPECT_EQ(lines[lines.size() - 3], "Files written:") << "and the files written";
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".eng")));
}

TEST(CommandLine, TheSameSeedGivesTheSameFilesAndAnotherSeedOthers) {
  RunFixture fixture;
  // This is 2^64-1, the largest seed the option takes; one more is refused in the malformed cases
  // below.
  const auto first = run_missiongen(fixture.folder(), {"--seed", "18446744073709551615"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string mission = read_file(fixture.output(".mission"));
  const std::string labels = read_file(fixture.output(".eng"));

  const auto again = run_missiongen(fixture.folder(), {"--seed", "18446744073709551615"});
  // The whole output is compared, the mission code included, so the same seed must also give the
  // same code.
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(read_file(fixture.output(".mission")), mission);
  EXPECT_EQ(labels_without_creation_time(read_file(fixture.output(".eng"))), labels_without_creation_time(labels));

  // Without a different result here, a program that ignored the seed would pass the checks above.
  ASSERT_EQ(run_missiongen(fixture.folder(), {"--seed", "7"}).status, 0);
  EXPECT_NE(read_file(fixture.output(".mission")), mission);
}

TEST(CommandLine, ACodeReplaysItsMission) {
  RunFixture fixture;
  const auto made = run_missiongen(fixture.folder());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string code = last_mission_code(made.out);
  const std::string mission = read_file(fixture.output(".mission"));
  // Removes the first mission, so that the comparison at the end can only read one that the replay
  // wrote.
  std::filesystem::remove(fixture.output(".mission"));

  // Read aloud and typed again: other case, no hyphens, O for 0.
  std::string retyped;
  for (const char c : code) {
    // A code part such as "K0A" is typed as "koa" and has to be read as the same. The cast to
    // unsigned char is needed because tolower is not defined for negative values.
    if (c != '-') retyped += static_cast<char>(c == '0' ? 'o' : std::tolower(static_cast<unsigned char>(c)));
  }
  const auto replayed = run_missiongen(fixture.folder(), {"--replay", retyped});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, made.out) << "no input differs, so no line is added";
  EXPECT_EQ(read_file(fixture.output(".mission")), mission);
}

// The code covers what the settings say: a comment, a blank line or other spacing added
// to config.ini is no change.
TEST(CommandLine, ACommentAddedToTheSettingsIsNoChangeToReplay) {
  RunFixture fixture;
  const auto made = run_missiongen(fixture.folder(), {"--seed", "5"});
  ASSERT_EQ(made.status, 0) << made.err;
  // Adds a comment and a blank line and doubles the blanks around each " = ", so that the bytes of
  // the file differ while the settings read from it stay the same.
  fixture.write_config("# my server's settings\n\n" + replace_all(fixture.config(), " = ", "  =  "));
  const auto replayed = run_missiongen(fixture.folder(), {"--replay", last_mission_code(made.out)});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, made.out);
}

// The settings file is read once, by the settings reader, so a folder in its place gets
// the reader's message.
TEST(CommandLine, ASettingsFileThatIsAFolderSaysSo) {
  RunFixture fixture;
  std::filesystem::remove(fixture.folder() / "config.ini");
  std::filesystem::create_directory(fixture.folder() / "config.ini");
  // The message shows the full path in its normal form, so the expected one is built the same way;
  // a relative path would not match.
  const std::string file = (std::filesystem::absolute(fixture.folder()).lexically_normal() / "config.ini").string();
  // A single run, a batch and a dry run must all stop with the same message.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--count", "2"}, {"--dry-run"}}) {
    const auto program = run_missiongen(fixture.folder(), arguments);
    EXPECT_EQ(program.status, 1);
    EXPECT_NE(program.err.find("cannot read settings file \"" + file + "\": it is a folder, not a file"), std::string::npos)
        << program.err;
  }
}

TEST(CommandLine, ReplaySaysWhichInputsDifferAndStillGenerates) {
  RunFixture fixture;
  const auto made = run_missiongen(fixture.folder(), {"--seed", "99"});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string code = last_mission_code(made.out);

  // The template files may be links to the shipped ones: replace, never write through.
  const auto generic_labels = fixture.templates() / "CoopTemplate_GENERIC.eng";
  std::string bytes = read_file(generic_labels);
  std::filesystem::remove(generic_labels);
  // The four bytes are one line break in UTF-16. Unlike added blanks in the settings, even this
  // counts as a difference, and the replay has to name the labels file.
  testing::write_file(generic_labels, bytes + std::string("\r\0\n\0", 4));
  fixture.set("fighter_count_allied", "3");

  const auto replayed = run_missiongen(fixture.folder(), {"--replay", code});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  const auto lines = lines_of(replayed.out);
  ASSERT_GE(lines.size(), 6u);  // the code and the files written come last
  // The replay's remarks come right before the four closing lines: code, heading and two files.
  // The settings are named before the template's labels.
  EXPECT_EQ(lines[lines.size() - 6], "Replay: the settings file differs from the one that made the code");
  EXPECT_EQ(lines[lines.size() - 5], "Replay: the generic template's labels differs from the one that made the code");
  EXPECT_EQ(count_occurrences(replayed.out, "Replay: "), 2u);
  const std::string new_code = last_mission_code(replayed.out);
  // The part of a code before its first hyphen stands for the seed, so it stays the same. The rest
  // follows the inputs, and because two of them changed, the whole code has to differ.
  EXPECT_EQ(new_code.substr(0, new_code.find('-')), code.substr(0, code.find('-'))) << "the same seed";
  EXPECT_NE(new_code, code);
}

TEST(CommandLine, MalformedCodesAndOptionsStopNamingThem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message_part;
    int status;  // 2 for a wrong call, 1 for a run that stops
  };
  // The three bad codes fail in different ways: a wrong check character, a character no code uses,
  // and too few characters. The seeds lie just outside the range on either side, and the pairs
  // that cannot be combined are refused before anything runs. The last call is well formed but
  // names a file that does not exist, so it stops with 1 instead of 2.
  const Case cases[] = {
      {{"--replay", "3G-XYY6-K93T-YDAP-Q"},
       "--replay: mission code \"3G-XYY6-K93T-YDAP-Q\" is malformed: its check character", 2},
      {{"--replay", "3G-XYY6-K93T-YDA!-Q"},
       "mission code \"3G-XYY6-K93T-YDA!-Q\" is malformed: \"!\" is not a code character", 2},
      {{"--replay", "XYY6-K93T"}, "mission code \"XYY6-K93T\" is malformed: a code has", 2},
      {{"--seed", "-1"}, "--seed: takes a whole number from 0 to 2^64-1, not \"-1\"", 2},
      {{"--seed", "18446744073709551616"}, "--seed", 2},
      {{"--count", "0"}, "--count: takes a whole number of missions from 1 to 100000, not \"0\"", 2},
      {{"--count", "abc"}, "--count: takes a whole number of missions from 1 to 100000, not \"abc\"", 2},
      {{"--dry-run", "--seeds", "x"}, "--seeds: takes a whole number of seeds from 1 to 100000", 2},
      {{"--dry-run", "--count", "2"}, "--dry-run cannot be combined with --count", 2},
      {{"--seed", "1", "--replay", "1-AWP9-MWX1-46CE-J"}, "--seed cannot be combined with --replay", 2},
      {{"--seeds", "3"}, "--dry-run", 2},
      {{"--colour"}, "--colour", 2},
      {{"--config", "/nonexistent/config.ini"},
       "settings file \"/nonexistent/config.ini\" not found: check the path given with --config", 1},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so that an output found at the end can only come from that
    // case.
    RunFixture fixture;
    const auto program = run_missiongen(fixture.folder(), c.arguments);
    EXPECT_EQ(program.status, c.status) << c.arguments[0];
    EXPECT_NE(program.err.find(c.message_part), std::string::npos) << program.err;
    // The usage is expected after a wrong call; a run that stops for its inputs is not held to it.
    if (c.status == 2) {
      EXPECT_NE(program.err.find("Usage: missiongen"), std::string::npos) << program.err;
    }
    EXPECT_FALSE(fixture.any_output_written()) << c.arguments[0];
  }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionPrintsTheVersion) {
  RunFixture fixture;
  const auto help = run_missiongen(fixture.folder(), {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--config FILE", "--seed N", "--replay CODE", "--report", "--dry-run", "--seeds N",
                             "--count N", "--out DIR", "--version", "--help", "cannot be combined with --seed"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The help has to fit a terminal of 80 columns, so a longer option text must be wrapped.
  for (const std::string& line : lines_of(help.out)) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(help.out.find("Excludes"), std::string::npos) << help.out;
  // It ends with the exit statuses and where to read more.
  EXPECT_NE(help.out.find("Exit status: 0 when"), std::string::npos) << help.out;
  // The line break is part of the expected text: wrapping the closing lines differently fails
  // here.
  EXPECT_NE(help.out.find("2 for a wrong\ncall"), std::string::npos) << help.out;
  EXPECT_TRUE(help.out.ends_with("More in README.txt beside the program (README.md and docs/ in its source).\n")) << help.out;
  for (const char* flag : {"--version", "-V"}) {
    const auto version = run_missiongen(fixture.folder(), {flag});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "missiongen 1.0.0\n");
  }
  EXPECT_FALSE(fixture.any_output_written());
}

TEST(CommandLine, ConfigFileElsewhereTakesItsPathsFromItsFolder) {
  RunFixture fixture;
  const auto elsewhere = fixture.folder() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The program starts in the other folder, where there are no settings or templates. It can
  // succeed only by taking the paths in the settings file from that file's own folder.
  const auto program =
      run_missiongen(elsewhere, {"--config", (fixture.folder() / "config.ini").string(), "--seed", "4"});
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));
  // Shows that no output was placed relative to the folder the program was started in.
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(CommandLine, OutWritesIntoTheFolderGivenAndMakesIt) {
  RunFixture fixture;
  // Neither of the two folders is made here, so the program has to make the whole path and not
  // just its last part.
  const auto out = fixture.folder() / "server" / "missions";
  const auto program = run_missiongen(fixture.folder(), {"--out", out.string(), "--report"});
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_TRUE(std::filesystem::exists(out / "Generated_mission.mission"));
  EXPECT_TRUE(std::filesystem::exists(out / "Generated_mission.eng"));
  EXPECT_TRUE(std::filesystem::exists(out / "Generated_mission.report.json"));
  EXPECT_FALSE(fixture.any_output_written()) << "nothing in the simulator's folders";
}

TEST(CommandLine, ReportFollowsItsSchemaAndTellsTheRun) {
  RunFixture fixture;
  // The game type also decides the output folder, which is why the files are looked for in
  // Multiplayer/Dogfight below.
  fixture.set("game_type", "dogfight");
  const auto program = run_missiongen(fixture.folder(), {"--report", "--seed", "12"});
  ASSERT_EQ(program.status, 0) << program.err;
  const auto report = nlohmann::json::parse(read_file(fixture.output(".report.json", "Multiplayer/Dogfight")));
  // The schema is taken from the documentation itself, so a change to the report that is not
  // written down there, or the reverse, fails the test.
  const auto schema = testing::json_block_of(read_file(testing::source_dir() / "docs" / "report.md"));
  for (const std::string& violation : testing::schema_violations(schema, report)) ADD_FAILURE() << violation;

  EXPECT_EQ(report["code"], last_mission_code(program.out));
  EXPECT_EQ(report["seed"], 12);
  EXPECT_EQ(report["mission"]["game_type"], "dogfight");
  // The size in the report must be that of the file on disk, so it has to be counted after the
  // text has its final encoding.
  EXPECT_EQ(report["mission"]["mission_bytes"],
            std::filesystem::file_size(fixture.output(".mission", "Multiplayer/Dogfight")));
  // The console shows some of the same choices; they must agree.
  const auto& choices = report["choices"];
  ASSERT_FALSE(choices.empty());
  EXPECT_EQ(choices[0]["choice"], "date");
  EXPECT_EQ(choices[0]["value"], "15.09.1942");
  // Only the time and the airfields are looked up in the console output; an airfield is matched
  // together with its side, so swapped sides are noticed.
  for (const auto& choice : choices) {
    if (choice["choice"] == "time") {
      EXPECT_NE(program.out.find("Time of day: " + choice["value"].get<std::string>()), std::string::npos);
    }
    if (choice["choice"] == "airfield") {
      EXPECT_NE(program.out.find("Airfield for " + choice["side"].get<std::string>() + ": " +
                                 choice["value"].get<std::string>()),
                std::string::npos);
    }
  }
  EXPECT_GT(report["counts"]["planes"], 0);

  // A report that breaks the schema is caught: the check itself is not blind.
  auto broken = report;
  broken["choices"][0]["value"] = 15;
  broken["counts"].erase("icons");
  // One violation for a number where text belongs, one for the missing count. A checker that
  // accepted everything would pass the loop above but not this.
  EXPECT_EQ(testing::schema_violations(schema, broken).size(), 2u);
}

TEST(CommandLine, CountWritesTheMissionsTheRotationAndTheStatistics) {
  RunFixture fixture;
  const auto program = run_missiongen(fixture.folder(), {"--count", "3", "--seed", "21"});
  ASSERT_EQ(program.status, 0) << program.err;
  const auto folder = fixture.output("").parent_path();
  std::vector<std::string> codes;
  for (const auto& line : lines_of(program.out)) {
    // The code starts after the 14 characters of "Mission code: "; the codes are collected in the
    // order of the missions.
    if (line.starts_with("Mission code: ")) codes.push_back(line.substr(14));
  }
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_TRUE(codes[0].starts_with("N-")) << "the first mission takes the seed given (21 is N)";
  EXPECT_NE(codes[1], codes[2]);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(std::filesystem::exists(folder / ("Generated_mission_" + std::to_string(i) + ".mission")));
    EXPECT_TRUE(std::filesystem::exists(folder / ("Generated_mission_" + std::to_string(i) + ".eng")));
  }
  // The rotation names each mission by its path with forward slashes and without an extension, one
  // a line, and ends each line with CR LF.
  EXPECT_EQ(read_file(folder / "Generated_mission.rotation.txt"),
            "Multiplayer/Cooperative/Generated_mission_1\r\nMultiplayer/Cooperative/Generated_mission_2\r\n"
            "Multiplayer/Cooperative/Generated_mission_3\r\n");
  const auto rows = lines_of(read_file(folder / "Generated_mission.stats.csv"));
  // One heading and one row a mission, in the order of the codes printed, so row i + 1 belongs to
  // code i.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].starts_with("code,map,game_type,date,time,weather,scenarios,planes,vehicles,ships,")) << rows[0];
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(rows[i + 1].starts_with(codes[i] + ",Stalingrad,cooperative,15.09.1942,")) << rows[i + 1];
  }

  // A mission replayed from the batch is that mission, under the configured name.
  const std::string second = read_file(folder / "Generated_mission_2.mission");
  // The replay writes Generated_mission.mission without a number. It has to equal the second file
  // byte for byte, so a mission may not depend on its place in the batch.
  ASSERT_EQ(run_missiongen(fixture.folder(), {"--replay", codes[1]}).status, 0);
  EXPECT_EQ(read_file(fixture.output(".mission")), second);
}

TEST(CommandLine, AFailedBatchSaysHowManyMissionsItWrote) {
  RunFixture fixture;
  // The misspelt map stops the batch at its first mission. The error output is compared whole: it
  // names the mission's place in the batch, the known maps and how many missions were written.
  fixture.set("map", "Stalingradd");
  const auto program = run_missiongen(fixture.folder(), {"--count", "2"});
  EXPECT_EQ(program.status, 1);
  EXPECT_EQ(program.err,
            "Error: mission 1 of 2: setting \"map\" in section [MISSION]: \"Stalingradd\" is not a map (known: Moscow, "
            "Stalingrad, Kuban, Rhineland, Arras, Prokhorovka) (no mission of the batch was written)\n");
  EXPECT_FALSE(fixture.any_output_written());
}

TEST(CommandLine, DryRunPassesTheShippedExamplesAndWritesNothing) {
  RunFixture fixture;
  // One seed a case: every period, game type and scenario of the six maps is still run.
  const auto program =
      run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "1"});
  EXPECT_EQ(program.status, 0) << program.out << program.err;
  EXPECT_TRUE(program.out.ends_with("Dry run: no faults found\n")) << program.out;
  for (const char* map : {"Moscow: ", "Stalingrad: ", "Kuban: ", "Rhineland: ", "Arras: ", "Prokhorovka: "}) {
    EXPECT_NE(program.out.find(map), std::string::npos) << map;
  }
  EXPECT_FALSE(fixture.any_output_written());
}

// The number of runs the dry run reports for one map.
int dry_runs_of(const std::string& out, std::string_view map) {
  // "Kuban: periods A (15.01.1942), ...; 48 runs, ..."
  const auto at = out.find(std::string(map) + ": periods ");
  // In the example the "; " after the list of periods leads to "48 runs", and stoi reads 48 and
  // stops at the blank. A map without such a line gives -1, which no real count can be.
  const auto runs = at == std::string::npos ? std::string::npos : out.find("; ", at);
  if (runs == std::string::npos) return -1;
  return std::stoi(out.substr(runs + 2));
}

TEST(CommandLine, DryRunTriesEverySeedOfEveryCase) {
  RunFixture fixture;
  keep_only_map(fixture, "Kuban");
  const auto one =
      run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "1"});
  const auto three =
      run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "3"});
  ASSERT_EQ(one.status, 0) << one.out << one.err;
  ASSERT_EQ(three.status, 0) << three.out << three.err;
  // Needed for the next line to mean something: with no runs at all, 0 would equal 3 * 0.
  EXPECT_GT(dry_runs_of(one.out, "Kuban"), 0) << one.out;
  EXPECT_EQ(dry_runs_of(three.out, "Kuban"), 3 * dry_runs_of(one.out, "Kuban")) << three.out;
}

TEST(CommandLine, DryRunShowsTheCheckWarningsWithoutFailing) {
  RunFixture fixture;
  keep_only_map(fixture, "Stalingrad");
  // The map's names no longer belong together: a warning of every mission, not a fault.
  const auto location = fixture.templates() / "Stalingrad_template.mission";
  std::string text = read_file(location);
  const auto at = text.find("GuiMap = \"stalingrad-");
  ASSERT_NE(at, std::string::npos);
  // The 21 characters replaced are the setting's name, the quote and "stalingrad-". What follows
  // the hyphen stays, so the new name is still well formed but belongs to another map than the
  // names beside it.
  text.replace(at, 21, "GuiMap = \"kuban-");
  std::filesystem::remove(location);
  testing::write_file(location, text);

  const auto program =
      run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "1"});
  // The status stays 0 and the closing line reports no faults; a warning is shown but must not
  // count as a fault.
  EXPECT_EQ(program.status, 0) << program.out << program.err;
  EXPECT_NE(program.out.find("  Warning: "), std::string::npos) << program.out;
  EXPECT_NE(program.out.find("kuban-"), std::string::npos) << program.out;
  EXPECT_TRUE(program.out.ends_with("Dry run: no faults found\n")) << program.out;
}

TEST(CommandLine, DryRunFindsAPlantedFaultWithASeedThatShowsIt) {
  RunFixture fixture;
  keep_only_map(fixture, "Stalingrad");
  fixture.set("mission_target_allied", "bridge");
  // The second allied bridge location of period A loses its target point.
  const auto location = fixture.templates() / "Stalingrad_template.mission";
  std::string text = read_file(location);
  const auto group = text.find("Name = \"objective_bridge_allied_2\";");
  // The search starts at the group, because other groups hold a point of the same name. Without
  // that start the first one in the file would be renamed.
  const auto point = text.find("Name = \"primary_target\";", group);
  // Both texts are 24 characters long, so just the name changes and nothing in the file moves.
  text.replace(point, 24, "Name = \"primary_targit\";");
  std::filesystem::remove(location);
  testing::write_file(location, text);

  const auto program = run_missiongen(fixture.folder(), {"--dry-run"});
  EXPECT_EQ(program.status, 1);
  EXPECT_FALSE(fixture.any_output_written());
  // The runs and the convention check both find it: one fault, no template fault.
  EXPECT_NE(program.out.find(" runs, 1 fault, 0 template faults\n"), std::string::npos) << program.out;
  EXPECT_NE(program.out.find("  Fault: point \"primary_target\" not found in group \"objective_bridge_allied_2\" of "
                             "\"Helpers_A\"\n"),
            std::string::npos)
      << program.out;

  // The fault of the runs, listed once, with the settings and seed that show it.
  const auto lines = lines_of(program.out);
  const auto fault = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("  Fault: ") && line.find("primary_target") != std::string::npos;
  });
  ASSERT_NE(fault, lines.end()) << program.out;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), *fault), 1);
  // The line below a fault gives the case that shows it, as settings divided by ", " and then the
  // seed.
  const std::string with = *(fault + 1);
  ASSERT_TRUE(with.starts_with("    with ")) << with;
  const auto seed_at = with.find("; --seed ");
  // Both "    with " and "; --seed " are 9 characters long. From "    with map = Stalingrad,
  // scenario_axis = 5; --seed 3" this takes "map = Stalingrad, scenario_axis = 5". The ", " put at
  // the end lets the loop treat the last setting like the others.
  std::string settings = with.substr(9, seed_at - 9) + ", ";
  for (std::size_t at = 0; at < settings.size();) {
    const auto end = settings.find(", ", at);
    const std::string setting = settings.substr(at, end - at);
    const auto equals = setting.find(" = ");
    // Each setting is split at its first " = " and written to the [MISSION] section. A value that
    // held ", " itself would be cut in two.
    fixture.set(setting.substr(0, equals), setting.substr(equals + 3), "MISSION");
    at = end + 2;
  }
  // The rest of the line after "; --seed " is the seed. With the settings above, a plain run has
  // to stop on the same fault; this is what makes the line useful to a user.
  const auto reproduced = run_missiongen(fixture.folder(), {"--seed", with.substr(seed_at + 9)});
  EXPECT_EQ(reproduced.status, 1);
  // The same stop, after the warnings of the case (a country's type it never flew).
  const auto err_lines = lines_of(reproduced.err);
  ASSERT_FALSE(err_lines.empty()) << reproduced.err;
  // The text after the 9 characters of "  Fault: " must be the plain run's error word for word.
  EXPECT_EQ(err_lines.back(), "Error: " + fault->substr(9)) << reproduced.err;
  for (std::size_t i = 0; i + 1 < err_lines.size(); ++i) {
    EXPECT_TRUE(err_lines[i].starts_with("Warning: ")) << reproduced.err;
  }
}

TEST(CommandLine, DryRunNamesAFaultOfTheGenericTemplateOnceInItsOwnNumbers) {
  RunFixture fixture;
  keep_only_maps(fixture, {"Stalingrad", "Kuban"});
  // A timer of the generic template names an object the file lacks; every map's missions
  // show it renumbered past that map's own numbers.
  const auto generic = fixture.templates() / "CoopTemplate_GENERIC.group";
  std::string text = read_file(generic);
  const auto timer = text.find("Name = \"intercept_random\";");
  // The search starts at the timer's name, since other timers may have the same target list. The
  // assertion then stops the test if the template no longer has this timer with this target.
  const auto targets = text.find("Targets = [16];", timer);
  ASSERT_NE(targets, std::string::npos);
  // The line number is one more than the line breaks before the list. It is taken before the
  // replacement, which adds no line break and so leaves the number right.
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(targets), '\n') + 1;
  text.replace(targets, 15, "Targets = [99999];");
  std::filesystem::remove(generic);
  testing::write_file(generic, text);

  const auto program = run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "1"});
  EXPECT_EQ(program.status, 1);
  const std::string file = "templates\\CoopTemplate_GENERIC.group";
  const std::string named = "  Template: " + file + ":" + std::to_string(line) +
                            ": Targets of MCU_Timer 17 names 99999, which is no Index in " + file;
  const auto lines = lines_of(program.out);
  // Both maps use the generic template, yet its fault has to be listed once, with the file's own
  // line and the timer's own number 17.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), named), 1) << program.out;
  for (const std::string& shown : lines) {
    // The same fault must not come back as a fault of the missions, where the timer would have
    // another number for each map.
    EXPECT_FALSE(shown.starts_with("  Fault: the check of the mission: Targets of MCU_Timer")) << shown;
  }
  // The second map counts nothing, as the fault was already told with the first; the total at the
  // end is therefore 1 and not 2.
  EXPECT_NE(program.out.find(" runs, 0 faults, 0 template faults\n"), std::string::npos) << "the second map";
  EXPECT_TRUE(program.out.ends_with("Dry run: 1 fault found\n")) << program.out;
}

TEST(CommandLine, DryRunTriesEveryPeriodAndChecksEveryMission) {
  RunFixture fixture;
  keep_only_map(fixture, "Stalingrad");
  fixture.set("mission_target_allied", "bridge");
  const auto location = fixture.templates() / "Stalingrad_template.mission";
  std::string text = read_file(location);
  // A fault of period B only, while the configured date (September) gives period A: the
  // dry run tries each period at the first, middle and last day of its range.
  const auto helpers_b = text.find("Name = \"Helpers_B\";");
  // A group of this name also stands under Helpers_A, so the search has to start at Helpers_B to
  // damage period B alone.
  const auto group = text.find("Name = \"objective_bridge_allied_2\";", helpers_b);
  const auto point = text.find("Name = \"primary_target\";", group);
  text.replace(point, 24, "Name = \"primary_targit\";");
  // A timer naming an object that no mission holds: the runs go through, the check finds it.
  // (The front line's group goes into every mission of its period.)
  const auto timer = text.find("Targets = [", text.find("Name = \"Trigger Timer\";", text.find("Name = \"Lines_A\";")));
  // Replaces the 11 characters up to the bracket and puts 99999 before the targets already there,
  // which stay valid.
  text.replace(timer, 11, "Targets = [99999,");
  std::filesystem::remove(location);
  testing::write_file(location, text);

  const auto program = run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "2"});
  EXPECT_EQ(program.status, 1);
  EXPECT_FALSE(fixture.any_output_written());
  // The middle day is half the days between first and last, rounded down. Period A has 60 days
  // between them, so it is 30 days after 01.08., the 31.08.; period C has 91, so it is 45 days
  // after 01.11., the 16.12.
  EXPECT_NE(program.out.find("Stalingrad: periods A (01.08.1942, 31.08.1942, 30.09.1942), "
                             "B (01.10.1942, 16.10.1942, 31.10.1942), C (01.11.1942, 16.12.1942, 31.01.1943); "),
            std::string::npos)
      << program.out;
  const auto lines = lines_of(program.out);
  // Each text is only the start of a line. The second stops before the timer's number, which
  // depends on how the mission was numbered.
  for (const std::string fault :
       {"  Fault: point \"primary_target\" not found in group \"objective_bridge_allied_2\" of \"Helpers_B\"",
        "  Fault: the check of the mission: Targets of MCU_Timer "}) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.starts_with(fault);
    });
    ASSERT_NE(found, lines.end()) << fault << "\n" << program.out;
    // Many runs meet each fault, with several dates and two seeds, but it is listed once, with one
    // case that shows it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(fault); }),
              1);
    EXPECT_TRUE((found + 1)->starts_with("    with map = Stalingrad, ")) << *(found + 1);
    EXPECT_NE((found + 1)->find("; --seed "), std::string::npos) << *(found + 1);
  }
  EXPECT_NE(program.out.find("names 99999, which is no Index\n"), std::string::npos) << program.out;
  // The case names the first day of period B although the configured date lies in period A.
  // Without the period and date the fault could not be shown again by a plain run.
  EXPECT_NE(program.out.find("period = B, date = 01.10.1942"), std::string::npos) << program.out;
}

// Each side's scenarios are tried against the other side's others, not only against the
// same scenario: a block that the axis transport flight shares by Index with the flight
// of an allied attack meets its twin only in a mission of those two.
TEST(CommandLine, DryRunPairsTheSidesDifferentScenarios) {
  RunFixture fixture;
  keep_only_map(fixture, "Stalingrad");
  const auto generic = fixture.templates() / "CoopTemplate_GENERIC.group";
  std::string text = read_file(generic);
  // The searches go from the flight's group to the first Plane after it and then to that plane's
  // Index.
  const auto allied_plane = text.find("Index = ", text.find("Plane", text.find("Name = \"Blue_flight_allied_2\";")));
  // Takes "Index = " and the number but not the semicolon, which the inserted block adds itself.
  const std::string allied_index = text.substr(allied_plane, text.find(';', allied_plane) - allied_plane);
  // The 10 added are the length of the empty description, so the block goes in right after it,
  // inside the axis flight's group. The Index was copied before, so it does not matter that the
  // insertion moves the text behind it.
  const auto axis_flight = text.find("Desc = \"\";", text.find("Name = \"Blue_flight_axis_5\";")) + 10;
  text.insert(axis_flight, "\r\n  MCU_Timer\r\n  {\r\n    " + allied_index +
                               ";\r\n    Name = \"copied timer\";\r\n    Desc = \"\";\r\n    Targets = [];\r\n"
                               "    Objects = [];\r\n    XPos = 0.000;\r\n    YPos = 0.000;\r\n    ZPos = 0.000;\r\n"
                               "    XOri = 0.00;\r\n    YOri = 0.00;\r\n    ZOri = 0.00;\r\n    Time = 1;\r\n"
                               "    Random = 100;\r\n  }");
  std::filesystem::remove(generic);
  testing::write_file(generic, text);

  const auto program = run_missiongen(fixture.folder(), {"--dry-run", "--seeds", "1"});
  // One seed is enough: the repeated Index depends on which two scenarios meet, not on chance.
  EXPECT_EQ(program.status, 1) << program.out;
  const auto lines = lines_of(program.out);
  const auto fault = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("  Fault: the check of the mission: Index ") && line.find(" is used again") != std::string::npos;
  });
  ASSERT_NE(fault, lines.end()) << program.out;
  const std::string& with = *(fault + 1);
  // The comma belongs to the match, so that 5 is the whole number. The case has to pair axis
  // scenario 5 with an allied scenario other than 5; trying equal scenarios alone would never
  // bring the two blocks together.
  EXPECT_NE(with.find("scenario_axis = 5,"), std::string::npos) << with;
  EXPECT_EQ(with.find("scenario_allied = 5,"), std::string::npos) << with;
}

}  // namespace
}  // namespace missiongen
