#include "files/text_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/text.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

TEST(TextFiles, ReadsMissionAndLabelsIntoTheirMemoryForms) {
  testing::RunFixture fixture;
  testing::write_file(fixture.folder() / "m.mission", "a\r\nb\rc\n");
  testing::write_file(fixture.folder() / "m.eng", std::string("\xFF\xFE" "0\0:\0\xE9\0\r\0\n\0", 12));
  EXPECT_EQ(read_file_bytes(fixture.folder() / "m.mission"), "a\r\nb\rc\n");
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
            "cannot read file " + quoted((fixture.folder() / "folder.mission").string()) + ": it is a folder, not a file");
}

// Files that are no regular file, or far larger than any template or mission, are named and
// refused before a byte is read: before, a link to /dev/zero was read until memory ran
// out, a named pipe waited for a writer for good, and a 15 TB sparse file ended the
// program with an uncaught std::bad_alloc.
TEST(TextFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  namespace fs = std::filesystem;
  testing::RunFixture fixture;
  const fs::path file = fixture.folder() / "input";
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
    ReadLimit limit;
    std::string message;  // after "cannot read file "<file>": "
  };
  const Case cases[] = {
#ifndef _WIN32
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, template_limit,
       "it is a device, not a file; the generator reads regular files only"},
      {"link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); }, template_limit,
       "it is a device, not a file; the generator reads regular files only"},
      {"named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, template_limit,
       "it is a named pipe (FIFO), not a file; the generator reads regular files only"},
#endif
      {"15 TB sparse mission for the check",
       [](const fs::path& f) {
         testing::write_file(f, "");
         std::error_code error;
         fs::resize_file(f, std::uint64_t{15} << 40, error);  // file systems without room for it skip the case
         if (error) fs::resize_file(f, (std::uint64_t{1} << 30) + 1);
       },
       checked_mission_limit, ""},
      {"template one byte over its limit",
       [](const fs::path& f) {
         testing::write_file(f, "");
         fs::resize_file(f, template_limit.bytes + 1);
       },
       template_limit, "it holds 268435457 bytes (256 MiB), more than the 256 MiB a template or labels file may hold"},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    fs::remove(file, ignored);
    c.make(file);
    const std::string error = error_of([&] { (void)read_file_bytes(file, c.limit); });
    const std::string start = "cannot read file " + quoted(file.string()) + ": ";
    if (c.message.empty()) {
      EXPECT_TRUE(error.starts_with(start + "it holds ") && error.ends_with("more than the 1 GiB a mission for the check may hold"))
          << c.name << ": " << error;
    } else {
      EXPECT_EQ(error, start + c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace missiongen
