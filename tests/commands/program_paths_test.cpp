// The paths a player types and the paths the program names, through the built program.
#include <gtest/gtest.h>

#include "files/written_files.h"
#include "platform/platform.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::run_missiongen;
using testing::RunFixture;

// The lines that end a run: "Files written:" and each file's full path.
std::string files_written(const std::vector<std::filesystem::path>& files) {
  // Callers match this text against the very end of the program's output, so `files` has to be in
  // the order in which the program lists them.
  std::string lines = "Files written:\n";
  // weakly_canonical also takes a path that does not exist, so a file the program failed to write
  // shows up as a failed expectation and not as an exception here.
  for (const auto& file : files) lines += "  " + full_path_text(std::filesystem::weakly_canonical(file)) + "\n";
  return lines;
}

TEST(ProgramPaths, PathArgumentsWithNonAsciiNamesReachTheSystemAsTyped) {
  RunFixture fixture;
  // Later expectations build on `root` without resolving it again. If the fixture's folder were
  // reached through a link, the unresolved path would differ from the resolved one expected in the
  // printed list.
  const auto root = std::filesystem::weakly_canonical(fixture.folder());
  const auto server = root / u8"Сервер";
  std::filesystem::create_directories(server);
  // Settings elsewhere take their relative paths from their own folder.
  fixture.set("il2_path", "..\\IL-2");
  // The settings file goes into a subfolder, so one step up leads back to `root`; taken from
  // `root` itself, the same text would lead outside it.
  fixture.set("template_path", "..\\templates\\");
  fixture.set("mission_name", utf8(u8"Миссия_é"));
  testing::write_file(server / "night.ini", fixture.config());
  // The test does not create this folder before the run: writing into it is part of what --out has
  // to manage.
  const auto out = root / u8"Миссии é";

  const auto made = run_missiongen(root, {"--config", utf8_text(server / "night.ini"), "--out", utf8_text(out)});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto mission = out / u8"Миссия_é.mission";
  EXPECT_TRUE(made.out.ends_with(files_written({mission, out / u8"Миссия_é.eng"}))) << made.out;

  const auto checked = run_missiongen(root, {"check", utf8_text(mission)});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.out.find(utf8_text(mission) + ": "), std::string::npos) << checked.out;

  const auto picture = out / u8"Карта é.svg";
  const auto drawn = run_missiongen(root, {"picture", utf8_text(mission), "-o", utf8_text(picture)});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  EXPECT_EQ(drawn.out, "Picture written to " + full_path_text(picture) + "\n");
  EXPECT_FALSE(fixture.any_output_written()) << "nothing in the simulator's folders";
}

// Every run ends by naming each file it wrote, so that a player finds the mission.
TEST(ProgramPaths, EveryRunEndsWithTheFullPathOfEachFileWritten) {
  // The order of `files` is the order of the printed list. With no_mission at 1 the labels file is
  // still written; with --count 2 the missions are numbered from 1, while the rotation and the
  // stats stay one file each for the run.
  const struct {
    std::vector<std::string> arguments;
    const char* no_mission;
    std::vector<std::string> files;  // in the cooperative folder
  } cases[] = {
      {{}, "0", {"Generated_mission.mission", "Generated_mission.eng"}},
      {{"--picture", "--report"},
       "0",
       {"Generated_mission.mission", "Generated_mission.eng", "Generated_mission_allied.svg",
        "Generated_mission_axis.svg", "Generated_mission.html",
        "Generated_mission.report.json"}},
      {{}, "1", {"Generated_mission.eng"}},
      {{"--count", "2"},
       "0",
       {"Generated_mission_1.mission", "Generated_mission_1.eng", "Generated_mission_2.mission",
        "Generated_mission_2.eng", "Generated_mission.rotation.txt", "Generated_mission.stats.csv"}},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case, so that a file left by an earlier one cannot pass for this
    // run's output.
    RunFixture fixture;
    fixture.set("no_mission", c.no_mission);
    const auto program = run_missiongen(fixture.folder(), c.arguments);
    ASSERT_EQ(program.status, 0) << program.err;
    std::vector<std::filesystem::path> files;
    for (const std::string& name : c.files) files.push_back(fixture.output("").parent_path() / name);
    EXPECT_TRUE(program.out.ends_with(files_written(files))) << program.out;
    for (const auto& file : files) EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
}

}  // namespace
}  // namespace missiongen
