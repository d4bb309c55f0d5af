/*
 * Exercises the template checks on small templates built in memory from points and groups. The
 * first three tests cover numbered names: ones a search would meet inside a longer name, and
 * series with gaps. The next covers groups and points that a mission's draws need, and the last
 * covers references to numbers that no Index carries. Where a whole list of messages is compared,
 * wording and order both count. The last test also passes one found reference on to is_renumbered,
 * so it relies on the list's first entry.
 */
#include "pipeline/template_checks.h"

#include <gtest/gtest.h>

#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

// All points share one position, because only their names, their order and their group matter to
// these tests.
std::string point(std::string name) {
  return testing::block({.keyword = "MCU_Waypoint", .name = std::move(name), .at = Position(1)});
}

// The search matches the start of a name, so "AAA_allied_1" also fits "AAA_allied_10" when that
// stands earlier. "Target" and "Targets" bring no message here; they carry no number, and the
// shorter one comes first.
TEST(TemplateChecks, ANumberedNameFoundInsideALongerOneIsNamed) {
  const std::string text = group("Helpers_A", point("AAA_allied_10") + point("AAA_allied_1") + point("AAA_allied_2") +
                                                  point("Target") + point("Targets"));
  // The three names are counted, and the third is missing too.
  EXPECT_EQ(check_shadowed_names(text, "location template"),
            (std::vector<std::string>{"location template, group \"Helpers_A\": the search for \"AAA_allied_1\" finds "
                                      "\"AAA_allied_10\" first; put \"AAA_allied_1\" before it",
                                      "location template, group \"Helpers_A\": the series \"AAA_allied_<n>\" has no "
                                      "\"AAA_allied_3\" (it runs to \"AAA_allied_10\")"}));

  // In order, or apart in two groups, the names are found as they are.
  std::string ten_sites;
  // Counting up puts "AAA_allied_1" ahead of "AAA_allied_10", so the search meets the exact name
  // first, and the series has no gap.
  for (int n = 1; n <= 10; ++n) ten_sites += point("AAA_allied_" + std::to_string(n));
  // "wp_1" occurs in two groups without a fault, since each group's names are judged apart.
  const std::string sound =
      group("Helpers_A", ten_sites) + group("Other", point("wp_1") + point("wp_2")) + group("Flight", point("wp_1"));
  EXPECT_TRUE(check_shadowed_names(sound, "location template").empty());
}

// The message depends on what the search for the missing number would meet. "AAA_allied_3" also
// fits "AAA_allied_30", so that wrong hit is named. Nothing in the other group begins with
// "AAA_2", so its message gives the end of the series instead.
TEST(TemplateChecks, ANumberedSeriesWithAGapIsNamedWithWhatTheSearchFinds) {
  // A renamed site: the run counts three "AAA_allied_" and its search for the third lands
  // in "AAA_allied_30".
  const std::string renamed =
      group("Helpers_B", point("AAA_allied_1") + point("AAA_allied_2") + point("AAA_allied_30") +
                             group("objective_HQ_allied_1", point("AAA_1") + point("AAA_3")) +
                             group("helpers_airfield_axis_01", point("wp_0") + point("wp_1")));
  EXPECT_EQ(check_shadowed_names(renamed, "location template"),
            (std::vector<std::string>{
                "location template, group \"Helpers_B\": the series \"AAA_allied_<n>\" has no \"AAA_allied_3\", and "
                "the search for it finds \"AAA_allied_30\" instead",
                "location template, group \"objective_HQ_allied_1\": the series \"AAA_<n>\" has no \"AAA_2\" (it runs "
                "to \"AAA_3\")"}));

  // Series from 0 or 1 without a gap, and zero-padded ones, are sound.
  const std::string sound =
      group("Helpers_B", point("helpers_airfield_allied_01") + point("helpers_airfield_allied_02") + point("wp_0") +
                             point("wp_1") + point("Blue 1") + point("Blue 2"));
  EXPECT_TRUE(check_shadowed_names(sound, "location template").empty());
}

// The two points of the nested group give two messages: "AAA_12" stands before "AAA_1", and a
// count of two calls for an "AAA_2". "AAA_12" does not begin with "AAA_2", so no wrong hit is
// reported for it.
TEST(TemplateChecks, ANestedGroupIsCheckedOnItsOwn) {
  // Within the helper group "AAA_1" comes first as itself, but inside the location the
  // search finds "AAA_12".
  const std::string location = group("objective_bridge_allied_2", point("AAA_12") + point("AAA_1"));
  // The helper group's own "AAA_1" must stand before the nested location; the expected list holds
  // no message about "Helpers_A".
  const std::string text = group("Helpers_A", point("AAA_1") + location);
  EXPECT_EQ(check_shadowed_names(text, "location template"),
            (std::vector<std::string>{"location template, group \"objective_bridge_allied_2\": the search for "
                                      "\"AAA_1\" finds \"AAA_12\" first; put \"AAA_1\" before it",
                                      "location template, group \"objective_bridge_allied_2\": the series \"AAA_<n>\" "
                                      "has no \"AAA_2\" (it runs to \"AAA_12\")"}));
}

TEST(TemplateChecks, DrawsThatMayFailAreNamed) {
  // Each shortage is deliberate: one flak site, no patrol points, no airfield group, and a second
  // bridge without "primary_target".
  const std::string helpers =
      group("Helpers_A", point("AAA_allied_1") +
                             group("objective_bridge_allied_1", point("primary_target") + point("AAA_1")) +
                             group("objective_bridge_allied_2", point("AAA_1")));
  const std::string location = group("Lines_A", "") + helpers + group("Transports_A", point("transport_allied_1"));
  // Two flak groups face the single site in "Helpers_A". "objective1_allied_1" is there, yet the
  // bridge's one defence site still calls for "objective2_allied_1".
  const std::string generic =
      group("AAA_allied", group("flak_allied_1", "") + group("flak_allied_2", "") + group("objective1_allied_1", "")) +
      group("Objectives_bridge", group("objective_bridge_allied_1", ""));
  // "A" matches the ending of the location groups such as "Helpers_A", and "bridge" that of
  // "Objectives_bridge".
  const auto faults = check_template_conventions({location, generic, {"A"}, {"bridge"}});
  for (const char* expected : {
           "group \"Transports_A\" holds 1 groups \"transport_allied_<n>\", fewer than the 3 a side needs",
           "group \"AAA_allied\" holds 2 groups \"flak_allied_<n>\" but \"Helpers_A\" only 1 sites \"AAA_allied_<n>\"",
           // In the runs' own words, so that the dry run counts such a fault once.
           "point \"primary_target\" not found in group \"objective_bridge_allied_2\" of \"Helpers_A\"",
           "group \"objective_bridge_allied_1\" has 1 defence sites but group \"AAA_allied\" has no "
           "\"objective2_allied_1\"",
           "group \"helpers_airfield_allied_01\" not found in group \"Helpers_A\"",
           "group \"Helpers_A\" holds 0 patrol points \"patrol_allied_<n>\"; a patrol needs two",
           "group \"AAA_axis\" missing from both templates",
       }) {
    // Only the presence of each message is tested, so these sparse templates may bring further
    // faults without failing the test.
    EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end()) << expected;
  }
}

TEST(TemplateChecks, ReferencesOfTheGenericTemplateToNumbersItLacksAreNamedInItsOwnNumbers) {
  const std::string generic =
      "Group\n{\n  Name = \"Logic\";\n"
      "  MCU_Timer\n  {\n    Index = 17;\n    Targets = [16,99999];\n    Objects = [];\n  }\n"
      "  MCU_TR_Entity\n  {\n    Index = 16;\n    MisObjID = 40;\n    Targets = [17];\n  }\n"
      "  MCU_CMD_AttackArea\n  {\n    Index = 18;\n    Objects = [0];\n    TarId = 0;\n    CmdId = 5;\n  }\n}\n";
  const auto found = dangling_references(generic, "CoopTemplate_GENERIC.group");
  std::vector<std::string> messages;
  for (const DanglingReference& reference : found) messages.push_back(reference.message);
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "CoopTemplate_GENERIC.group:7: Targets of MCU_Timer 17 names 99999, which is no Index in "
                "CoopTemplate_GENERIC.group",
                "CoopTemplate_GENERIC.group:13: MisObjID of MCU_TR_Entity 16 names 40, which is no Index in "
                "CoopTemplate_GENERIC.group",
                "CoopTemplate_GENERIC.group:21: CmdId of MCU_CMD_AttackArea 18 names 5, which is no Index in "
                "CoopTemplate_GENERIC.group"}));

  // The mission's check meets the timer's fault renumbered: Index and number moved alike.
  ASSERT_FALSE(found.empty());
  struct Case {
    std::string_view problem;
    bool renumbered;
  };
  // Index and named number must move by the same amount: 1438 - 17 = 1421 and 99999 + 1421 =
  // 101420, so the first case matches. A shift of 0 matches too. The rest each break one thing:
  // the number is off by one, the field or the block type differs, text follows the end, or the
  // Index is not purely digits.
  for (const Case& c : {Case{"Targets of MCU_Timer 1438 names 101420, which is no Index", true},
                        Case{"Targets of MCU_Timer 17 names 99999, which is no Index", true},
                        Case{"Targets of MCU_Timer 1438 names 101421, which is no Index", false},
                        Case{"Objects of MCU_Timer 1438 names 101420, which is no Index", false},
                        Case{"Targets of MCU_TR_Entity 1438 names 101420, which is no Index", false},
                        Case{"Targets of MCU_Timer 1438 names 101420, which is no Index of it", false},
                        Case{"Targets of MCU_Timer 1438x names 101420, which is no Index", false}}) {
    // The front entry is the timer's reference, as the list compared above shows. Its message also
    // names the template file, which the problems here leave out, so the match cannot be on the
    // whole text.
    EXPECT_EQ(is_renumbered(c.problem, found.front()), c.renumbered) << c.problem;
  }
}

}  // namespace
}  // namespace missiongen
