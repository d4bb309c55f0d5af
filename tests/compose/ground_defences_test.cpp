/*
 * Checks how anti-aircraft groups, balloons and smoke are put on the sites of the helper group,
 * and how the gunner setting reaches the guns. The tests write small pools with one group per side
 * and helper points with matching names, then call place_ground_defences, which returns both the
 * pool with its gun levels set and the text of the placed groups. Sites are drawn at random, so
 * the tests check rules that hold for any draw or leave just one possible site. Smoke goes through
 * create_simple_sites, which puts every object of a group on the same point.
 */
#include "compose/ground_defences.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <set>

#include "base/generation_error.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

testing::TemplateWriter writer(101);

// The level written here is only the template's; the gunner setting is expected to replace it.
std::string gun(double x, double z, int level) {
  return writer.block({.keyword = "Vehicle",
                       .name = "Gun",
                       .at = Position(x, 0, z),
                       .fields = {"Country = 101", "AILevel = " + std::to_string(level)}});
}

// Both settings are given for every test, so a test of one side still needs a valid word for the
// other.
testing::MissionKeysDouble gunners(std::string_view allied, std::string_view axis) {
  return testing::MissionKeysDouble("[MISSION]\naaa_gunners_allied = " + std::string(allied) +
                         "\naaa_gunners_axis = " + std::string(axis) + "\n");
}

// The templates the defence steps read: only the joined text and the helper group.
Templates joined_and_helpers(std::string joined, std::string helpers) {
  return Templates(std::move(joined), std::move(helpers), "", "");
}

// Seven allied flak sites 1 km apart, none for the axis; four allied and two axis flak groups.
std::string flak_helper() {
  std::string points;
  for (int s = 1; s <= 7; ++s) {
    // Sites differ only in x, at 1000 times their number, so the number can be worked out from
    // where a group lands.
    points += writer.point("AAA_allied_" + std::to_string(s), Position(1000.0 * s, 0, 500.0));
  }
  return group("Helpers_A", points);
}

// The axis groups are here on purpose although the helper has no axis sites: they must stay in the
// pool without being placed.
std::string flak_pool() {
  std::string allied, axis;
  for (int i = 1; i <= 4; ++i) allied += group("flak_allied_" + std::to_string(i), gun(10.0 * i, 0, 2));
  for (int i = 1; i <= 2; ++i) axis += group("flak_axis_" + std::to_string(i), gun(10.0 * i, 0, 1));
  return group("AAA_allied", allied) + group("AAA_axis", axis);
}

TEST(PlaceGroundDefences, FlakGroupsStandOnDistinctSitesAndSidesWithoutSitesGetNone) {
  const auto templates = joined_and_helpers(flak_pool(), flak_helper());
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    const auto defences = place_ground_defences(gunners("competent", "competent"), templates, random);

    EXPECT_TRUE(defences.defence_pool.starts_with("Group\n{\n  Name = \"AAA_allied\""));
    EXPECT_NE(defences.defence_pool.find("Name = \"AAA_axis\""), not_found);
    // A side without a single site is accepted and simply gets no flak, unlike a side that has
    // sites but too few of them.
    EXPECT_EQ(count_occurrences(defences.placed, "flak_axis_"), 0u);
    std::set<int> sites;
    for (int i = 1; i <= 4; ++i) {
      const auto placed = find_group(defences.placed, "flak_allied_" + std::to_string(i));
      ASSERT_TRUE(placed) << "seed " << seed;
      const Position at = get_group_coords(*placed);
      EXPECT_EQ(at.z, 500.0);
      // The cast drops the fraction and the next check multiplies back, so a position between
      // sites fails: 3400 gives 3, and 3000 is not 3400.
      const int site = static_cast<int>(at.x / 1000.0);
      EXPECT_EQ(at.x, 1000.0 * site);
      EXPECT_TRUE(site >= 1 && site <= 7);
      sites.insert(site);
    }
    // A set keeps equal numbers once, so a size of 4 means that no two groups share a site.
    EXPECT_EQ(sites.size(), 4u) << "seed " << seed;
  }
}

TEST(PlaceGroundDefences, MoreGroupsThanSitesStops) {
  RandomSource random(1);
  // Two sites for four groups is an error that names both counts, not a partial placement.
  const auto templates =
      joined_and_helpers(flak_pool(), group("Helpers_A", writer.point("AAA_allied_1") + writer.point("AAA_allied_2")));
  EXPECT_EQ(error_of([&] { (void)place_ground_defences(gunners("competent", "competent"), templates, random); }),
            "4 groups \"flak_allied_<n>\" but only 2 sites \"AAA_allied_<n>\" in group \"Helpers_A\"");
}

TEST(PlaceGroundDefences, GunnerSettingSetsEveryGunOfTheSide) {
  struct Case {
    const char* allied;
    const char* axis;
    const char* allied_level;
    const char* axis_level;
  };
  // The words stand for levels: harmless 1, competent 2, dangerous 3.
  for (const Case& c : {Case{"harmless", "dangerous", "AILevel = 1", "AILevel = 3"},
                        Case{"competent", "harmless", "AILevel = 2", "AILevel = 1"}}) {
    RandomSource random(1);
    const auto defences = place_ground_defences(
        gunners(c.allied, c.axis),
        joined_and_helpers(group("AAA_allied", group("mg_allied_1", gun(0, 0, 1) + gun(5, 0, 2))) +
                               group("AAA_axis", group("mg_axis_1", gun(0, 0, 2) + gun(5, 0, 1) + gun(9, 0, 2))),
                           group("Helpers_A", writer.point("MG_allied_1", Position(10, 0, 10)) +
                                                  writer.point("MG_axis_1", Position(20, 0, 20)))),
        random);
    const auto allied = *find_group(defences.defence_pool, "AAA_allied");
    const auto axis = *find_group(defences.defence_pool, "AAA_axis");
    // The template guns have mixed levels, so the full count of 2 or 3 is reached only if the guns
    // that had another level were changed as well.
    EXPECT_EQ(count_occurrences(allied, c.allied_level), 2u) << c.allied;
    EXPECT_EQ(count_occurrences(axis, c.axis_level), 3u) << c.axis;
    // The placed machine guns carry the level too.
    EXPECT_EQ(count_occurrences(*find_group(defences.placed, "mg_allied_1"), c.allied_level), 2u);
    EXPECT_EQ(count_occurrences(*find_group(defences.placed, "mg_axis_1"), c.axis_level), 3u);
  }
  RandomSource random(1);
  // Both side groups are empty and there is no helper text, yet the unknown word "expert" still
  // stops and the error names its setting.
  const auto templates = joined_and_helpers(group("AAA_allied", "") + group("AAA_axis", ""), "");
  EXPECT_NE(error_of([&] { (void)place_ground_defences(gunners("expert", "competent"), templates, random); })
                .find("aaa_gunners_allied"),
            std::string::npos);
}

TEST(PlaceGroundDefences, BalloonAnchorLandsOnItsSiteAndTheRestTurnsAboutIt) {
  RandomSource random(1);
  const auto defences = place_ground_defences(
      gunners("competent", "competent"),
      joined_and_helpers(
          group("AAA_allied",
                group("balloon_allied_1",
                      writer.point("primary_objective", Position(100, 0, 200)) +
                          writer.block({.keyword = "Balloon", .name = "Balloon", .at = Position(110, 50, 200)}))) +
              group("AAA_axis", ""),
          group("Helpers_A", writer.point("Balloon_allied_1", Position(5000, 10, 7000, 0, 90)))),
      random);
  // The anchor takes over the pose of the site as it is, height and heading included.
  EXPECT_EQ(get_coords(defences.placed, "primary_objective"), Position(5000, 10, 7000, 0, 90, 0));
  // 10 m along +x from the anchor, turned by 90 degrees: 10 m along +z from the site.
  const Position balloon = get_coords(defences.placed, "Name = \"Balloon\"");
  // The whole name line is searched above because the word "Balloon" is also the keyword of the
  // block. The height is the site's 10 plus the 50 between anchor and balloon.
  EXPECT_NEAR(balloon.x, 5000, 1e-9);
  EXPECT_NEAR(balloon.y, 60, 1e-9);
  EXPECT_NEAR(balloon.z, 7010, 1e-9);
  EXPECT_EQ(balloon.ry, 90);
}

TEST(CreateSimpleSites, AllObjectsOfAGroupStandOnOnePointWithItsTextsAsWritten) {
  // Three objects with different positions and headings: the positions must give way to the
  // point's, the headings must stay.
  const std::string smoke = group(
      "Smoke",
      group("smoke_1", writer.block({.keyword = "Effect", .name = "Column", .at = Position(1, 3, 2, 0, 30)}) +
                           writer.block({.keyword = "Effect", .name = "Column", .at = Position(4, 6, 5, 0, 60)}) +
                           writer.block({.keyword = "Effect", .name = "Column", .at = Position(7, 9, 8, 0, 90)})));
  // The numbers have uneven decimals and one has a space before its semicolon, so the result shows
  // whether the text was copied or read as a number and written again.
  const std::string helper =
      "  Name = \"smoke_pos_1\";\n    XPos = 1234.5;\n    YPos = 0.25 ;\n    ZPos = -77;\n    XOri = 0.000;\n";
  RandomSource random(3);
  // The "head" line in front of the group must not reach the result, which begins directly with
  // "smoke_1" and without the "Smoke" group around it.
  const auto placed = create_simple_sites("head\n" + smoke, helper, "Smoke", "smoke_", "smoke_pos_", random);
  EXPECT_EQ(count_occurrences(placed, "XPos = 1234.5;"), 3u);
  EXPECT_EQ(count_occurrences(placed, "YPos = 0.25 ;"), 3u);
  EXPECT_EQ(count_occurrences(placed, "ZPos = -77;"), 3u);
  // Each heading is found exactly once, so no object took over another's or lost its own.
  for (std::string_view heading : {"YOri = 30.000;", "YOri = 60.000;", "YOri = 90.000;"}) {
    EXPECT_EQ(count_occurrences(placed, heading), 1u) << heading;
  }
  EXPECT_EQ(placed.find("Group\n{\n  Name = \"smoke_1\";"), 0u);
  // The smoke step places "Smoke" of the joined templates on the helper group's points.
  const auto smoke_placed = place_smoke(Templates(smoke, helper, "", ""), random);
  EXPECT_EQ(count_occurrences(smoke_placed, "XPos = 1234.5;"), 3u);

  // Without any point the error names the prefix that was looked for; with a missing outer group
  // it names that group.
  EXPECT_NE(error_of([&] { (void)create_simple_sites(smoke, "", "Smoke", "smoke_", "smoke_pos_", random); })
                .find("smoke_pos_"),
            std::string::npos);
  EXPECT_NE(error_of([&] { (void)create_simple_sites(smoke, helper, "Fog", "fog_", "smoke_pos_", random); })
                .find("\"Fog\""),
            std::string::npos);
}

}  // namespace
}  // namespace missiongen
