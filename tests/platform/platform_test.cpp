#include "platform/platform.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;

// Goes through a path so that the text arrives in the system's own string type and encoding.
ProgramArgument argument(std::u8string_view text) { return std::filesystem::path(text).native(); }

// Each argument reaches the started program whole and unchanged, whatever the quoting
// rules of the system's command line would make of it.
TEST(Platform, StartedProgramGetsEachArgumentWholeInItsWorkingFolder) {
  testing::RunFixture fixture;
  const auto folder = fixture.folder() / u8"bin with blanks Игры";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(STAND_IN_CONVERTER, folder / "MissionResaver.exe");
  // On Windows a program gets one command line and splits it itself: an empty argument vanishes
  // unless quoted, and a backslash before a closing quote escapes that quote.
  const std::u8string_view arguments[] = {
      u8"-t", u8"with blank", u8"quote\"inside", u8"\"", u8"trailing\\", u8"two trailing\\\\", u8"", u8"Миссия_é",
      u8"C:\\Игры\\IL-2 Stürmovik\\",
  };
  std::vector<ProgramArgument> passed;
  std::string expected;
  for (const auto text : arguments) {
    passed.push_back(argument(text));
    // The brackets mark where each argument starts and ends, so an empty one still shows, as "[]".
    expected += '[';
    expected += utf8(text);
    expected += "]\n";
  }
  std::ostringstream echo;
  const ProgramEnd end = run_and_wait(folder / "MissionResaver.exe", passed, folder, echo);
  ASSERT_FALSE(end.start_error) << end.start_error.message();
  EXPECT_EQ(end.exit_status, 0);
  const std::string called = read_file(folder / "called.txt");
  const auto first_line = called.substr(0, called.find('\n'));
  // Asks whether both names lead to the same folder, since the program may spell its working
  // folder differently. The bytes are read as UTF-8 because the folder's name goes beyond ASCII.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(std::u8string(first_line.begin(), first_line.end())),
                                          folder))
      << first_line;
  EXPECT_EQ(called.substr(first_line.size() + 1), expected);
}

// A program that fails: its status, and its output both passed on and kept.
TEST(Platform, StartedProgramsEndIsKept) {
  testing::RunFixture fixture;
  const auto folder = fixture.folder() / "bin";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(STAND_IN_CONVERTER, folder / "MissionResaver.exe");
  const std::string output(program_output_kept + 100, 'x');
  testing::write_file(folder / "answer.txt", "7\n" + output + "\nlast line\n");
  std::ostringstream echo;
  const ProgramEnd end = run_and_wait(folder / "MissionResaver.exe", {}, folder, echo);
  ASSERT_FALSE(end.start_error);
  EXPECT_EQ(end.exit_status, 7);
  EXPECT_EQ(echo.str(), output + "\nlast line\n");
  // The kept output is the end of the whole: the program prints the limit plus 111 bytes (100 more
  // of "x", then 11 for the newline and the last line), so the first 111 are dropped, while the
  // echo above has them all.
  EXPECT_EQ(end.output.size(), program_output_kept);
  EXPECT_TRUE(end.output.ends_with("x\nlast line\n"));

  const ProgramEnd missing = run_and_wait(folder / "absent.exe", {}, folder, echo);
  EXPECT_TRUE(missing.start_error);
  EXPECT_FALSE(system_message(missing.start_error).empty());
}

// A path typed on the command line keeps its name, letters beyond ASCII included.
TEST(Platform, PathArgumentsKeepTheirNames) {
  for (const std::u8string_view typed : {u8"Миссии é", u8"Сервер/night.ini", u8"C:/Игры/IL-2 Stürmovik/x.mission"}) {
    EXPECT_EQ(utf8_text(argument_path(utf8(typed))), utf8(typed));
  }
}

TEST(Platform, BuiltPathsTakeBackslashesAsSeparatorsAndKeepNonAsciiNames) {
  // Outside Windows a backslash is an ordinary letter of a file name, so without the conversion
  // this would be one long name with no parent folder.
  const auto path = native_path(utf8(u8"IL-2 Stürmovik\\data\\Миссия_é.mission"));
  EXPECT_EQ(utf8_text(path.filename()), utf8(u8"Миссия_é.mission"));
  EXPECT_EQ(utf8_text(path.parent_path().filename()), "data");
  EXPECT_EQ(utf8_text(path.parent_path().parent_path()), utf8(u8"IL-2 Stürmovik"));
}

// The count of cores to use, printed for the test below, which runs this one alone under a
// narrowed affinity mask.
TEST(Platform, UsableCoresAreCounted) {
  const unsigned cores = usable_core_count();
  EXPECT_GE(cores, 1U);
  // The standard lets this return 0 when the number is unknown, and then there is no upper bound
  // to test.
  if (std::thread::hardware_concurrency() != 0) {
    EXPECT_LE(cores, std::thread::hardware_concurrency());
  }
  std::cout << "usable cores: " << cores << "\n";
}

// Under `taskset` the count is that of the cores the mask leaves, not the machine's.
TEST(Platform, UsableCoresFollowTheAffinityMask) {
#ifdef _WIN32
  GTEST_SKIP() << "taskset narrows Linux processes";
#endif
  const std::filesystem::path taskset = "/usr/bin/taskset";
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !std::filesystem::exists(taskset, error)) GTEST_SKIP() << "no taskset here";
  for (const auto& [cores, expected] : {std::pair{"0", 1U}, std::pair{"0-1", 2U}}) {
    if (std::thread::hardware_concurrency() < expected) continue;
    std::ostringstream echo;
    const std::vector<ProgramArgument> arguments{
        std::filesystem::path("-c").native(), std::filesystem::path(cores).native(), program.native(),
        std::filesystem::path("--gtest_filter=Platform.UsableCoresAreCounted").native()};
    const ProgramEnd end = run_and_wait(taskset, arguments, std::filesystem::current_path(), echo);
    ASSERT_FALSE(end.start_error) << end.start_error.message();
    // A refusal by taskset itself leaves no "usable cores" line and skips the test; a failure of
    // the inner test still prints the line and goes on to the checks below.
    if (end.exit_status != 0 && end.output.find("usable cores") == std::string::npos) {
      GTEST_SKIP() << "taskset cannot narrow this process to cores " << cores << ": " << end.output;
    }
    EXPECT_EQ(end.exit_status, 0) << end.output;
    // The newline is part of the match, so that a count of 16 does not pass for 1.
    EXPECT_NE(end.output.find("usable cores: " + std::to_string(expected) + "\n"), std::string::npos) << end.output;
  }
}

}  // namespace
}  // namespace missiongen
