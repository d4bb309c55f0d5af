/*
 * Checks pick_transports on small generated transport groups: which groups are placed, how winter
 * changes their timers, the error when a side has too few, and that the order is drawn at random.
 * The transports function writes the numbered groups for one side and transport_templates wraps
 * them as the only text of a Templates.
 */
#include "compose/transports.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <set>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

testing::TemplateWriter writer(101);

// Group 2 alone carries timers, so the season test looks there. Their Random values differ, 50 and
// 100, to show that winter clears the ship timer's and leaves the other.
std::string transports(int count, std::string_view side) {
  std::string groups;
  for (int j = 1; j <= count; ++j) {
    std::string children =
        writer.block({.keyword = "Vehicle", .name = "Truck " + std::to_string(j), .at = Position(10.0 * j, 0)});
    if (j == 2) {
      children += writer.block({.keyword = "MCU_Timer", .name = "start_timer", .fields = {"Time = 5", "Random = 50"}});
      children += writer.block({.keyword = "MCU_Timer", .name = "ship_timer", .fields = {"Time = 60", "Random = 100"}});
    }
    groups += group("transport_" + std::string(side) + "_" + std::to_string(j), children);
  }
  return groups;
}

Templates transport_templates(std::string groups) { return Templates("", "", "", group("Transports_A", groups)); }

TEST(PickTransports, ThreeDistinctGroupsAndWinterShipTimers) {
  // With exactly three allied groups, number 2 is sure to be picked whatever the seed; the four
  // axis groups must not add to the allied count.
  const Templates templates = transport_templates(transports(3, "allied") + transports(4, "axis"));
  const std::string original = *find_group(templates.transports(), "transport_allied_2");
  for (const Season season : {Season::summer, Season::winter}) {
    RandomSource random(season == Season::winter ? 5 : 6);
    const std::string placed_all = pick_transports(templates, season, random, Side::allied);
    EXPECT_TRUE(placed_all.starts_with("Group\n"));
    const auto placed = find_group(placed_all, "transport_allied_2");
    ASSERT_TRUE(placed);
    for (int j : {1, 3}) EXPECT_TRUE(find_group(placed_all, "transport_allied_" + std::to_string(j)));
    // Together with the three names found above, a count of three means that no group was placed
    // twice.
    EXPECT_EQ(count_occurrences(placed_all, "Name = \"transport_allied_"), 3u);
    if (season == Season::winter) {
      EXPECT_EQ(*placed, replace_all(original, "Random = 100;", "Random = 0;"));
    } else {
      EXPECT_EQ(*placed, original);
    }
  }
  RandomSource random(1);
  EXPECT_EQ(error_of([&] {
              (void)pick_transports(transport_templates(transports(2, "axis")), Season::summer, random, Side::axis);
            }),
            "the transport group holds 2 groups \"transport_axis_<n>\", fewer than the 3 a side needs");
}

TEST(PickTransports, ExactlyThreeGroupsComeInEveryOrder) {
  const Templates templates = transport_templates(transports(3, "axis"));
  std::set<std::string> orders;
  // Three groups have six orders, and sixty fixed seeds must produce every one of them.
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    RandomSource random(seed);
    const std::string placed = pick_transports(templates, Season::summer, random, Side::axis);
    std::string order;
    for (auto at = placed.find("\"transport_axis_"); at != not_found; at = placed.find("\"transport_axis_", at + 1)) {
      // The searched text, with its opening quote, is 16 characters long, so this is the group's
      // number; it works for one digit only.
      order += placed[at + 16];
    }
    orders.insert(order);
  }
  // Comparing whole sets also catches a repeated or lost group, since "112" or "12" would be an
  // extra entry.
  EXPECT_EQ(orders, (std::set<std::string>{"123", "132", "213", "231", "312", "321"}));
}

}  // namespace
}  // namespace missiongen
