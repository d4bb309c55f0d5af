/*
 * Checks the readers of mission and labels files: raw bytes come back untouched, the text readers
 * give UTF-8 with plain line feeds, and a failed read throws an error with the path and the
 * system's reason.
 */
#include "run/text_files.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "run/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

TEST(TextFiles, ReadsMissionAndLabelsIntoTheirMemoryForms) {
  testing::RunFixture fixture;
  testing::write_file(fixture.folder() / "m.mission", "a\r\nb\rc\n");
  // Little-endian UTF-16 after a byte-order mark. The length of 12 is given because a plain C
  // string would end at the first zero byte.
  testing::write_file(fixture.folder() / "m.eng", std::string("\xFF\xFE" "0\0:\0\xE9\0\r\0\n\0", 12));
  EXPECT_EQ(read_file_bytes(fixture.folder() / "m.mission"), "a\r\nb\rc\n");
  // Three kinds of line end, "\r\n", a lone "\r" and "\n", each become one "\n".
  EXPECT_EQ(read_mission_text(fixture.folder() / "m.mission"), "a\nb\nc\n");
  EXPECT_EQ(read_labels_text(fixture.folder() / "m.eng"), "0:\xC3\xA9\n");
}

TEST(TextFiles, ReadFaultsGiveTheSystemsReason) {
  testing::RunFixture fixture;
  std::filesystem::create_directories(fixture.folder() / "folder.mission");
  EXPECT_EQ(error_of([&] { (void)read_mission_text(fixture.folder() / "missing.mission"); }),
            "cannot read file " + quoted((fixture.folder() / "missing.mission").string()) +
                ": No such file or directory");
  EXPECT_EQ(error_of([&] { (void)read_labels_text(fixture.folder() / "folder.mission"); }),
            "cannot read file " + quoted((fixture.folder() / "folder.mission").string()) + ": Is a directory");
}

}  // namespace
}  // namespace missiongen
