/*
 * Tests how the outcome of the external converter is put into words and what it means for the
 * mission file. The first two tests hand last_lines and converter_fault_lines made-up output and
 * exit states. The last one drives whole runs through a single fixture, whose folder first lacks
 * the converter, then holds one that fails, then one that succeeds, and finally loses it again.
 * Its stages build on each other's files and settings, so their order matters.
 */
#include "pipeline/post_steps.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;

// Blank lines are dropped before the count is applied, and a line holding only a space is blank
// too. Line ends and trailing spaces go, while leading indentation stays. When fewer lines than
// asked for remain, all of them are returned.
TEST(PostSteps, LastLinesSkipBlankLinesAndLineEnds) {
  const struct {
    std::string_view output;
    std::size_t count;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 5, {}},
      {"\r\n \n", 5, {}},
      {"one\ntwo\nthree", 2, {"two", "three"}},
      {"one\r\ntwo\r\n\r\nthree\r\n\r\n", 5, {"one", "two", "three"}},
      {"a\nb\nc\nd\ne\nf\ng\n", 5, {"c", "d", "e", "f", "g"}},
      {"  indented  \n", 5, {"  indented"}},
  };
  for (const auto& c : cases) EXPECT_EQ(last_lines(c.output, c.count), c.lines) << c.output;
}

// One ProgramEnd is changed step by step, so each expectation also depends on the fields left over
// from the step before.
TEST(PostSteps, AConverterThatEndsBadlyIsNamedWithItsStatusAndLastLines) {
  const std::filesystem::path converter = "MissionResaver.exe";
  ProgramEnd end;
  EXPECT_TRUE(converter_fault_lines(converter, end).empty()) << "status 0: nothing to say";
  end.output = "Loading\nError: file not found\n";
  end.exit_status = 3;
  EXPECT_EQ(converter_fault_lines(converter, end),
            (std::vector<std::string>{"The converter \"MissionResaver.exe\" failed with exit status 3; its last lines:",
                                      "  Loading", "  Error: file not found"}));
  // With no output left the message ends in "and printed nothing" instead of announcing last
  // lines.
  end.output.clear();
  // The value does not fit a positive int, so the cast stores a negative status. The message must
  // turn it back to unsigned: 3221225781, with the hexadecimal form beside it.
  end.exit_status = static_cast<int>(0xC0000135U);  // a Windows program missing a library
  EXPECT_EQ(converter_fault_lines(converter, end),
            std::vector<std::string>{
                "The converter \"MissionResaver.exe\" failed with exit status 3221225781 (0xc0000135) and printed nothing"});
  // The status goes back to 0 so that the signal alone has to make this end a fault.
  end.exit_status = 0;
  end.signal = 9;
  EXPECT_EQ(converter_fault_lines(converter, end),
            std::vector<std::string>{"The converter \"MissionResaver.exe\" was stopped by signal 9 and printed nothing"});
}

// The converter's faults through a program run: a missing converter and one that fails
// are named, the mission stays written and the run goes on.
TEST(PostSteps, ConverterFaultsAreReportedAndTheRunGoesOn) {
  testing::RunFixture fixture;
  fixture.set("create_msbin", "1");
  // This folder is not created yet; the first run depends on its absence.
  const auto converter_folder = fixture.folder() / "IL-2" / "bin" / "resaver";
  const std::string converter = utf8_text(std::filesystem::absolute(converter_folder / converter_name));

  // Its folder missing (Windows says only "The directory name is invalid"): that folder named.
  std::string console = fixture.run({}, 1, true);
  const std::string start_fault = "Could not start the converter \"" + converter + "\": ";
  const std::string hint =
      "  Check that il2_path names the simulator's folder, which holds bin\\resaver\\MissionResaver.exe, or set "
      "create_msbin = 0 to leave the mission unconverted.";
  EXPECT_NE(console.find(start_fault + "its folder \"" +
                         utf8_text(std::filesystem::absolute(converter_folder)) + "\" does not exist\n" + hint),
            std::string::npos)
      << console;
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));

  std::filesystem::create_directories(converter_folder);
  std::filesystem::copy_file(STAND_IN_CONVERTER, converter_folder / converter_name);
  std::string answer = "2\n";
  for (int line = 1; line <= 7; ++line) answer += "converter line " + std::to_string(line) + "\r\n";
  testing::write_file(converter_folder / "answer.txt", answer + "\n");
  // This asks for the mission's removal, so the failed run below has to override it. It stays set
  // for the later runs too.
  fixture.set("no_mission", "1");
  console = fixture.run({}, 1, true);
  EXPECT_NE(console.find("converter line 1\r\nconverter line 2"), std::string::npos) << "its output shows as it comes";
  EXPECT_NE(console.find("The converter \"" + converter +
                         "\" failed with exit status 2; its last lines:\n  converter line 3\n  converter line 4\n"
                         "  converter line 5\n  converter line 6\n  converter line 7\nKeeping \"" +
                         utf8_text(fixture.output(".mission").make_preferred()) +
                         "\" although no_mission = 1: the converter did not convert it\n"),
            std::string::npos)
      << console;
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission"))) << "a failed conversion keeps the mission";

  // Without answer.txt the same converter ends well, which lets no_mission = 1 take effect.
  std::filesystem::remove(converter_folder / "answer.txt");
  console = fixture.run({}, 1, true);
  EXPECT_EQ(console.find("The converter"), std::string::npos) << console;
  EXPECT_EQ(console.find("Could not start"), std::string::npos) << console;
  EXPECT_NE(console.find("Removing "), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists(fixture.output(".mission"))) << "removed after the converter succeeded";

  // A converter that cannot start keeps the mission too; with its folder there, the system says why.
  std::filesystem::remove(converter_folder / converter_name);
  console = fixture.run({}, 1, true);
  const auto at = console.find(start_fault);
  ASSERT_NE(at, std::string::npos) << console;
  const auto reason_end = console.find('\n', at);
  // The reason's wording is the system's own, so only its presence is tested: some text must stand
  // between the prefix and the line's end.
  EXPECT_GT(reason_end, at + start_fault.size()) << "the system's reason follows";
  EXPECT_EQ(console.find("its folder"), std::string::npos) << console;
  EXPECT_EQ(console.substr(reason_end + 1, hint.size()), hint);
  EXPECT_NE(console.find("although no_mission = 1"), std::string::npos) << console;
  // The successful run before removed this file, so finding it shows that this run wrote it again
  // and kept it.
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));
}

}  // namespace
}  // namespace missiongen
