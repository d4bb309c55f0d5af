#include <gtest/gtest.h>

#include <map>
#include <string>

#include "files/text_files.h"
#include "mission_model/real_missions.h"
#include "review/mission_check.h"

namespace missiongen {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The game's rules are learnt from the missions its editor saved: none of them is a
// problem there. Their few left-over blocks (cameras, a timer or waypoint nothing starts,
// the catalogue's lone blocks) are a note; the catalogue's MissionType 201 leaves who
// flies unchecked.
TEST(GameRulesOnRealMissions, TheEditorsMissionsHaveNoProblem) {
  const std::map<std::string, std::size_t> left_over = {
      {"Promenade a Arras.Mission", 0}, {"Sample.Mission", 33},          {"attaqueCamions.Mission", 1},
      {"attaqueport.Mission", 4},       {"defenseOfSalisbury.Mission", 5}, {"dogVelikie.Mission", 3},
      {"interception_en_262.Mission", 6}, {"pontAerienRus.Mission", 4},
  };
  const auto files = testing::real_missions();
  if (files.empty()) GTEST_SKIP() << "../shared/real-missions is not there";
  std::size_t checked = 0;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    const auto want = left_over.find(name);
    if (want == left_over.end()) continue;
    ++checked;
    std::filesystem::path labels_file = file;
    labels_file.replace_extension(".eng");
    const std::string bytes = read_file_bytes(file);
    const std::string labels = read_file_bytes(labels_file);
    const CheckReport report = check_mission(bytes, name, labels, labels_file.filename().string());
    EXPECT_TRUE(report.problems.empty()) << name << "\n" << joined(report.problems);
    std::vector<std::string> game_notes;  // the map's notes aside, each from its "note: "
    for (const std::string& note : report.notes) {
      if (note.find(": note: the map of ") == std::string::npos) game_notes.push_back(note.substr(note.find("note: ")));
    }
    std::vector<std::string> expected;
    if (want->second > 0) {
      expected.push_back("note: " + std::to_string(want->second) +
                         (want->second == 1 ? " logic block left over" : " logic blocks left over"));
    }
    if (name == "Sample.Mission") expected.emplace_back("note: MissionType 201 is none of");
    ASSERT_EQ(game_notes.size(), expected.size()) << name << "\n" << joined(game_notes);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(game_notes[i].starts_with(expected[i])) << name << "\n" << game_notes[i];
    }
  }
  EXPECT_EQ(checked, left_over.size());
}

}  // namespace
}  // namespace missiongen
