#include "serve/settings_document.h"

#include <gtest/gtest.h>

namespace missiongen {
namespace {

// Replacing values keeps every other byte: comments, blank lines, line ends, the
// spelling of keys, blanks around the separator and values of other keys.
TEST(SettingsDocument, ReplacesOnlyTheValue) {
  struct Case {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"plain", "# top\n[MISSION]\nmap = Moscow\n\nside=0\n", "MISSION", "map", "Kuban",
       "# top\n[MISSION]\nmap = Kuban\n\nside=0\n"},
      {"crlf and trailing blanks", "[MISSION]\r\nMap =  Moscow  \r\nside = 0\r\n", "MISSION", "map", "Kuban",
       "[MISSION]\r\nMap =  Kuban  \r\nside = 0\r\n"},
      {"byte-order mark, no final line end", "\xEF\xBB\xBF[DEFAULT]\nname = a", "DEFAULT", "name", "b",
       "\xEF\xBB\xBF[DEFAULT]\nname = b"},
      {"same key in another section", "[A]\nkey = 1\n[B]\nkey = 1\n", "B", "key", "2", "[A]\nkey = 1\n[B]\nkey = 2\n"},
      {"empty value", "[A]\nkey =\nother = 1\n", "A", "key", "x", "[A]\nkey = x\nother = 1\n"},
      {"continued value, one line after", "[A]\nlist = {1,\n        2}\n# after\nnext = 3\n", "A", "list", "{5}",
       "[A]\nlist = {5}\n# after\nnext = 3\n"},
      {"several lines keep the continuation's indent", "[A]\nlist = {1,\n        2}\nnext = 3\n", "A", "list",
       "{1,\n2,\n3}", "[A]\nlist = {1,\n        2,\n        3}\nnext = 3\n"},
  };
  for (const Case& c : cases) {
    const SettingsDocument document(c.file);
    const DocumentEntry* entry = document.find(c.section, c.key);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(document.with_value(*entry, c.value), c.expected) << c.name;
    // Writing the value it holds gives the file back.
    EXPECT_EQ(document.with_value(*entry, document.value(*entry)), c.file) << c.name;
  }
}

// Changes come in any order (the page's is by field) and land each on its own value.
TEST(SettingsDocument, ReplacesSeveralValuesGivenInAnyOrder) {
  const SettingsDocument document("[M]\ntime = noon\nwind = light\nhistorical = True\nside = 0\n");
  const std::string expected = "[M]\ntime = dusk\nwind = light\nhistorical = False\nside = 2\n";
  const auto index = [&](const char* key) {
    return static_cast<std::size_t>(document.find("M", key) - document.entries().data());
  };
  EXPECT_EQ(replace_values(document, {{index("historical"), "False"}, {index("time"), "dusk"}, {index("side"), "2"}}),
            expected);
  EXPECT_EQ(replace_values(document, {{index("side"), "2"}, {index("historical"), "False"}, {index("time"), "dusk"}}),
            expected);
}

TEST(SettingsDocument, ReadsValuesByTheReadersRules) {
  const SettingsDocument document("[A]\n; note\nlist = [1,\n\n   # inside\n   2]\n  key: v \n");
  ASSERT_EQ(document.entries().size(), 1u);  // "key" is deeper indented: it continues the list
  EXPECT_EQ(document.value(document.entries()[0]), "[1,\n\n2]\nkey: v");
  EXPECT_EQ(document.find("A", "LIST"), &document.entries()[0]);
  EXPECT_EQ(document.find("B", "list"), nullptr);
}

}  // namespace
}  // namespace missiongen
