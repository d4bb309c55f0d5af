/*
 * Checks what read_settings_file does with the file as a whole, before a section or key is looked
 * at. Most of the tests build a faulty file in a fresh fixture folder, read it and compare the
 * complete error text, since that text is what the user gets to act on. The last one shows the
 * plain case, in which the bytes come back unchanged. The helper error_of turns a thrown error
 * into its message and gives "no error" when nothing was thrown.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/numbers.h"
#include "base/text.h"
#include "files/text_files.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

// Each fault of the file itself is named, instead of a setting that seems to be missing.
TEST(SettingsFile, FaultsOfTheFileNameIt) {
  // The maker is a plain function pointer, so its lambdas can capture nothing; the path to create
  // is their one input.
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
    const char* message;  // after "settings file "<file>" " or "cannot read settings file "<file>": "
  };
  // The UTF-16 texts hold zero bytes, so their length of 6 is given explicitly: a string built
  // from the bare literal would end at the first zero.
  const Case cases[] = {
      {"folder", [](const fs::path& file) { fs::create_directories(file); }, "it is a folder, not a file"},
#ifndef _WIN32
      // Read until memory ran out, or waited for a writer for good.
      {"link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "it is a device, not a file; the generator reads regular files only"},
      {"named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "it is a named pipe (FIFO), not a file; the generator reads regular files only"},
#endif
      {"larger than the limit",
       [](const fs::path& file) {
         // resize_file works on an existing file, so an empty one is created first. The limit is
         // 16 * 1024 * 1024 = 16777216 bytes, and one more gives the 16777217 of the message.
         testing::write_file(file, "");
         fs::resize_file(file, settings_limit.bytes + 1);  // sparse: nothing is written
       },
       "it holds 16777217 bytes (16 MiB), more than the 16 MiB a settings file may hold"},
      // Said "il2_path missing" before.
      {"empty", [](const fs::path& file) { testing::write_file(file, ""); },
       "is empty: it holds no section and no setting"},
      {"a byte-order mark and blanks", [](const fs::path& file) { testing::write_file(file, "\xEF\xBB\xBF\r\n \n"); },
       "is empty: it holds no section and no setting"},
      {"UTF-16 little-endian",
       [](const fs::path& file) { testing::write_file(file, std::string("\xFF\xFE[\0D\0", 6)); },
       "is UTF-16 text (it starts with the byte-order mark FF FE); save it as UTF-8 or ANSI (in Notepad: File, Save "
       "as, Encoding)"},
      {"UTF-16 big-endian",
       [](const fs::path& file) { testing::write_file(file, std::string("\xFE\xFF\0[\0D", 6)); },
       "is UTF-16 text (it starts with the byte-order mark FE FF); save it as UTF-8 or ANSI (in Notepad: File, Save "
       "as, Encoding)"},
      {"CR line ends", [](const fs::path& file) { testing::write_file(file, "[DEFAULT]\ril2_path = IL-2\r"); },
       "ends its lines with CR alone; save it with LF or CR LF line ends"},
  };
  for (const Case& c : cases) {
    testing::RunFixture fixture;
    const fs::path file = fixture.folder() / "settings" / "config.ini";
    // Only the parent folder is made here; the path itself must stay free, because a case may put
    // a folder, a link or a pipe there.
    fs::create_directories(file.parent_path());
    c.make(file);
    const std::string error = error_of([&] { (void)read_settings_file(file); });
    const std::string name = quoted(file.string());
    // A case does not say which of the two openings its message has, so either one passes.
    EXPECT_TRUE(error == "settings file " + name + " " + c.message ||
                error == "cannot read settings file " + name + ": " + c.message)
        << c.name << ": " << error;
  }
}

// Named as ".\config.ini" before: a player started in a folder never chosen (as administrator,
// in System32) learns which one.
TEST(SettingsFile, AMissingFileIsNamedInFullWithTheFolderRead) {
  testing::RunFixture fixture;
  const fs::path folder = fixture.folder() / "started here";
  fs::create_directories(folder);
  const fs::path relative = fs::relative(folder / "config.ini");
  // fs::relative gives an empty path when there is no relative way, for example between two
  // Windows drives; the test would then prove nothing.
  ASSERT_FALSE(relative.empty() || relative.is_absolute());
  const fs::path full = fs::absolute(folder).lexically_normal();
  EXPECT_EQ(error_of([&] { (void)read_settings_file(relative); }),
            "settings file " + quoted((full / "config.ini").string()) +
                " not found: the generator reads it from the folder it starts in, " + quoted(full.string()));
}

TEST(SettingsFile, AFileThatCannotBeOpenedGivesTheReason) {
  testing::RunFixture fixture;
  const fs::path file = fixture.folder() / "config.ini";
  fs::permissions(file, fs::perms::none);
  // Some users, such as root, can read the file in spite of its permissions, so there is no
  // failure to check.
  if (error_of([&] { (void)read_settings_file(file); }) == "no error") {
    GTEST_SKIP() << "this user reads files without read permission";
  }
  EXPECT_EQ(error_of([&] { (void)read_settings_file(file); }),
            "cannot read settings file " + quoted(file.string()) + ": Permission denied");
}

TEST(SettingsFile, LineEndsOfEitherKindAndBytesPassThrough) {
  testing::RunFixture fixture;
  const fs::path file = fixture.folder() / "config.ini";
  testing::write_file(file, "[A]\r\nname = Sp\xe4te\nx = 1");
  EXPECT_EQ(read_settings_file(file), "[A]\r\nname = Sp\xe4te\nx = 1");
}

}  // namespace
}  // namespace missiongen
