#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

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

struct Point {  // x, z
  double x, z;
};

// The fields of every row of a map-facts table.
std::vector<std::vector<std::string>> table_rows(const std::string& table) {
  std::ifstream in(testing::source_dir() / "data" / "game" / table);
  std::string line;
  std::getline(in, line);
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The position of the first "XPos = " at or after `at`.
Point position_at(const std::string& text, std::size_t at) {
  return {parse_double(find_substr(text, "XPos = ", ";", at), "XPos"),
          parse_double(find_substr(text, "ZPos = ", ";", at), "ZPos")};
}

// Every block of the keyword in the mission with a line that holds `part` (any, when empty).
std::vector<Point> blocks_of(const std::string& mission, std::string_view keyword, std::string_view part = {}) {
  std::vector<Point> found;
  for (auto at = mission.find(std::string(keyword) + "\n"); at != std::string::npos;
       at = mission.find(std::string(keyword) + "\n", at + 1)) {
    if (at > 0 && mission[at - 1] != ' ' && mission[at - 1] != '\n') continue;
    const auto end = mission.find('}', at);
    if (!part.empty() && mission.substr(at, end - at).find(part) == std::string::npos) continue;
    found.push_back(position_at(mission, at));
  }
  return found;
}

// A side's placed objectives of a type: the "primary_objective" of each.
std::vector<Point> objectives(const std::string& mission, std::string_view type) {
  std::vector<Point> found;
  const std::string name = "Name = \"objective_" + std::string(type) + "_allied_";
  for (auto at = mission.find(name); at != std::string::npos; at = mission.find(name, at + 1)) {
    found.push_back(position_at(mission, mission.find("\"primary_objective\"", at)));
  }
  return found;
}

// Bridge, train and ship objectives stand on the map's own bridges, stations and water,
// over the periods of the maps that have them: a bridge objective is a bridge block of the
// mission at a bridge of the facts, a train stands at a station block of the mission at a
// station of the facts, ships lie on a barge place or inside a sea lane or encounter box.
TEST(WorldScenery, BridgeTrainAndShipObjectivesStandOnTheMapsOwn) {
  const struct {
    const char* map;
    const char* target;
    std::vector<const char*> dates;
  } cases[] = {
      {"Stalingrad", "bridge", {"15.09.1942", "20.10.1942", "05.01.1943"}},
      {"Stalingrad", "train", {"15.09.1942", "20.10.1942", "05.01.1943"}},
      {"Kuban", "bridge", {"05.04.1943", "15.06.1943", "15.10.1943"}},
      {"Kuban", "train", {"05.04.1943", "15.06.1943", "15.10.1943"}},
      {"Kuban", "ships", {"05.04.1943", "15.06.1943", "15.10.1943"}},
      {"Rhineland", "bridge", {"10.09.1944", "26.12.1944", "10.04.1945"}},
  };
  for (const auto& c : cases) {
    const std::string map = c.map;
    const auto water = table_rows("water/" + map + ".csv");
    const auto facts = table_rows(std::string(c.target) == "bridge" ? "bridges/" + map + ".csv"
                                                                    : "rail_stations/" + map + ".csv");
    for (const char* date : c.dates) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        RunFixture fixture;
        fixture.set("map", map);
        if (map == "Rhineland") fixture.set("country_allied", "United States");
        fixture.set("scenario_allied", "2");
        fixture.set("mission_target_allied", c.target);
        fixture.run(date, seed);
        std::string mission = read_file(fixture.output(".mission"));
        std::erase(mission, '\r');
        const std::string what = map + " " + date + " " + c.target + " seed " + std::to_string(seed);
        const std::string type = std::string(c.target) == "ships" ? "boats" : c.target;
        const std::vector<Point> placed = objectives(mission, type);
        ASSERT_FALSE(placed.empty()) << what;
        for (const Point objective : placed) {
          if (type == "boats") {
            bool on_water = false;
            for (const auto& row : water) {
              const double x = std::stod(row[6]), z = std::stod(row[7]);
              if (row[0] == "barge position") on_water |= distance(objective, {x, z}) < 1.0;
              if (row[0] == "sea lane box" || row[0] == "ship encounter box") {
                const double x2 = std::stod(row[8]), z2 = std::stod(row[9]);
                on_water |= objective.x >= std::min(x, x2) && objective.x <= std::max(x, x2) &&
                            objective.z >= std::min(z, z2) && objective.z <= std::max(z, z2);
              }
            }
            EXPECT_TRUE(on_water) << what;
            continue;
          }
          bool real = false;
          for (const auto& row : facts) real |= distance(objective, {std::stod(row[0]), std::stod(row[1])}) < 1.0;
          EXPECT_TRUE(real) << what << ": not at a " << c.target << " of the facts";
          const std::vector<Point> in_mission =
              type == "bridge" ? blocks_of(mission, "Bridge") : blocks_of(mission, "Block", "WorldObjects\\Blocks\\");
          bool there = false;
          for (const Point block : in_mission) there |= distance(objective, block) < 1.0;
          EXPECT_TRUE(there) << what << ": no " << c.target << " block of the mission there";
          if (type == "train") {
            bool engine = false;
            for (const Point block : blocks_of(mission, "Block", "static_e.")) engine |= distance(objective, block) < 1.0;
            for (const Point block : blocks_of(mission, "Block", "static_g8.")) engine |= distance(objective, block) < 1.0;
            EXPECT_TRUE(engine) << what << ": no engine on the station's track";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace missiongen
