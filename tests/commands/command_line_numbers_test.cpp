/*
 * Feeds argument lists straight to the command line parser, without starting the program, and
 * looks at the command that comes out. A successful parse holds one of several command types, and
 * each test takes out the type it expects. A refused one holds no command but an exit status, and
 * the reason goes to the error stream, which the helper returns beside the result.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace missiongen {
namespace {

struct Parsed {
  ParsedCommandLine parsed;
  std::string err;
};

// Puts the program's name in front, as the parser expects the arguments of main, so callers list
// just what a user would type after it. The normal output is dropped; a test that needs it has to
// return it here.
Parsed parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "missiongen");
  std::ostringstream out, err;
  ParsedCommandLine parsed = parse_command_line(static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {std::move(parsed), err.str()};
}

// Every number of the command line is a decimal: before, --port took "0x10" as port 16 and
// "0b1" as 1 while --seed refused them.
TEST(CommandLineNumbers, EveryOptionReadsDecimalsAloneAndRefusesOtherForms) {
  // A leading zero does not make the number octal, which would give 14.
  const Parsed port = parse({"serve", "--port", "016"});
  // Stops the test here on a refusal, as the next line reads the command without a further check.
  ASSERT_TRUE(port.parsed.line) << port.err;
  EXPECT_EQ(std::get<ServeCommand>(*port.parsed.line).port, 16);
  const Parsed seed = parse({"--seed", "016"});
  ASSERT_TRUE(seed.parsed.line) << seed.err;
  EXPECT_EQ(std::get<GenerateCommand>(*seed.parsed.line).seed, 16u);

  for (const char* number : {"0x10", "0X10", "0b1", "0o20", "+16", " 16", "16 ", "1e1", "16.0", "-0", ""}) {
    for (const std::vector<const char*>& arguments : {std::vector<const char*>{"serve", "--port", number},
                                                      std::vector<const char*>{"--seed", number},
                                                      std::vector<const char*>{"--count", number}}) {
      const Parsed refused = parse(arguments);
      // The option is the last argument but one in each of the three forms, with or without a
      // command name before it.
      const std::string option = arguments[arguments.size() - 2];
      EXPECT_FALSE(refused.parsed.line) << option << " " << number;
      EXPECT_EQ(refused.parsed.exit_status, 2) << option << " " << number;
      EXPECT_NE(refused.err.find(option + ": takes a whole number"), std::string::npos) << refused.err;
      EXPECT_NE(refused.err.find("Usage: missiongen"), std::string::npos) << refused.err;
    }
  }
}

// Each command comes out as its own kind, with the options given to it; the options of a
// generation ride along where a dry run or the page runs the generator.
TEST(CommandLineKinds, EachCommandIsItsOwnKindWithItsOptions) {
  const Parsed dry = parse({"--dry-run", "--seeds", "3", "--config", "a.ini", "--strict"});
  ASSERT_TRUE(dry.parsed.line) << dry.err;
  // std::get throws if the line holds another kind of command, so this also checks the kind.
  const auto& dry_run = std::get<DryRunCommand>(*dry.parsed.line);
  EXPECT_EQ(dry_run.seeds, 3u);
  EXPECT_EQ(dry_run.runs.config, std::filesystem::path("a.ini"));
  EXPECT_TRUE(dry_run.runs.after_generation.strict);

  const Parsed batch = parse({"--count", "4", "-q", "--picture", "--no-map"});
  ASSERT_TRUE(batch.parsed.line) << batch.err;
  const auto& generate = std::get<GenerateCommand>(*batch.parsed.line);
  EXPECT_EQ(generate.count, 4u);
  EXPECT_EQ(generate.verbosity, Verbosity::quiet);
  EXPECT_TRUE(generate.after_generation.picture);
  // The map under the picture is on unless --no-map is given; the picture itself is still asked
  // for.
  EXPECT_FALSE(generate.after_generation.picture_map);

  const Parsed check = parse({"check", "m.mission", "--strict-map"});
  ASSERT_TRUE(check.parsed.line) << check.err;
  EXPECT_EQ(std::get<CheckCommand>(*check.parsed.line).file, std::filesystem::path("m.mission"));
  EXPECT_TRUE(std::get<CheckCommand>(*check.parsed.line).strict_map);

  const Parsed picture = parse({"picture", "m.mission", "--side", "axis", "--no-map", "-o", "p.svg"});
  ASSERT_TRUE(picture.parsed.line) << picture.err;
  const auto& drawn = std::get<PictureCommand>(*picture.parsed.line);
  EXPECT_EQ(drawn.options.side, PictureSide::axis);
  EXPECT_FALSE(drawn.options.map);
  EXPECT_EQ(drawn.output, std::filesystem::path("p.svg"));

  const Parsed scenery = parse({"template", "add-scenery", "t.mission", "g.group", "--group", "Town"});
  ASSERT_TRUE(scenery.parsed.line) << scenery.err;
  const auto& add = std::get<AddSceneryCommand>(*scenery.parsed.line);
  EXPECT_EQ(add.template_file, std::filesystem::path("t.mission"));
  EXPECT_EQ(add.group_file, std::filesystem::path("g.group"));
  EXPECT_EQ(add.group, "Town");
  // Without -o the output stays empty rather than being filled in with the template's path.
  EXPECT_FALSE(add.output);
}

}  // namespace
}  // namespace missiongen
