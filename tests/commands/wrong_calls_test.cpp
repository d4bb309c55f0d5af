// A wrong call says the word it did not expect and the one most likely meant, with the
// usage of the command it was meant for.
#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::run_missiongen;
using testing::RunFixture;

// Message and usage are looked for separately in the error stream, so text may stand between them.
// A message in the table that ends in a line break also pins that nothing follows it, which is how
// the `--colour` row shows that no suggestion is made when no option is near.
TEST(WrongCalls, NameTheUnknownWordTheNearestOneAndTheCommandsUsage) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
    const char* usage;
  };
  // The usage belongs to the command that was recognised: a misspelt command gets the general one,
  // a misspelt option of check gets check's. `--sede=4` is named without its value. An option of
  // the generation put before a command, as in `-q serve`, is reported by its long name with that
  // command's usage. 99999 lies above 65535, the highest port number.
  const Case cases[] = {
      {{"--sede", "4"}, "Error: unknown option \"--sede\"; did you mean --seed?\n", "Usage: missiongen [OPTIONS]"},
      {{"--sede=4"}, "Error: unknown option \"--sede\"; did you mean --seed?\n", "Usage: missiongen [OPTIONS]"},
      {{"--quite"}, "Error: unknown option \"--quite\"; did you mean --quiet?\n", "Usage: missiongen [OPTIONS]"},
      {{"--colour"}, "Error: unknown option \"--colour\"\n", "Usage: missiongen [OPTIONS]"},
      {{"chek", "foo"}, "Error: unknown command \"chek\"; did you mean check?\n", "Usage: missiongen [OPTIONS]"},
      {{"pictur", "a.mission"}, "Error: unknown command \"pictur\"; did you mean picture?\n",
       "Usage: missiongen [OPTIONS]"},
      {{"generate"}, "Error: unknown command \"generate\" (the commands are check, picture, serve and template; a "
                     "generation takes none)\n",
       "Usage: missiongen [OPTIONS]"},
      {{"check", "a.mission", "b.mission"}, "Error: \"b.mission\" is one argument too many: check takes one FILE\n",
       "Usage: missiongen check [OPTIONS] FILE\nRun missiongen check --help for its options.\n"},
      {{"check", "--strict-mpa", "a.mission"},
       "Error: unknown option \"--strict-mpa\" of check; did you mean --strict-map?\n",
       "Usage: missiongen check [OPTIONS] FILE"},
      {{"picture", "--sid", "axis", "a.mission"}, "Error: unknown option \"--sid\" of picture; did you mean --side?\n",
       "Usage: missiongen picture [OPTIONS] FILE"},
      {{"serve", "--prot", "9000"}, "Error: unknown option \"--prot\" of serve; did you mean --port?\n",
       "Usage: missiongen serve [OPTIONS]"},
      {{"serve", "now"}, "Error: \"now\" is one argument too many: serve takes none\n",
       "Usage: missiongen serve [OPTIONS]"},
      {{"serve", "--port", "99999"}, "--port", "Usage: missiongen serve [OPTIONS]\nRun missiongen serve --help"},
      {{"-q", "serve"}, "Error: --quiet: applies to a generation, not to serve\n", "Usage: missiongen serve [OPTIONS]"},
      {{"-v", "check", "a.mission"}, "Error: --verbose: applies to a generation, not to check\n",
       "Usage: missiongen check [OPTIONS] FILE"},
      {{"--dry-run", "-q"}, "Error: --dry-run cannot be combined with --quiet\n", "Usage: missiongen [OPTIONS]"},
      {{"--replay", "XYY6-K93T"}, "Error: --replay: mission code \"XYY6-K93T\" is malformed: a code has",
       "Usage: missiongen [OPTIONS]"},
  };
  for (const Case& c : cases) {
    // A new folder per row, so that the check for written output below speaks of this call alone.
    RunFixture fixture;
    const auto program = run_missiongen(fixture.folder(), c.arguments);
    EXPECT_EQ(program.status, 2) << c.arguments.front();
    EXPECT_NE(program.err.find(c.message), std::string::npos) << program.err;
    EXPECT_NE(program.err.find(c.usage), std::string::npos) << program.err;
    // Unlike a help text that was asked for, the usage of a wrong call goes to the error stream
    // and leaves standard output free.
    EXPECT_EQ(program.out, "");
    EXPECT_FALSE(fixture.any_output_written()) << c.arguments.front();
  }
}

TEST(WrongCalls, EachCommandHasItsOwnHelpAndTheHelpListsEveryExitStatus) {
  RunFixture fixture;
  const auto help = run_missiongen(fixture.folder(), {"--help"});
  EXPECT_EQ(help.status, 0);
  // The expected text runs across a line break of the help, so changing where that paragraph wraps
  // fails this check too.
  EXPECT_NE(help.out.find("; 3 when the mission and its labels were written\nbut a picture, page or report"),
            std::string::npos)
      << help.out;
  // Short and long form are looked for together, as the help prints them, joined by a comma.
  for (const char* option : {"-q,--quiet", "-v,--verbose"}) EXPECT_NE(help.out.find(option), std::string::npos);
  struct Case {
    const char* command;
    const char* usage;
    const char* footer;
  };
  // Each command is asked for its help after its own name, and must answer with its own usage line
  // and its own list of exit statuses.
  for (const Case& c : {Case{"check", "Usage: missiongen check [OPTIONS] FILE", "Exit status: 0 when the mission has no"},
                        Case{"picture", "Usage: missiongen picture [OPTIONS] FILE",
                             "Exit status: 0 when the picture was written"},
                        Case{"serve", "Usage: missiongen serve [OPTIONS]", "Exit status: 0 when the page was stopped"}}) {
    const auto program = run_missiongen(fixture.folder(), {c.command, "--help"});
    EXPECT_EQ(program.status, 0) << c.command;
    EXPECT_NE(program.out.find(c.usage), std::string::npos) << program.out;
    EXPECT_NE(program.out.find(c.footer), std::string::npos) << program.out;
    // These words belong to the exit statuses of a generation; finding them here would mean the
    // command had taken over the general footer.
    EXPECT_EQ(program.out.find("the dry run found"), std::string::npos) << "not the generation's statuses";
  }
}

// Both tools read a mission; a file that is none gets the same answer from each.
TEST(WrongCalls, PictureSaysOfAFileWhatCheckSays) {
  RunFixture fixture;
  // Three kinds of file that are no mission: a configuration, a labels file and one that does not
  // exist.
  for (const char* file : {"config.ini", "templates/CoopTemplate_GENERIC.eng", "no such.mission"}) {
    const auto check = run_missiongen(fixture.folder(), {"check", file});
    const auto picture = run_missiongen(fixture.folder(), {"picture", file});
    EXPECT_EQ(check.status, 2) << file;
    EXPECT_EQ(picture.status, 2) << file;
    // The two answers are compared with each other and not with a fixed text, so the wording may
    // change as long as it changes for both commands.
    EXPECT_EQ(picture.err, check.err) << file;
    // A picture of config.ini would get this name, as m.mission gives m.svg; a refused file must
    // not leave one.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder() / "config.svg"));
  }
}

}  // namespace
}  // namespace missiongen
