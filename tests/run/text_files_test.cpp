#include "run/text_files.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "run/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

std::string utf16(std::u16string_view text, bool big_endian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

TEST(TextFiles, LineEndsBecomeLineFeedsAndBytesPassThrough) {
  EXPECT_EQ(normalize_line_ends("a\r\nb\rc\n\r\n\xE9"), "a\nb\nc\n\n\xE9");
  EXPECT_EQ(encode_mission("a\nb\xE9\n"), "a\r\nb\xE9\r\n");
}

TEST(TextFiles, LabelsByteOrderFollowsTheMark) {
  const std::u16string text = u"0:Caf\u00e9\r\n1:\u00b0C\r\n";
  const std::string expected = "0:Caf\xC3\xA9\n1:\xC2\xB0" "C\n";
  EXPECT_EQ(decode_labels("\xFF\xFE" + utf16(text, false), "a.eng"), expected);
  EXPECT_EQ(decode_labels("\xFE\xFF" + utf16(text, true), "a.eng"), expected);
  EXPECT_EQ(decode_labels(utf16(text, false), "a.eng"), expected) << "little-endian without a mark";
  EXPECT_THROW((void)decode_labels("\xFF\xFE" "a", "a.eng"), GenerationError);
}

TEST(TextFiles, LabelsRoundTripToLittleEndianWithMarkAndCrLf) {
  const std::u16string text = u"0:\u00b0 \U0001F600 \xD800x\r\n";  // a lone surrogate survives too
  const std::string memory = decode_labels("\xFF\xFE" + utf16(text, false), "a.eng");
  EXPECT_EQ(encode_labels(memory), "\xFF\xFE" + utf16(text, false));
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
