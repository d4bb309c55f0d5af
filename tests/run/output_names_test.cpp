/*
 * Checks file_name_fault, which gives the reason a name is refused or an empty text when it is
 * fine, and without_trailing_separators, which trims the end of a folder's path. The first runs
 * over a table of names with the exact wording expected.
 */
#include "run/output_names.h"

#include <gtest/gtest.h>

namespace missiongen {
namespace {

TEST(OutputNames, NamesWindowsRefusesAreFoundOnEverySystem) {
  // Device names match in either case and with an extension or a blank after them, so "Nul.old"
  // and "aux .x" are refused. A longer stem is another name: "COM10" and "NUL_1" pass.
  const struct {
    const char* name;
    const char* fault;
  } cases[] = {
      {"", "is empty"},
      {"a<b", "holds <, which file names cannot hold"},
      {"a>b", "holds >, which file names cannot hold"},
      {"a:b", "holds :, which file names cannot hold"},
      {"a\"b", "holds \", which file names cannot hold"},
      {"a/b", "holds /, which file names cannot hold"},
      {"a\\b", "holds \\, which file names cannot hold"},
      {"a|b", "holds |, which file names cannot hold"},
      {"a?b", "holds ?, which file names cannot hold"},
      {"a*b", "holds *, which file names cannot hold"},
      {"a\tb", "holds a control character"},
      {"a\x7f", "holds a control character"},
      {"mission.", "ends in a dot or a blank, which Windows drops from file names"},
      {"mission ", "ends in a dot or a blank, which Windows drops from file names"},
      {"CON", "is a device name that Windows reserves"},
      {"con", "is a device name that Windows reserves"},
      {"Nul.old", "is a device name that Windows reserves"},
      {"aux .x", "is a device name that Windows reserves"},
      {"COM1", "is a device name that Windows reserves"},
      {"lpt9", "is a device name that Windows reserves"},
      {"COM\xC2\xB9", "is a device name that Windows reserves"},
      // Names that only look like these are fine.
      {"Generated_mission", ""},
      {"\xD0\x9C\xD0\xB8\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F_\xC3\xA9", ""},
      {"CONSOLE", ""},
      {"COM10", ""},
      {"NUL_1", ""},
      {"mission v1.2", ""},
      {".hidden", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(file_name_fault(c.name), c.fault) << c.name;
}

TEST(OutputNames, TrailingSeparatorsGo) {
  // Both kinds of slash count and a run of them goes at once, while separators inside the path
  // stay.
  EXPECT_EQ(without_trailing_separators("C:\\Games\\IL-2\\"), "C:\\Games\\IL-2");
  EXPECT_EQ(without_trailing_separators("IL-2//"), "IL-2");
  EXPECT_EQ(without_trailing_separators("IL-2"), "IL-2");
  // A drive root is no exception: its one separator goes too, which leaves the letter and colon.
  EXPECT_EQ(without_trailing_separators("C:\\"), "C:");
}

}  // namespace
}  // namespace missiongen
