// What the program wrote beside an earlier mission of the same name (pictures, page,
// report) does not stay beside the new one; nothing else is touched.
#include <gtest/gtest.h>

#include "base/text.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;
using testing::run_missiongen;
using testing::RunFixture;

// Each row plays two runs in one folder. The first writes both pictures, the page and the report,
// and the second replaces the mission with the options under test. Kept and removed together split
// those four files: with `--report` alone the second run has a report of its own, so just the two
// pictures and the page must go.
TEST(StaleFiles, AnEarlierMissionsPicturesPageAndReportGoWithTheNewPair) {
  struct Case {
    std::vector<std::string> arguments;  // of the second run
    std::vector<const char*> kept;       // of the first run's files
    std::vector<const char*> removed;
  };
  const Case cases[] = {
      {{"--seed", "2"}, {}, {"_allied.svg", "_axis.svg", ".html", ".report.json"}},
      {{"--seed", "2", "--report"}, {".report.json"}, {"_allied.svg", "_axis.svg", ".html"}},
      {{"--seed", "2", "--picture"}, {"_allied.svg", "_axis.svg", ".html"}, {".report.json"}},
      {{"--seed", "2", "--picture", "--report"}, {"_allied.svg", "_axis.svg", ".html", ".report.json"}, {}},
  };
  for (const Case& c : cases) {
    // A fresh folder for each row, so that files removed or left by one row cannot decide the
    // next.
    RunFixture fixture;
    ASSERT_EQ(run_missiongen(fixture.folder(), {"--seed", "1", "--picture", "--report"}).status, 0);
    const auto second = run_missiongen(fixture.folder(), c.arguments);
    ASSERT_EQ(second.status, 0) << second.err;
    for (const char* ending : c.kept) EXPECT_TRUE(fs::exists(fixture.output(ending))) << ending;
    for (const char* ending : c.removed) {
      EXPECT_FALSE(fs::exists(fixture.output(ending))) << ending;
      // The program reports an absolute, normalised path, so the expected text is built the same
      // way. The comma and the line end after it pin the whole line.
      EXPECT_NE(second.out.find("Removed " + fs::absolute(fixture.output(ending)).lexically_normal().string() +
                                ", left by an earlier mission of this name\n"),
                std::string::npos)
          << second.out;
    }
    // The loop above finds the expected lines; the equal count shows that no other file was
    // reported, and in the last row that none was.
    EXPECT_EQ(count_occurrences(second.out, "Removed "), c.removed.size()) << second.out;
    EXPECT_TRUE(fs::exists(fixture.output(".mission")));
  }
}

TEST(StaleFiles, OneSidesPictureTakesThePlaceOfBothSides) {
  RunFixture fixture;
  ASSERT_EQ(run_missiongen(fixture.folder(), {"--seed", "1", "--picture"}).status, 0);
  // With a side set, the picture is named `.svg` without a side ending. The page has the same name
  // in both runs, so it must survive while the two side pictures go.
  fixture.set("side", "1");
  const auto second = run_missiongen(fixture.folder(), {"--seed", "1", "--picture"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(fs::exists(fixture.output(".svg")));
  EXPECT_TRUE(fs::exists(fixture.output(".html")));
  EXPECT_FALSE(fs::exists(fixture.output("_allied.svg")));
  EXPECT_FALSE(fs::exists(fixture.output("_axis.svg")));
}

TEST(StaleFiles, FilesTheProgramDidNotWriteStay) {
  RunFixture fixture;
  ASSERT_EQ(run_missiongen(fixture.folder(), {"--seed", "1", "--picture", "--report"}).status, 0);
  // The player's own page under the mission's name; a link in place of the report; a
  // mission "Generated_mission_axis" whose picture the axis picture's name is.
  testing::write_file(fixture.output(".html"), "<!DOCTYPE html>\n<p>my notes</p>\n");
  // This second name lets the test see whether the removal reached through the link to the file
  // behind it.
  const fs::path report_copy = fixture.folder() / "kept.report.json";
#ifndef _WIN32
  // The name has to be free before the link is made, because create_symlink fails on an existing
  // path.
  fs::rename(fixture.output(".report.json"), report_copy);
  fs::create_symlink(report_copy, fixture.output(".report.json"));
#else
  // Here foreign JSON stands in for the link; the copy is made all the same, so that the checks on
  // both names below hold on either platform.
  fs::copy_file(fixture.output(".report.json"), report_copy);
  testing::write_file(fixture.output(".report.json"), "{\"mine\": 1}\n");
#endif
  // The axis picture itself stays as the first run wrote it. This neighbouring mission alone sets
  // it apart from the allied picture, which is removed.
  testing::write_file(fixture.output("_axis.mission"), "# Mission File Version = 1.0;\n");

  const auto second = run_missiongen(fixture.folder(), {"--seed", "2"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(testing::read_file(fixture.output(".html")), "<!DOCTYPE html>\n<p>my notes</p>\n");
  // For a link, exists follows it to its target, so this needs both the link and the copy to be
  // there.
  EXPECT_TRUE(fs::exists(fixture.output(".report.json")));
  EXPECT_TRUE(fs::exists(report_copy));
  EXPECT_TRUE(fs::exists(fixture.output("_axis.svg")));
  EXPECT_FALSE(fs::exists(fixture.output("_allied.svg")));
  // The one line is for `_allied.svg`.
  EXPECT_EQ(count_occurrences(second.out, "Removed "), 1u) << second.out;
}

}  // namespace
}  // namespace missiongen
