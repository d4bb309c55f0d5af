/*
 * Checks the conversions between the bytes of mission and label files and the text held in memory.
 * Mission text changes only its line ends, whereas labels go from UTF-16 of either byte order to
 * UTF-8 with line feeds and back. The cases dwell on the edges: long texts, a missing byte order
 * mark, an odd byte count and surrogates with and without a partner.
 */
#include "mission_text/text_encoding.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

std::string utf16(std::u16string_view text, bool big_endian) {
  // Writes each 16-bit unit as two bytes and adds no byte order mark; surrogates go through as
  // they are, so broken pairs can be built too.
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

TEST(TextEncoding, LineEndsBecomeLineFeedsAndBytesPassThrough) {
  EXPECT_EQ(normalize_line_ends("a\r\nb\rc\n\r\n\xE9"), "a\nb\nc\n\n\xE9");
  EXPECT_EQ(encode_mission("a\nb\xE9\n"), "a\r\nb\xE9\r\n");
}

TEST(TextEncoding, EncodingInPlaceGivesTheSameBytes) {
  // Longer than the stretch the encoder moves at a time, with line ends on either side
  // of a stretch's edge.
  const std::string long_line(70000, 'x');
  std::string many_lines;
  for (int line = 0; line < 20000; ++line) many_lines += std::to_string(line) + (line % 7 == 0 ? "\n\n" : "\n");
  for (const std::string& text : {std::string(), std::string("no line end"), std::string("\n"),
                                  std::string("\n\nab\n"), std::string("a\r\nb"), long_line + "\n" + long_line,
                                  "\n" + long_line, many_lines}) {
    // Text made only of line feeds doubles in size, so three times the size is room enough for any
    // of these texts to grow without a new allocation.
    std::string roomy = text;
    roomy.reserve(text.size() * 3);
    EXPECT_EQ(encode_mission_in_place(text), encode_mission(text)) << text.size();
    EXPECT_EQ(encode_mission_in_place(std::move(roomy)), encode_mission(text)) << text.size();
  }
}

TEST(TextEncoding, LabelsByteOrderFollowsTheMark) {
  const std::u16string text = u"0:Caf\u00e9\r\n1:\u00b0C\r\n";
  // The literal is split before the C because C is a hex digit and would otherwise be read as part
  // of the \xB0 escape.
  const std::string expected = "0:Caf\xC3\xA9\n1:\xC2\xB0" "C\n";
  EXPECT_EQ(decode_labels("\xFF\xFE" + utf16(text, false), "a.eng"), expected);
  EXPECT_EQ(decode_labels("\xFE\xFF" + utf16(text, true), "a.eng"), expected);
  EXPECT_EQ(decode_labels(utf16(text, false), "a.eng"), expected) << "little-endian without a mark";
  // One byte after the mark is half a UTF-16 unit, so the text cannot be decoded.
  EXPECT_THROW((void)decode_labels("\xFF\xFE" "a", "a.eng"), GenerationError);
}

// A character beyond the basic plane is one character wherever it stands, the file's
// last two units included; a high surrogate with nothing after it stays a lone one.
TEST(TextEncoding, LabelsSurrogatePairsDecodeAsOneCharacterUpToTheLastUnit) {
  // A lone surrogate is written in the three-byte pattern: D83D becomes ED A0 BD. A full pair
  // becomes four bytes, as with F0 9F 98 80.
  const struct {
    const char* name;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {"pair at the end, no line end", u"0:Go \U0001F600", "0:Go \xF0\x9F\x98\x80"},
      {"pair alone", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"pair before the line end", u"0:\U0001F600\r\n", "0:\xF0\x9F\x98\x80\n"},
      {"lone high surrogate at the end", u"0:a\xD83D", "0:a\xED\xA0\xBD"},
      {"high surrogate then a letter", u"0:\xD83Dx", "0:\xED\xA0\xBDx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_labels("\xFF\xFE" + utf16(c.text, false), "a.eng"), c.expected) << c.name;
    EXPECT_EQ(decode_labels("\xFE\xFF" + utf16(c.text, true), "a.eng"), c.expected) << c.name << ", big-endian";
  }
}

TEST(TextEncoding, LabelsRoundTripToLittleEndianWithMarkAndCrLf) {
  const std::u16string text = u"0:\u00b0 \U0001F600 \xD800x\r\n";  // a lone surrogate survives too
  const std::string memory = decode_labels("\xFF\xFE" + utf16(text, false), "a.eng");
  // Decoding removed the mark and the carriage returns, so equality shows that encoding puts both
  // back.
  EXPECT_EQ(encode_labels(memory), "\xFF\xFE" + utf16(text, false));
}

}  // namespace
}  // namespace missiongen
