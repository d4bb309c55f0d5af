// The template folder is joined to the file names as a folder, whether or not it ends in a
// separator, and a folder or file that is not there names the setting that names it.
#include <gtest/gtest.h>

#include "base/generation_error.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

TEST(TemplateFolder, WithOrWithoutAFinalSeparatorTheSameFilesAreRead) {
  std::string first_mission;
  for (const char* folder : {"templates\\", "templates/", "templates", "./templates", "\"templates\""}) {
    RunFixture fixture;
    fixture.set("template_path", folder);
    const std::string console = fixture.run();
    EXPECT_NE(console.find("Map: Stalingrad"), std::string::npos);
    const std::string mission = read_file(fixture.output(".mission"));
    if (first_mission.empty()) first_mission = mission;
    EXPECT_EQ(mission, first_mission) << folder;
  }
}

TEST(TemplateFolder, WhatIsNotThereNamesItsSetting) {
  struct Case {
    const char* key;
    const char* value;
    const char* message;
    const char* section = "";
  };
  const Case cases[] = {
      {"template_path", "missing", "setting \"template_path\" in section [DEFAULT] names the folder \""},
      {"template_path", "missing/", "setting \"template_path\" in section [DEFAULT] names the folder \""},
      {"template_path", "config.ini", ", which is a file"},
      {"template", "Stalingrad_tmpl",
       // After the system's reason, which each system words its own way.
       "Stalingrad_tmpl.mission\": ", "Stalingrad"},
      {"template", "Stalingrad_tmpl",
       "; the folder of setting \"template_path\" in section [DEFAULT] holds no such file: setting \"template\" in "
       "section [Stalingrad] names \"Stalingrad_tmpl\"",
       "Stalingrad"},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    fixture.set(c.key, c.value, c.section);
    const std::string error = error_of([&] { (void)fixture.run(); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(fixture.any_output_written());
  }
  // The generic template is named by the folder alone.
  RunFixture fixture;
  std::filesystem::remove(fixture.templates() / "CoopTemplate_GENERIC.group");
  const std::string error = error_of([&] { (void)fixture.run(); });
  EXPECT_NE(error.find("CoopTemplate_GENERIC.group"), std::string::npos) << error;
  EXPECT_TRUE(error.ends_with("; the folder of setting \"template_path\" in section [DEFAULT] holds no such file"))
      << error;
}

}  // namespace
}  // namespace missiongen
