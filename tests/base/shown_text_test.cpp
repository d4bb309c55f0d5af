#include "base/shown_text.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace missiongen {
namespace {

// Texts from inputs in messages: before, a NUL cut the message there, escape sequences
// reached the terminal (its title set, the screen cleared), bytes that are no UTF-8 were
// printed raw and a 50 MB line was echoed whole.
TEST(ShownText, ControlsAndBrokenBytesAreEscapesAndLongTextsAreCut) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain \xC3\xA9t\xC3\xA9 \xD0\x9C\xD0\xB8", "plain \xC3\xA9t\xC3\xA9 \xD0\x9C\xD0\xB8"},
      {std::string("before\0after", 12), "before\\0after"},
      {"\x1b]0;title\x07\x1b[2J\x1b[31mred", "\\x1b]0;title\\x07\\x1b[2J\\x1b[31mred"},
      {"tab\tline\nend\r\x7f", "tab\\x09line\\x0aend\\x0d\\x7f"},
      {"Sp\xe4te \xff\xfe", "Sp\\xe4te \\xff\\xfe"},
      {"lone surrogate \xED\xA0\x80", "lone surrogate \\xed\\xa0\\x80"},
      // C1 controls (CSI U+009B is ESC [) and bidirectional overrides and isolates, while
      // the characters around them (U+00A0, U+2029, U+202F, U+2065, U+206A) stay as they are.
      {"\xc2\x9b" "31mred\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x9b31mred\\xc2\\x80\\xc2\\x9f\xc2\xa0"},
      {"a\xe2\x80\xae" "b\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "a\\xe2\\x80\\xaeb\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      {std::string(2000, 'x'), std::string(1024, 'x') + "... (2000 bytes in all)"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_text(c.text), c.shown) << c.shown;
  EXPECT_EQ(quoted(std::string("a\0b", 3)), "\"a\\0b\"");
  EXPECT_EQ(shown_text("abcdef", 3), "abc... (6 bytes in all)");
}

}  // namespace
}  // namespace missiongen
