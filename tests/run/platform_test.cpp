#include "run/platform.h"

#include <gtest/gtest.h>

#include "run/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;

// Going through a path turns UTF-8 into the platform's native string, which is wide on Windows.
ProgramArgument argument(std::u8string_view text) { return std::filesystem::path(text).native(); }

// Each argument reaches the started program whole and unchanged, whatever the quoting
// rules of the system's command line would make of it.
TEST(Platform, StartedProgramGetsEachArgumentWholeInItsWorkingFolder) {
  testing::RunFixture fixture;
  const auto folder = fixture.folder() / u8"bin with blanks Игры";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(STAND_IN_CONVERTER, folder / "MissionResaver.exe");
  const std::u8string_view arguments[] = {
      u8"-t", u8"with blank", u8"quote\"inside", u8"\"", u8"trailing\\", u8"two trailing\\\\", u8"", u8"Миссия_é",
      u8"C:\\Игры\\IL-2 Stürmovik\\",
  };
  std::vector<ProgramArgument> passed;
  std::string expected;
  for (const auto text : arguments) {
    passed.push_back(argument(text));
    // The brackets keep blanks at the ends and the empty argument visible: the latter gives "[]".
    expected += '[';
    expected += utf8(text);
    expected += "]\n";
  }
  ASSERT_TRUE(run_and_wait(folder / "MissionResaver.exe", passed, folder));
  const std::string called = read_file(folder / "called.txt");
  const auto first_line = called.substr(0, called.find('\n'));
  // equivalent asks whether both paths lead to the same folder, so a different spelling of it
  // still passes.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(std::u8string(first_line.begin(), first_line.end())),
                                          folder))
      << first_line;
  EXPECT_EQ(called.substr(first_line.size() + 1), expected);
}

TEST(Platform, BuiltPathsTakeBackslashesAsSeparatorsAndKeepNonAsciiNames) {
  const auto path = native_path(utf8(u8"IL-2 Stürmovik\\data\\Миссия_é.mission"));
  EXPECT_EQ(utf8_text(path.filename()), utf8(u8"Миссия_é.mission"));
  EXPECT_EQ(utf8_text(path.parent_path().filename()), "data");
  EXPECT_EQ(utf8_text(path.parent_path().parent_path()), utf8(u8"IL-2 Stürmovik"));
}

}  // namespace
}  // namespace missiongen
