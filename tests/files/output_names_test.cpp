#include "files/output_names.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "files/written_files.h"
#include "platform/platform.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

TEST(OutputNames, NamesWindowsRefusesAreFoundOnEverySystem) {
  const struct {
    std::string name;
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
      // Said "File not found" at the write on Windows before.
      {std::string(248, 'n'),
       "is 248 characters long; with \".mission\" a file name may have at most 255, so this one at most 247"},
      {std::string(247, 'n'), ""},
      // Characters, not bytes: 247 of them in 494 bytes fit Windows.
      {[] {
         std::string name;
         for (int i = 0; i < 247; ++i) name += "\xD0\x9C";
         return name;
       }(),
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(file_name_fault(c.name), c.fault) << c.name;
}

// Both kinds of separator count on every system, and a run of them goes as a whole. A drive root
// gets no exception: "C:\" comes back as "C:".
TEST(OutputNames, TrailingSeparatorsGo) {
  EXPECT_EQ(without_trailing_separators("C:\\Games\\IL-2\\"), "C:\\Games\\IL-2");
  EXPECT_EQ(without_trailing_separators("IL-2//"), "IL-2");
  EXPECT_EQ(without_trailing_separators("IL-2"), "IL-2");
  EXPECT_EQ(without_trailing_separators("C:\\"), "C:");
}

TEST(OutputNames, QuotesAroundAPathGo) {
  EXPECT_EQ(without_enclosing_quotes("\"C:\\Program Files\\IL-2\""), "C:\\Program Files\\IL-2");
  EXPECT_EQ(without_enclosing_quotes("C:\\IL-2"), "C:\\IL-2");
  EXPECT_EQ(without_enclosing_quotes("\""), "\"");
  EXPECT_EQ(without_enclosing_quotes("\"C:\\IL-2"), "\"C:\\IL-2");
  // What is left is no path while a quote stays in it.
  const struct {
    const char* path;
    const char* fault;  // before "; write the path without quotes, or with one at each end"
  } cases[] = {
      {"C:\\IL-2", ""},
      {"\"C:\\IL-2", "starts with a double quote but does not end with one"},
      {"C:\\IL-2\\\"", "ends with a double quote but does not start with one"},
      {"C:\\\"IL-2\"\\x", "holds a double quote, which no folder or file name can hold"},
  };
  for (const auto& c : cases) {
    const std::string fault = path_quote_fault(c.path);
    EXPECT_EQ(fault, *c.fault == '\0' ? "" : std::string(c.fault) + "; write the path without quotes, or with one at each end")
        << c.path;
  }
}

// The mission folder is looked for on the way from il2_path down, and a fault names the
// first folder missing with what the folder above it holds.
TEST(OutputFolder, AMissingFolderIsNamedWithTheFoldersThatExist) {
  testing::RunFixture fixture;
  const auto root = std::filesystem::absolute(fixture.folder());
  const auto game = root / "Games" / "IL-2";
  std::filesystem::create_directories(game / "data" / "Missions");
  std::filesystem::create_directories(game / "data" / "Swf");
  std::filesystem::create_directories(game / "bin");
  // This file and the IL-3 file below must not turn up in the "holds" lists, which name folders
  // only.
  testing::write_file(game / "data" / "readme.txt", "a file, not a folder");
  testing::write_file(root / "Games" / "IL-3", "a file");
  const auto cooperative = std::filesystem::path("data") / "Multiplayer" / "Cooperative";
  // make_preferred changes the path it is called on, so it works on a copy, and the path handed to
  // the check keeps its form.
  const std::string shown_cooperative = utf8_text(std::filesystem::path(cooperative).make_preferred());
  const struct {
    std::filesystem::path il2_folder;
    // The folder listed is the deepest one that exists on the way. For IL-2 that is "data", since
    // "Multiplayer" is missing; for "IL-2 Great Battles/x" both last parts are missing, so "Games"
    // is listed. The last case relies on the fixture's own IL-2 folder already holding the
    // cooperative path.
    std::string fault;
  } cases[] = {
      {game, "names the folder \"" + full_path_text(game) + "\", which does not hold a folder \"" + shown_cooperative +
                 "\" (\"" + full_path_text(game / "data") + "\" holds: Missions, Swf)"},
      {root / "Games" / "IL-2 Great Battles" / "x",
       "names the folder \"" + full_path_text(root / "Games" / "IL-2 Great Battles" / "x") +
           "\", which does not exist (\"" + full_path_text(root / "Games") + "\" holds: IL-2)"},
      {root / "Games" / "IL-3", "names the folder \"" + full_path_text(root / "Games" / "IL-3") +
                                    "\", which is a file (\"" + full_path_text(root / "Games") + "\" holds: IL-2)"},
      {game / "bin", "names the folder \"" + full_path_text(game / "bin") + "\", which does not hold a folder \"" +
                         shown_cooperative + "\" (\"" + full_path_text(game / "bin") + "\" holds no folders)"},
      {root / "IL-2", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(mission_folder_fault(c.il2_folder, cooperative), c.fault);
}

// A wrong il2_path stops the run before anything else is read: here the templates are
// gone too, and the message still names il2_path.
TEST(OutputFolder, AWrongInstallationFolderStopsBeforeTheRun) {
  testing::RunFixture fixture;
  std::filesystem::remove_all(fixture.templates());
  // A folder below the fixture's, so that on every system some folder above it exists.
  fixture.set("il2_path", "Games\\IL-2");
  const std::string error = error_of([&] { fixture.run(); });
  // Only the fixed start and middle of the message are compared, because the full path and the
  // folder list depend on where the fixture lives.
  EXPECT_TRUE(error.starts_with("setting \"il2_path\" in section [DEFAULT] names the folder \"")) << error;
  EXPECT_NE(error.find(", which does not exist ("), std::string::npos) << error;
  EXPECT_FALSE(fixture.any_output_written());

  fixture.set("il2_path", "IL-2");
  fixture.set("game_type", "single");
  // The templates are still gone, so the folder fault must again come first, now for a right
  // il2_path without the folder that a single mission needs. filesystem::remove deletes a
  // directory only when it is empty and throws otherwise, so the fixture must leave Missions
  // empty.
  std::filesystem::remove(fixture.folder() / "IL-2" / "data" / "Missions");
  EXPECT_NE(error_of([&] { fixture.run(); })
                .find(", which does not hold a folder \"" +
                      utf8_text(std::filesystem::path("data/Missions").make_preferred()) + "\" (\""),
            std::string::npos);
}

// Paths pasted with Explorer's "Copy as path" keep their quotes; the run drops them.
TEST(OutputFolder, QuotedPathsInTheSettingsWork) {
  testing::RunFixture fixture;
  const auto folder = std::filesystem::absolute(fixture.folder());
  // Built by appends: GCC 12 warns wrongly (-Wrestrict) of "\"" + text at -O3.
  std::string quoted_folder(1, '"');
  quoted_folder += utf8_text(folder / "IL-2");
  quoted_folder += '"';
  fixture.set("il2_path", quoted_folder);
  fixture.set("template_path", "\"templates\\\"");
  (void)fixture.run();
  EXPECT_TRUE(std::filesystem::exists(fixture.output(".mission")));

  // A quote at one end only was taken into the path, which then named no folder.
  std::filesystem::remove(fixture.output(".mission"));
  const std::string half_quoted = quoted_folder.substr(0, quoted_folder.size() - 1);
  fixture.set("il2_path", half_quoted);
  EXPECT_EQ(error_of([&] { fixture.run(); }),
            "setting \"il2_path\" in section [DEFAULT]: " + quoted(half_quoted) +
                " starts with a double quote but does not end with one; write the path without quotes, or with one "
                "at each end");
  fixture.set("il2_path", quoted_folder);
  fixture.set("template_path", "templates\\\"");
  EXPECT_EQ(error_of([&] { fixture.run(); }),
            "setting \"template_path\" in section [DEFAULT]: " + quoted("templates\\\"") +
                " ends with a double quote but does not start with one; write the path without quotes, or with one "
                "at each end");
  EXPECT_FALSE(std::filesystem::exists(fixture.output(".mission")));
}

}  // namespace
}  // namespace missiongen
