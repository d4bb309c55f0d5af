#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"
#include "test_support.h"

namespace missiongen {
namespace {

TEST(SettingsText, Utf8IsCheckedStrictly) {
  const struct {
    const char* text;
    bool utf8;
  } cases[] = {
      {"plain ASCII", true},
      {"\xD0\x9C\xD0\xB8\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F \xC3\xA9", true},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF", true},
      {"Sp\xE4te", false},          // Latin-1
      {"\xC3", false},              // cut short
      {"\xE2\x82", false},          // cut short
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\x80", false},              // continuation byte first
      {"\xC3\x28", false},          // continuation byte missing
  };
  for (const auto& c : cases) EXPECT_EQ(is_utf8(c.text), c.utf8) << c.text;
}

TEST(SettingsText, ByteOrderMarkIsSkippedAndOneRuleHoldsForTheWholeFile) {
  const std::string name = utf8(u8"Миссия_é");
  EXPECT_EQ(decode_settings_text("\xEF\xBB\xBF" "a = " + name), "a = " + name);
  EXPECT_EQ(decode_settings_text("a = " + name), "a = " + name);
  // One byte that is not UTF-8 makes the whole file 8-bit text, its UTF-8 lookalikes too.
  EXPECT_EQ(decode_settings_text("\xC3\xA9 \xE9"), eight_bit_to_utf8("\xC3\xA9 \xE9"));
#ifndef _WIN32
  EXPECT_EQ(decode_settings_text("\xEF\xBB\xBF" "Sp\xE4te \xC3\xA9"), utf8(u8"Späte Ã©"));
#endif
}

// 8-bit text is read in the system's ANSI code page on Windows and as Latin-1 elsewhere,
// checked against the known letters of each page. The test takes Windows' page from
// MISSIONGEN_TEST_ANSI_CODE_PAGE (the Windows test's run under a Russian locale sets 1251),
// 1252 when unset. Windows-1251 text came out as Windows-1252 before.
TEST(SettingsText, EightBitTextIsReadInTheSystemsCodePage) {
  const std::string bytes = "\xCC\xE8\xF1\xF1\xE8\xFF \x80 \xE4";
  const struct {
    std::string_view code_page;
    std::u8string_view text;
  } cases[] = {
      {"latin-1", u8"\u00CC\u00E8\u00F1\u00F1\u00E8\u00FF \u0080 \u00E4"},
      {"1252", u8"\u00CC\u00E8\u00F1\u00F1\u00E8\u00FF \u20AC \u00E4"},
      {"1251", u8"Миссия \u0402 д"},
  };
#ifdef _WIN32
  const char* named = std::getenv("MISSIONGEN_TEST_ANSI_CODE_PAGE");
  const std::string_view code_page = named != nullptr ? named : "1252";
#else
  const std::string_view code_page = "latin-1";
#endif
  bool known = false;
  for (const auto& c : cases) {
    if (c.code_page != code_page) continue;
    known = true;
    EXPECT_EQ(decode_settings_text(bytes), utf8(c.text)) << c.code_page;
    EXPECT_EQ(decode_settings_text("[DEFAULT]\nmission_name = " + bytes), "[DEFAULT]\nmission_name = " + utf8(c.text));
  }
  EXPECT_TRUE(known) << "no letters known for code page " << code_page;
}

}  // namespace
}  // namespace missiongen
