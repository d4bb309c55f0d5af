#include "files/file_faults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/text.h"
#include "files/output_files.h"
#include "files/text_files.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

// A mission the game still has open: Windows refuses to replace it and said only "Sharing
// violation"; the message now says who holds it and what to do. POSIX replaces it.
TEST(FileFaults, AMissionAnotherProgramHoldsOpenIsSaidSo) {
  testing::RunFixture fixture;
  const fs::path mission = fixture.folder() / "held.mission";
  const fs::path labels = fixture.folder() / "held.eng";
  (void)write_output_files({{mission, "first"}, {labels, "first labels"}});
  // The runtime opens a file to read without sharing its deletion, as the game does.
  std::ifstream held(mission, std::ios::binary);
  ASSERT_TRUE(held.is_open());
  const std::string error = error_of([&] { (void)write_output_files({{mission, "second"}, {labels, "second"}}); });
#ifdef _WIN32
  EXPECT_EQ(error, "cannot write file " + quoted(utf8_text(mission)) +
                       ": another program holds it open, probably the game: close the mission in the game (or in "
                       "its editor) and try again");
  held.close();
  EXPECT_EQ(testing::read_file(mission), "first") << "the pair stays as it was";
  EXPECT_EQ(testing::read_file(labels), "first labels");
#else
  EXPECT_EQ(error, "no error");
  held.close();
  EXPECT_EQ(testing::read_file(mission), "second");
#endif
}

// Names and paths longer than the system takes were said as "File not found" on Windows.
TEST(FileFaults, NamesAndPathsTooLongAreSaidSo) {
  testing::RunFixture fixture;
  const fs::path long_name = fixture.folder() / (std::string(300, 'n') + ".mission");
  EXPECT_EQ(error_of([&] { (void)read_file_bytes(long_name); }),
            "cannot read file " + quoted(utf8_text(long_name)) + ": a name on its path is 308 " +
                std::string(name_length_unit) + " long, more than the 255 a file name may have: choose a shorter name");

  // Short names, too many of them for the whole path.
  fs::path deep = fs::absolute(fixture.folder());
  while (name_length(deep) <= longest_path()) deep /= "folder_" + std::string(40, 'd');
  const fs::path file = deep / "x.mission";
  const std::string error = error_of([&] { (void)read_file_bytes(file); });
  EXPECT_EQ(error, "cannot read file " + quoted(utf8_text(file)) + ": its path is " +
                       std::to_string(name_length(file)) + " " + std::string(name_length_unit) + " long, more than the " +
                       std::to_string(longest_path()) +
                       " the system takes: choose a shorter name or a folder nearer the top of the drive");

  // A name within the limits that is simply not there: the system's own words.
  const fs::path missing = fixture.folder() / "missing.mission";
  EXPECT_EQ(error_of([&] { (void)read_file_bytes(missing); }),
            "cannot read file " + quoted(utf8_text(missing)) + ": " +
                system_message(read_regular_file(missing, 1).error));
}

}  // namespace
}  // namespace missiongen
