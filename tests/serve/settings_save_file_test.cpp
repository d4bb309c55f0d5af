#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/generation_error.h"
#include "base/text.h"
#include "serve/settings_service.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A save of map = Kuban over the settings file as it stands.
json kuban_save(const SettingsService& service) {
  return {{"version", service.read().body["version"]},
          {"changes", {{{"section", "MISSION"}, {"key", "map"}, {"value", "Kuban"}}}}};
}

#ifndef _WIN32
// Where a user keeps config.ini: before, a save turned a link into a regular file (the file
// it named kept the old values), and gave a file of mode 0600 or 0444 the mode 0644.
TEST(SettingsSaveFile, ASaveWritesThroughTheLinkAndKeepsTheFilesMode) {
  testing::RunFixture fixture;
  const fs::path config = fixture.folder() / "config.ini";
  const fs::path kept = fixture.folder() / "kept" / "settings.ini";
  fs::create_directories(kept.parent_path());
  fs::rename(config, kept);
  // A relative link to a relative link: each is followed from its own folder.
  fs::create_symlink("kept/link.ini", config);
  fs::create_symlink("settings.ini", kept.parent_path() / "link.ini");

  const SettingsService service(config);
  EXPECT_EQ(service.save(kuban_save(service)).status, 200);
  EXPECT_TRUE(fs::is_symlink(config));
  EXPECT_TRUE(fs::is_symlink(kept.parent_path() / "link.ini"));
  EXPECT_NE(testing::read_file(kept).find("map = Kuban"), std::string::npos);
  EXPECT_TRUE(fs::exists(kept.parent_path() / "settings.ini"));
  EXPECT_FALSE(fs::exists(kept.parent_path() / "settings.lock"));

  fs::remove(config);
  fs::rename(kept, config);
  fixture.set("map", "Stalingrad", "MISSION");
  fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(service.save(kuban_save(service)).status, 200);
  EXPECT_NE(fixture.config().find("map = Kuban"), std::string::npos);
  EXPECT_EQ(fs::status(config).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

// A read-only config.ini is its owner's choice: the save is refused with a message naming
// the file, and the file stays as it was, read-only.
TEST(SettingsSaveFile, AReadOnlyFileIsRefusedAndStays) {
  testing::RunFixture fixture;
  const fs::path config = fixture.folder() / "config.ini";
  const std::string before = fixture.config();
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(config, read_only);
  const SettingsService service(config);
  std::string message = "no error";
  try {
    (void)service.save(kuban_save(service));
  } catch (const GenerationError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "cannot write file " + quoted(config.string()) +
                         ": it is read-only; make it writable to save the settings");
  EXPECT_EQ(fixture.config(), before);
#ifndef _WIN32
  EXPECT_EQ(fs::status(config).permissions(), read_only);
#endif
  fs::permissions(config, fs::perms::owner_write, std::filesystem::perm_options::add);  // so that the fixture can go
}

}  // namespace
}  // namespace missiongen
