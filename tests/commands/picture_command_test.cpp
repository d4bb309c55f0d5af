/*
 * Calls run_picture directly, with string streams in place of the standard and error outputs, and
 * checks the returned status, the text on each stream and the file left on disk. Each test builds
 * its own RunFixture folder, so the tests share no state. The first draws a freshly generated
 * mission and compares the result with draw_map_picture and with rendered pixels; the others write
 * small mission texts by hand. Failure shows in two ways: a mission that does not parse gives
 * status 1 and an error line, while a refused output file throws GenerationError.
 */
#include "commands/picture_command.h"

#include <gtest/gtest.h>

#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/generation_error.h"
#include "base/text.h"
#include "files/text_files.h"
#include "mission_model/mission_tree.h"
#include "support/check_fixture.h"
#include "support/png_pixels.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

// The shipped example's mission, as a generation writes it, drawn for both sides with
// its objects and front line; the take-off icon of each side shows in its own colour.
TEST(PictureCommand, DrawsTheShippedExamplesMissionForBothSides) {
  testing::RunFixture fixture;
  // The run has to come first: it writes the mission and the labels that the next lines read.
  fixture.run();
  const auto mission_file = fixture.output(".mission");
  const MissionTree mission = read_mission(read_file_bytes(mission_file), "Generated_mission.mission");
  const auto labels = read_labels_beside(mission_file);
  ASSERT_TRUE(labels);
  for (const PictureSide side : {PictureSide::allied, PictureSide::axis}) {
    const auto svg_file = fixture.folder() / (side == PictureSide::allied ? "allied.svg" : "axis.svg");
    PictureOptions options;
    options.side = side;
    options.objects = true;
    std::ostringstream out, err;
    ASSERT_EQ(run_picture(mission_file, svg_file, options, out, err), 0) << err.str();
    const std::string svg = testing::read_file(svg_file);
    // run_picture gets only the mission's path, so equal text means that it read the mission and
    // the labels beside it to the same effect as the two reads above.
    EXPECT_EQ(svg, draw_map_picture(mission, &*labels, options).svg);
    EXPECT_NE(svg.find("stroke-dasharray=\"12 4 3 4\" points="), std::string::npos) << "the front line";

    // Points into the tree held by mission, which must outlive it. The walk goes on after a match,
    // so the last fitting icon is the one kept.
    const MissionBlock* take_off = nullptr;
    for_each_block(mission.root(), [&](const MissionBlock& block, int) {
      if (block.type == "MCU_Icon" && block.text("IconId") == "904" &&
          block.text("Coalitions") == (side == PictureSide::allied ? "[1]" : "[2]")) {
        take_off = &block;
      }
    });
    ASSERT_NE(take_off, nullptr);
    const auto pixels = testing::rendered(svg, fixture.folder());
    // GTEST_SKIP leaves the whole test, not just this pass of the loop, so the checks on the SVG
    // text, which need no renderer, stand before it.
    if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
    // The picture point serves directly as a pixel position, which holds only while the rendering
    // keeps the picture's own size.
    const PicturePoint at = draw_map_picture(mission, &*labels, options)
                                .frame.to_picture(take_off->number("XPos", "m"), take_off->number("ZPos", "m"));
    const testing::Rgb colour{static_cast<int>(take_off->integer("RColor", "m")), static_cast<int>(take_off->integer("GColor", "m")),
                     static_cast<int>(take_off->integer("BColor", "m"))};
    const testing::Rgb seen = pixels->at(at.x, at.y);
    EXPECT_TRUE(testing::near(seen, colour)) << seen.red << "," << seen.green << "," << seen.blue;
  }
}

// A side with nothing to draw: the picture is written and a note on the error output says why.
TEST(PictureCommand, SaysWhyAPictureShowsNothing) {
  testing::RunFixture fixture;
  std::string mission = testing::sound_mission;
  // 17 is the length of "Coalitions = [2];". Only the first match changes, and if the sample lacks
  // the text, find gives npos and replace throws std::out_of_range.
  mission.replace(mission.find("Coalitions = [2];"), 17, "Coalitions = [1];");
  testing::write_file(fixture.folder() / "allied only.mission", mission);
  PictureOptions options;
  options.side = PictureSide::axis;
  std::ostringstream out, err;
  // With no output named, the picture goes beside the mission with the extension changed: "allied
  // only.mission" gives "allied only.svg".
  ASSERT_EQ(run_picture(fixture.folder() / "allied only.mission", std::nullopt, options, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "Picture written to " + (fixture.folder() / "allied only.svg").string() + "\n");
  EXPECT_EQ(err.str(),
            "Note: the axis picture shows nothing: no map icon of the mission shows to the axis "
            "coalition (2, second war) and no axis airfield offers planes to spawn in\n");
  EXPECT_NE(testing::read_file(fixture.folder() / "allied only.svg").find(">Nothing of the axis side to draw</text>"),
            std::string::npos);
}

// "-o -" is the standard output; a named pipe given with -o is refused, and stays one (it
// became a regular file of the picture before, "Picture written", exit 0).
TEST(PictureCommand, DashIsTheStandardOutputAndAPipeIsRefused) {
  testing::RunFixture fixture;
  const std::filesystem::path mission = fixture.folder() / "m.mission";
  testing::write_file(mission, testing::sound_mission);
  std::ostringstream to_file, to_output, err;
  ASSERT_EQ(run_picture(mission, std::nullopt, {}, to_file, err), 0) << err.str();
  ASSERT_EQ(run_picture(mission, std::filesystem::path("-"), {}, to_output, err), 0) << err.str();
  // With "-" the stream holds the SVG and nothing else; a "Picture written" line mixed in would
  // break the equality.
  EXPECT_EQ(to_output.str(), testing::read_file(fixture.folder() / "m.svg"));
  // Both runs wrote to this one stream, so a single check covers them.
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(std::filesystem::exists(fixture.folder() / "-"));
#ifndef _WIN32
  const std::filesystem::path pipe = fixture.folder() / "pipe.svg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::ostringstream out;
  try {
    (void)run_picture(mission, pipe, {}, out, err);
    ADD_FAILURE() << "a pipe named for the picture is written to";
  } catch (const GenerationError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write file " + quoted(pipe.string()) +
                                             ": it is a named pipe (FIFO), not a file; the program writes files only");
  }
  EXPECT_EQ(out.str(), "");
  // symlink_status looks at the entry without opening it, so the check cannot block waiting for
  // the pipe's other end.
  EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
#endif
}

TEST(PictureCommand, ReportsAMissionThatDoesNotRead) {
  testing::RunFixture fixture;
  testing::write_file(fixture.folder() / "broken.mission", "A\n{\n");
  std::ostringstream out, err;
  EXPECT_EQ(run_picture(fixture.folder() / "broken.mission", std::nullopt, {}, out, err), 1);
  EXPECT_EQ(err.str(), "Error: " + (fixture.folder() / "broken.mission").string() + ":1: \"A\" opened here is never closed\n");
  EXPECT_FALSE(std::filesystem::exists(fixture.folder() / "broken.svg"));
}

}  // namespace
}  // namespace missiongen
