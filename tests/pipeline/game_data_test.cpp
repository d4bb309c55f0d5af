#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/maps.h"
#include "support/mission_cases.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::RunFixture;

// A mission date inside each period of each map, as the example templates build the
// period from the front of that date (tools/template_parts/maps.py).
const std::map<std::string, std::vector<std::string>>& period_dates() {
  static const std::map<std::string, std::vector<std::string>> dates = {
      {"Moscow", {"1941-12-20", "1942-03-15", "1942-06-15"}},
      {"Stalingrad", {"1942-09-15", "1942-10-20", "1943-01-05"}},
      {"Kuban", {"1943-04-05", "1943-06-15", "1943-10-15"}},
      {"Rhineland", {"1944-09-10", "1944-10-15", "1944-12-26", "1945-04-10"}},
      {"Arras", {"1918-03-21", "1918-05-15"}},
      {"Prokhorovka", {"1943-07-12"}},
  };
  return dates;
}

// "YYYY-MM-DD" as the settings write it, "DD.MM.YYYY".
std::string settings_date(const std::string& date) {
  return date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
}

// Built by appends: GCC 12 warns wrongly (-Wrestrict) of "'" + text at -O3.
std::string shell_quoted(const std::filesystem::path& path) {
  std::string quoted_path(1, '\'');
  quoted_path += path.string();
  quoted_path += '\'';
  return quoted_path;
}

// Missions made from the shipped examples on every map, game type, scenario, start type
// and played side, over every period with a seed per case, checked against the maps'
// facts beside the repository: objects inside the map, airfields and ground starts on real
// runways, known models, attested map names, and each side's ground starts behind its own
// line of the mission's date.
TEST(ExampleMissions, StandOnTheRealMaps) {
  const auto check_py = testing::source_dir().parent_path() / "shared" / "game-data" / "check.py";
  if (!std::filesystem::exists(check_py)) GTEST_SKIP() << "no map data beside the repository";
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";

  RunFixture fixture;
  const auto folder = fixture.folder() / "checked";
  std::filesystem::create_directories(folder);
  std::string listing;
  int case_number = 0;
  for (const auto& period : period_dates()) {
    // Named copies: lambdas may not capture structured bindings before C++20's later compilers.
    const std::string& map = period.first;
    const auto& dates = period.second;
    fixture.set("map", map);
    const bool first_war = map == "Arras";
    fixture.set("country_allied", first_war ? "Great Britain WW1" : map == "Rhineland" ? "United States" : "Russia");
    fixture.set("country_axis", first_war ? "Germany WW1" : "Germany");
    testing::for_each_mission_case(map, case_number, [&](const testing::MissionCase& c) {
      const std::string date = dates[static_cast<std::size_t>(c.number) % dates.size()];
      c.apply(fixture);
      fixture.set("start_location_allied", c.number % 3 == 0 ? "close to" : "far behind");
      fixture.set("start_location_axis", c.number % 2 == 0 ? "close to" : "not far behind");
      const std::string where = map + " " + c.game_type + " case " + std::to_string(c.number);
      try {
        fixture.run(settings_date(date), static_cast<std::uint64_t>(c.number));
      } catch (const std::exception& error) {
        ADD_FAILURE() << where << ": " << error.what();
        return;
      }
      const auto kept = folder / (map + "_" + std::to_string(c.number) + ".mission");
      std::filesystem::copy_file(fixture.output(".mission", c.game_folder()), kept);
      listing += kept.string() + "\t" + map + "\t" + date + "\n";
    });
  }
  const auto list_file = folder / "missions.txt";
  testing::write_file(list_file, listing);
  const auto script = testing::source_dir() / "tests" / "pipeline" / "check_game_data.py";
  const auto report_file = folder / "report.txt";
  const std::string command = "python3 " + shell_quoted(script) + " " + shell_quoted(check_py) + " " +
                              shell_quoted(testing::source_dir() / "data" / "game") + " " + shell_quoted(list_file) +
                              " > " + shell_quoted(report_file) + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string report = testing::read_file(report_file);
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find(std::to_string(case_number) + " missions checked, 0 faults"), std::string::npos) << report;
}

}  // namespace
}  // namespace missiongen
