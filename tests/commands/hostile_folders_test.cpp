// The program as an attacker or an unlucky user meets it: missions from anywhere for the
// tools, folders in the way of the files asked for, a batch that stops half-way, odd
// output folders and settings files that are no files.
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "mission_text/text_encoding.h"
#include "support/check_fixture.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_missiongen;
using testing::write_file;

class HostileFolders : public ::testing::Test {
 protected:
  HostileFolders() {
    write_file(mission(), encode_mission(testing::sound_mission));
    write_file(fs::path(mission()).replace_extension(".eng"), encode_labels(testing::sound_labels));
  }
  fs::path mission() const { return fixture_.folder() / "own.mission"; }
  fs::path folder() const { return fixture_.folder(); }
  fs::path output(std::string_view extension) const { return fixture_.output(extension); }
  testing::RunFixture fixture_;
};

// The picture replaced the mission it was drawn from, or another mission, without a word.
TEST_F(HostileFolders, ThePictureNeverReplacesAMission) {
  const std::string bytes = read_file(mission());
  const fs::path named_svg = folder() / "x.svg";
  write_file(named_svg, bytes);
  write_file(folder() / "other.mission", bytes);
  struct Case {
    std::vector<std::string> arguments;
    fs::path kept;
    std::string message;
  };
  const Case cases[] = {
      {{"picture", mission().string(), "-o", mission().string()}, mission(), "which it is drawn from"},
      {{"picture", mission().string(), "-o", "./own.eng"}, fs::path(mission()).replace_extension(".eng"),
       "which it is drawn from"},
      {{"picture", named_svg.string()}, named_svg, "which it is drawn from"},
      {{"picture", mission().string(), "-o", "other.mission"}, folder() / "other.mission", "which is a mission"},
  };
  for (const Case& c : cases) {
    const std::string before = read_file(c.kept);
    const auto result = run_missiongen(folder(), c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments.back();
    EXPECT_NE(result.err.find(c.message + "; name another file with -o"), std::string::npos) << result.err;
    EXPECT_EQ(read_file(c.kept), before) << c.arguments.back();
  }
}

// A mission far larger than a tool takes, and files that are none: named and refused
// (a 15 TB sparse file ended both tools with an uncaught std::bad_alloc).
TEST_F(HostileFolders, ToolsRefuseInputsTheyCannotTake) {
  const fs::path huge = folder() / "huge.mission";
  write_file(huge, "");
  std::error_code error;
  fs::resize_file(huge, std::uint64_t{15} << 40, error);
  if (error) fs::resize_file(huge, (std::uint64_t{1} << 30) + 1);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  std::vector<Case> cases = {
      {{"check", huge.string()}, "more than the 1 GiB a mission for the check may hold"},
      {{"picture", huge.string()}, "more than the 1 GiB a mission for the picture may hold"},
      {{"check", folder().string()}, "it is a folder, not a file"},
  };
#ifndef _WIN32
  const fs::path pipe = folder() / "pipe.mission";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder() / "zero.mission");
  cases.push_back({{"check", pipe.string()}, "it is a named pipe (FIFO), not a file"});
  cases.push_back({{"picture", (folder() / "zero.mission").string()}, "it is a device, not a file"});
  // Hung waiting for a writer; --config <(...) failed with "il2_path missing", read twice.
  cases.push_back({{"--config", pipe.string()}, "it is a named pipe (FIFO), not a file"});
#endif
  for (const Case& c : cases) {
    const auto result = run_missiongen(folder(), c.arguments);
    // check and picture name a file they cannot take as a wrong call; a run stops as it does.
    EXPECT_EQ(result.status, c.arguments.front() == "--config" ? 1 : 2) << c.arguments.back();
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

// The mission pair is in place when a file asked for beside it cannot be written: the
// run says so and ends with status 3, not 1 ("no new mission") without its mission code.
TEST_F(HostileFolders, AFileBesideTheMissionThatCannotBeWrittenDoesNotHideTheMission) {
  for (const auto& [option, extension] : {std::pair{"--picture", ".html"}, std::pair{"--report", ".report.json"}}) {
    for (const char* kind : {".mission", ".eng"}) fs::remove(output(kind));
    fs::remove_all(output(extension));
    fs::create_directories(output(extension));
    const auto result = run_missiongen(folder(), {option, "--seed", "7"});
    EXPECT_EQ(result.status, 3) << option << result.err;
    EXPECT_TRUE(fs::is_regular_file(output(".mission"))) << option;
    EXPECT_TRUE(fs::is_regular_file(output(".eng"))) << option;
    EXPECT_NE(result.out.find("Mission code: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Not written: cannot write file"), std::string::npos) << result.out;
    // Then the closing list of what is on disk: the pair, not the file that failed.
    const auto said = result.out.find("\" and its labels were written.\nFiles written:\n");
    ASSERT_NE(said, std::string::npos) << result.out;
    EXPECT_NE(result.out.find(".eng\n", said), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(extension, said), std::string::npos) << result.out;
    fs::remove_all(output(extension));
  }
}

// A batch over an older one that stops at mission 4 of 5: missions 1-3 are new, 4-5 old;
// the rotation list and the statistics name the new ones alone (the older batch's stayed,
// naming missions no longer on disk).
TEST_F(HostileFolders, ABatchThatStopsListsTheMissionsItWrote) {
  const fs::path rotation = output(".rotation.txt"), stats = output(".stats.csv");
  write_file(rotation, "older batch\r\n");
  write_file(stats, "older batch\r\n");
  fs::path blocker = output(".eng");
  blocker.replace_filename("Generated_mission_4.eng");
  fs::create_directories(blocker);
  const auto result = run_missiongen(folder(), {"--count", "5", "--seed", "3"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("mission 4 of 5: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("the 3 missions written before it stay; the rotation list and statistics name them alone"),
            std::string::npos)
      << result.err;
  const std::string listed = read_file(rotation);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << listed;
  EXPECT_NE(listed.find("Generated_mission_3"), std::string::npos) << listed;
  const std::string rows = read_file(stats);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4) << rows;  // the head and three missions
  // Mission 5, made while mission 4 was written, waits for its turn and is not written.
  fs::path fifth = blocker;
  fifth.replace_filename("Generated_mission_5.mission");
  EXPECT_FALSE(fs::exists(fifth));
  EXPECT_TRUE(fs::exists(fs::path(blocker).replace_filename("Generated_mission_3.mission")));
}

// A file beside an earlier mission of a batch that cannot be written ends the batch with
// status 3 however the later missions fare: a server script must not take the batch as whole.
TEST_F(HostileFolders, ABatchEndsWithStatus3WhenAnyMissionLacksAFileBesideIt) {
  const auto report_of = [&](int mission) {
    fs::path report = output(".report.json");
    return report.replace_filename("Generated_mission_" + std::to_string(mission) + ".report.json");
  };
  for (const int blocked : {1, 2}) {
    for (int i = 1; i <= 3; ++i) fs::remove_all(report_of(i));
    fs::create_directories(report_of(blocked));
    const auto result = run_missiongen(folder(), {"--count", "3", "--seed", "4", "--report"});
    EXPECT_EQ(result.status, 3) << "blocked " << blocked << "\n" << result.out << result.err;
    EXPECT_NE(result.out.find("Not written: cannot write file"), std::string::npos) << result.out;
    for (int i = 1; i <= 3; ++i) {
      fs::path written = output(".mission");
      written.replace_filename("Generated_mission_" + std::to_string(i) + ".mission");
      EXPECT_TRUE(fs::is_regular_file(written)) << written;
      EXPECT_EQ(fs::is_regular_file(report_of(i)), i != blocked) << report_of(i);
    }
    const std::string listed = read_file(output(".rotation.txt"));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << listed;
  }
}

// `--out` follows the settings' path rules: an empty name is refused (it wrote to the
// default folder in silence), a backslash separates folders (one folder literally named
// "a\b\" was made on Linux).
TEST_F(HostileFolders, TheOutputFolderFollowsTheSettingsPathRules) {
  auto result = run_missiongen(folder(), {"--out", ""});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("an empty name names no folder"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(output(".mission")));

  result = run_missiongen(folder(), {"--out", "a\\b\\", "--seed", "5"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(fs::is_regular_file(folder() / "a" / "b" / "Generated_mission.mission"));
}

}  // namespace
}  // namespace missiongen
