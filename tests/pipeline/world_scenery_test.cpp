#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/numbers.h"
#include "mission_text/primitives.h"
#include "review/mission_check.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

struct Area {
  double x_min = 1e300, x_max = -1e300, z_min = 1e300, z_max = -1e300;
  [[nodiscard]] bool holds(double x, double z) const { return x >= x_min && x <= x_max && z >= z_min && z <= z_max; }
};

// The rectangle of the mission's front-line group, which the run crops the scenery to.
Area front_line_area(const std::string& mission) {
  Area area;
  const auto lines = mission.find("Name = \"Lines_A\";");
  const auto end = mission.find("\n}", lines);
  for (auto at = mission.find("XPos = ", lines); at < end; at = mission.find("XPos = ", at + 1)) {
    const double x = parse_double(find_substr(mission, "XPos = ", ";", at), "XPos");
    const double z = parse_double(find_substr(mission, "ZPos = ", ";", at), "ZPos");
    area.x_min = std::min(area.x_min, x);
    area.x_max = std::max(area.x_max, x);
    area.z_min = std::min(area.z_min, z);
    area.z_max = std::max(area.z_max, z);
  }
  return area;
}

// The rows of a map-facts table (x and z are its first two columns) inside the area.
std::size_t rows_inside(const std::string& table, const Area& area) {
  std::ifstream in(testing::source_dir() / "data" / "game" / table);
  std::string line;
  std::getline(in, line);
  std::size_t count = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string x, z;
    std::getline(fields, x, ',');
    std::getline(fields, z, ',');
    if (area.holds(parse_double(x, "x"), parse_double(z, "z"))) ++count;
  }
  return count;
}

std::size_t occurrences(const std::string& text, std::string_view needle) {
  std::size_t count = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

// A Stalingrad mission of period A holds every bridge and rail station of the map facts
// inside its area, and the check's count of static blocks holds them all.
TEST(WorldScenery, TheMissionHoldsTheBridgesAndStationsOfItsArea) {
  RunFixture fixture;
  fixture.run();
  std::string mission = read_file(fixture.output(".mission"));
  std::erase(mission, '\r');
  const Area area = front_line_area(mission);
  const std::size_t bridges = rows_inside("bridges/Stalingrad.csv", area);
  const std::size_t stations = rows_inside("rail_stations/Stalingrad.csv", area);
  EXPECT_GT(bridges, 10U);
  EXPECT_GT(stations, 5U);
  EXPECT_EQ(occurrences(mission, "\n  Bridge\n"), bridges);
  EXPECT_EQ(occurrences(mission, "rwstation") / 2 + occurrences(mission, "vl_tupik") / 2, stations)
      << "a station block names its model and its script";
  const CheckReport report = check_mission(mission, "m.mission", std::nullopt, "");
  ASSERT_TRUE(report.summary);
  EXPECT_GE(report.summary->static_blocks, bridges + stations);
  EXPECT_GT(occurrences(mission, "Flags\\windsock.txt"), 0U);
}

}  // namespace
}  // namespace missiongen
