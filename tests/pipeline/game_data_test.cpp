#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/maps.h"
#include "support/mission_cases.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::RunFixture;

// The first, middle and last day of each period of the map ("YYYY-MM-DD"), with the
// period's letter.
std::vector<std::pair<std::string, std::string>> period_days(const MapRecord& map) {
  std::vector<std::pair<std::string, std::string>> days;
  for (const PeriodRange& period : map.periods) {
    const long middle = days_between(period.first, period.last) / 2;
    for (const std::int32_t day : {period.first, day_after(period.first, middle), period.last}) {
      const std::string text = date_text(day);  // DD.MM.YYYY
      days.emplace_back(std::string(period.letter), text.substr(6, 4) + "-" + text.substr(3, 2) + "-" + text.substr(0, 2));
    }
  }
  return days;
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

// Missions made from the shipped examples, with only the map, the period and the day
// changed, on every map, game type, scenario, start type and played side, over the first,
// middle and last day of every period with a seed per case, checked against the maps'
// facts beside the repository: objects inside the map, airfields and ground starts on real
// runways, known models of the mission's war, attested map names and skins, aircraft its
// country flew there on that day, each side's ground starts behind its own line and its
// objectives behind the other side's line of the mission's date.
TEST(ExampleMissions, StandOnTheRealMapsOnEveryDayOfTheirPeriods) {
  const auto check_py = testing::source_dir().parent_path() / "shared" / "game-data" / "check.py";
  if (!std::filesystem::exists(check_py)) GTEST_SKIP() << "no map data beside the repository";
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";

  RunFixture fixture(testing::ExampleSettings::as_shipped);
  const auto folder = fixture.folder() / "checked";
  std::filesystem::create_directories(folder);
  std::string listing;
  int case_number = 0;
  for (const MapRecord& map_record : known_maps()) {
    const std::string map(map_record.name);
    const auto days = period_days(map_record);
    fixture.set("map", map);
    testing::for_each_mission_case(map, case_number, [&](const testing::MissionCase& c) {
      const auto& [letter, date] = days[static_cast<std::size_t>(c.number) % days.size()];
      c.apply(fixture);
      fixture.set("period", letter, "MISSION");
      fixture.set("start_location_allied", c.number % 3 == 0 ? "close to" : "far behind");
      fixture.set("start_location_axis", c.number % 2 == 0 ? "close to" : "not far behind");
      const std::string where = map + " " + c.game_type + " case " + std::to_string(c.number) + " " + date;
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
