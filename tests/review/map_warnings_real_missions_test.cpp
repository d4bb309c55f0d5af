#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "files/text_files.h"
#include "mission_model/real_missions.h"
#include "review/mission_check.h"

namespace missiongen {
namespace {

// The map warnings on the saved editor missions, as docs/map-warnings.md explains them
// one by one; the game-data check.py finds the same (attaqueport: its 4 runway findings
// and the names it notes as no one season's).
TEST(MapWarningsOnRealMissions, AgreeWithTheGameDataCheck) {
  const std::map<std::string, std::pair<std::size_t, std::size_t>> expected = {
      // file -> (map warnings, notes)
      {"Promenade a Arras.Mission", {1, 0}},   {"Sample.Mission", {0, 1}},
      {"attaqueCamions.Mission", {0, 0}},      {"attaqueport.Mission", {5, 0}},
      {"defenseOfSalisbury.Mission", {0, 1}},  {"dogVelikie.Mission", {0, 1}},
      {"interception_en_262.Mission", {0, 0}}, {"pontAerienRus.Mission", {2, 0}},
  };
  const auto files = testing::real_missions();
  if (files.empty()) GTEST_SKIP() << "../shared/real-missions is not there";
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    const auto want = expected.find(name);
    if (want == expected.end()) continue;
    const std::string bytes = read_file_bytes(file);
    const CheckReport report = check_mission(bytes, name, std::nullopt, "labels");
    std::string warnings;
    for (const std::string& warning : report.warnings) warnings += warning + "\n";
    EXPECT_EQ(report.map_warnings, want->second.first) << name << "\n" << warnings;
    const auto map_notes = std::count_if(report.notes.begin(), report.notes.end(), [](const std::string& note) {
      return note.find(": note: the map of ") != std::string::npos;
    });
    EXPECT_EQ(static_cast<std::size_t>(map_notes), want->second.second) << name;
  }
}

}  // namespace
}  // namespace missiongen
