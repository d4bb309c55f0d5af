/*
 * Compares the map tables built into the program with the CSV files they come from, then checks
 * the lookups that work on them. Row counts are compared for every map, and a few Stalingrad
 * values are spot-checked. The other tests cover finding a map by its names, matching model paths,
 * and choosing the front line in force on a date.
 */
#include "data/map_facts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_fixture.h"

namespace missiongen {
namespace {

// Blank lines are not counted. The file must have a header line, because one is always taken off.
std::size_t data_rows(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) lines += line.empty() ? 0 : 1;
  return lines - 1;  // the header
}

// The tables are written from data/game at build time: every row arrives.
TEST(MapFacts, EveryRowOfTheDataFolderIsInTheProgram) {
  const auto folder = testing::source_dir() / "data" / "game";
  ASSERT_EQ(all_map_data().size(), 6U);
  // Summed over all maps, because maps.csv has one row for each season of a map, not one for each
  // map.
  std::size_t seasons = 0;
  for (const MapData& map : all_map_data()) {
    const std::string file = std::string(map.name) + ".csv";
    EXPECT_EQ(map.airfields.size(), data_rows(folder / "airfields" / file)) << map.name;
    EXPECT_EQ(map.front.size(), data_rows(folder / "fronts" / file)) << map.name;
    EXPECT_EQ(map.places.size(), data_rows(folder / "places" / file)) << map.name;
    seasons += map.seasons.size();
  }
  EXPECT_EQ(seasons, data_rows(folder / "maps.csv"));
  EXPECT_EQ(known_model_paths().size(), data_rows(folder / "models.csv"));

  const MapData& stalingrad = *find_map_data("stalingrad");
  EXPECT_EQ(stalingrad.extent_x, 230400);
  EXPECT_EQ(stalingrad.extent_z, 358400);
  const AirfieldRow& kletskaya = stalingrad.airfields[0];
  EXPECT_EQ(kletskaya.airfield, "Kletskaya");
  EXPECT_TRUE(kletskaya.has_runway());
  EXPECT_DOUBLE_EQ(kletskaya.end_z, 149775.1);
  EXPECT_DOUBLE_EQ(kletskaya.heading, 93.46);
  // Bit n stands for month n, so November to March sets bits 11, 12, 1, 2 and 3: 2048 + 4096 + 2 +
  // 4 + 8 = 6158.
  EXPECT_EQ(stalingrad.seasons[0].months, (1U << 11) | (1U << 12) | (1U << 1) | (1U << 2) | (1U << 3));
}

TEST(MapFacts, TheMapOfItsNames) {
  // Either name is enough when the other is empty.
  EXPECT_EQ(map_of_names("landscape_stalin_w", "")->name, "Stalingrad");
  EXPECT_EQ(map_of_names("", "kuban-autumn")->name, "Kuban");
  EXPECT_EQ(map_of_names("LANDSCAPE_Moscow_a", "kuban-autumn")->name, "Moscow");  // the landscape decides
  EXPECT_EQ(map_of_names("LANDSCAPE_Prokhor_s", "prokhorovka-summer")->name, "Prokhorovka");  // a misspelt season
  EXPECT_EQ(map_of_names("LANDSCAPE_velikie_luki_s", "vluki-summer"), nullptr);
  EXPECT_EQ(map_of_names("landscape", "stalingrad-test"), nullptr);  // the editor's test map
}

TEST(MapFacts, PathsAreComparedWithoutCaseOrSlashDirection) {
  // Both kinds of slash become one backslash, a doubled slash shrinks to one, and letters become
  // lower case.
  EXPECT_EQ(normalised_path("Graphics//Planes\\BF109/x.MGM"), "graphics\\planes\\bf109\\x.mgm");
  EXPECT_TRUE(is_known_path("GRAPHICS/planes/bf109f4/bf109f4.mgm"));
  // One missing letter at the end is enough to make a path unknown. The nearest-path search below
  // tolerates such a slip and answers in the normalised form.
  EXPECT_FALSE(is_known_path("graphics\\planes\\bf109f4\\bf109f4.mg"));
  EXPECT_EQ(nearest_known_path("graphics/planes/bf109f4/bf109f44.mgm"), "graphics\\planes\\bf109f4\\bf109f4.mgm");
}

TEST(MapFacts, TheFrontLineOfADate) {
  const MapData& stalingrad = *find_map_data("Stalingrad");
  const MapData& moscow = *find_map_data("Moscow");
  // Dates are whole numbers with the year first, so a later day is a larger number: 19420728 falls
  // back to the line of 19420727.
  const struct {
    const MapData& map;
    std::int32_t date;
    std::int32_t line_date;
  } cases[] = {
      {stalingrad, 19420815, 19420815},  // a daily line beats the month-long one also in force
      {stalingrad, 19420728, 19420727},  // the line holds for three days
      {moscow, 19411012, 19411011},
      {moscow, 19400101, 19411001},  // before every line: the first
      {moscow, 19450101, 19420110},  // after every line: the last
  };
  for (const auto& c : cases) {
    const FrontLine line = front_line_for(c.map, c.date);
    EXPECT_EQ(line.date, c.line_date) << c.map.name << " " << c.date;
    ASSERT_FALSE(line.pieces.empty());
    // Each point must carry the chosen line's date, which shows that no piece of another line was
    // mixed in.
    for (const auto& piece : line.pieces) {
      for (const FrontPoint* point : piece) EXPECT_EQ(point->from, c.line_date);
    }
  }
}

}  // namespace
}  // namespace missiongen
