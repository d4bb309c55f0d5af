/*
 * Builds small mission texts in memory, parses them with read_mission and checks which warnings
 * and notes check_against_map gives for them. Options blocks choose the map, season and date;
 * plane, airfield and other blocks are then placed at offsets from one real Stalingrad runway, so
 * the expected distances and angles can be worked out by hand. The table-driven tests go through
 * the check helper, which gives each case fresh result lists. The threshold test calls
 * check_against_map directly, because it varies the limits and checks the same parsed mission
 * repeatedly.
 */
#include "review/map_warnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/template_writer.h"

namespace missiongen {
namespace {

// Kletskaya (Stalingrad) runway 1 runs from (197991.8, 148921.0) to (197940.2, 149775.1),
// heading 93.46 degrees; these are its middle and the unit step across it.
constexpr double runway_x = (197991.8 + 197940.2) / 2, runway_z = (148921.0 + 149775.1) / 2;
const double across_x = std::cos((93.46 + 90) * std::numbers::pi / 180);
const double across_z = std::sin((93.46 + 90) * std::numbers::pi / 180);

using testing::block;

std::string options(std::string_view landscape, std::string_view guimap, std::string_view prefix,
                    std::string_view date) {
  return block(
      {.keyword = "Options",
       .at = std::nullopt,
       .fields = {"Date = " + std::string(date), "HMap = \"graphics\\" + std::string(landscape) + "\\height.hini\"",
                  "Textures = \"graphics\\" + std::string(landscape) + "\\textures.tini\"",
                  "GuiMap = \"" + std::string(guimap) + "\"", "SeasonPrefix = \"" + std::string(prefix) + "\""}});
}

const std::string summer_stalingrad = options("LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "su", "15.8.1942");

std::string plane(double x, double z, double heading, std::string_view start,
                  std::string_view model = "graphics\\planes\\bf109f4\\bf109f4.mgm") {
  return block(
      {.keyword = "Plane",
       .name = "Red 1",
       .index = 1,
       .at = Position(x, 0, z, 0, heading),
       .fields = {"Model = \"" + std::string(model) + "\"",
                  "Script = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\"", "StartInAir = " + std::string(start)}});
}

struct Findings {
  std::vector<std::string> warnings, notes;
};

// Runs the check with default thresholds on text read as "m.mission", the name the expected
// messages begin with.
Findings check(const std::string& text) {
  Findings found;
  const MissionTree mission = read_mission(text, "m.mission");
  const std::size_t count = check_against_map(mission, CheckThresholds{}, found.warnings, found.notes);
  // The returned count must equal the warnings added, which holds only because the list starts
  // empty; notes are not counted. EXPECT is used since gtest's ASSERT macros need a function
  // returning void.
  EXPECT_EQ(count, found.warnings.size());
  return found;
}

// Used for failure messages, so that a wrong count shows which findings came up.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A turn is measured against the runway in either direction, so 273.46 counts as 0 degrees off. A
// parking start passes near a parking place at any heading, or near a runway. Distance is to the
// runway's stretch, not to its endless line: the parking place at (198120.8, 148814.2) is about
// 122 m from the line but 167 m from the runway's end, so a runway start there is warned about.
TEST(MapWarnings, GroundStartsAndAirfieldsAgainstTheRunways) {
  // 200 m across from the middle (197966.0, 149348.05) gives about (197766.4, 149336.0), the X and
  // Z quoted in the warnings. A further 400 m makes the 600 m case.
  const double off_x = runway_x + 200 * across_x, off_z = runway_z + 200 * across_z;
  // In the Chart case, the points' Y of -200 is measured across the airfield's heading and cancels
  // the 200 m offset, while X of -300 and 300 runs along it. Both points thus land on the runway,
  // which reaches about 428 m either side of its middle.
  const struct {
    const char* name;
    std::string block;
    const char* warning;  // a part of the one warning expected, or "" for none
  } cases[] = {
      {"on the runway, lined up", plane(runway_x, runway_z, 93.46, "1"), ""},
      {"on the runway, the other way", plane(runway_x, runway_z, 273.46, "1"), ""},
      {"turned 4.9 degrees", plane(runway_x, runway_z, 98.36, "1"), ""},
      {"turned 10 degrees", plane(runway_x, runway_z, 103.46, "1"),
       "m.mission:10: warning: Plane \"Red 1\" (runway start) is turned 10.0 degrees from the runway it stands on "
       "(Kletskaya runway 1, heading 93.5 or 273.5), more than 5 degrees"},
      {"140 m beside it", plane(runway_x + 140 * across_x, runway_z + 140 * across_z, 93.46, "2"), ""},
      {"200 m beside it, parked", plane(off_x, off_z, 93.46, "2"),
       "Plane \"Red 1\" (parking start) at X=197766 Z=149336 is 631 m from the nearest parking place (Kletskaya), "
       "and 200 m from the nearest runway (Kletskaya runway 1), more than 150 m"},
      {"200 m beside it, in the air", plane(off_x, off_z, 0, "0"), ""},
      // Kletskaya's parking place (198120.8, 148814.2), whose planes face 184.36 degrees.
      {"on the parking place, facing as parked planes face", plane(198120.8, 148814.2, 184.36, "2"), ""},
      {"140 m from the parking place, turned", plane(198120.8 + 140, 148814.2, 20, "2"), ""},
      {"on the parking place, starting on the runway", plane(198120.8, 148814.2, 184.36, "1"),
       "(runway start) at X=198121 Z=148814 is 167 m from the nearest runway (Kletskaya runway 1), more than 150 m"},
      {"far from runways and parking places, parked", plane(off_x + 400 * across_x, off_z + 400 * across_z, 93.46, "2"),
       "Plane \"Red 1\" (parking start) at X=197367 Z=149312 is 903 m from the nearest parking place (Kletskaya), "
       "and 600 m from the nearest runway (Kletskaya runway 1), more than 150 m"},
      {"an airfield block 200 m beside it",
       block({.keyword = "Airfield", .name = "Field", .at = Position(off_x, 0, off_z, 0, 93.46)}),
       "Airfield \"Field\" at X=197766 Z=149336 is 200 m from the nearest runway"},
      // The block stands 200 m off, but its Chart's runway points lie on the runway.
      {"an airfield whose Chart runway is the runway",
       block({.keyword = "Airfield",
              .name = "Field",
              .at = Position(off_x, 0, off_z, 0, 93.46),
              .inner = "Chart\n{\n  Point\n  {\n    Type = 0;\n    X = 0;\n    Y = 0;\n  }\n"
                       "  Point\n  {\n    Type = 2;\n    X = -300;\n    Y = -200;\n  }\n"
                       "  Point\n  {\n    Type = 2;\n    X = 300;\n    Y = -200;\n  }\n}\n"}),
       ""},
  };
  for (const auto& c : cases) {
    const Findings found = check(summer_stalingrad + c.block);
    if (std::string_view(c.warning).empty()) {
      EXPECT_TRUE(found.warnings.empty()) << c.name << "\n" << joined(found.warnings);
    } else {
      // Exactly one warning is allowed, so a plane too far from a runway must not also be reported
      // as turned. The ASSERT also guards the index below, and a failure ends the whole test,
      // leaving later cases unrun.
      ASSERT_EQ(found.warnings.size(), 1U) << c.name << "\n" << joined(found.warnings);
      EXPECT_NE(found.warnings[0].find(c.warning), std::string::npos) << c.name << "\n" << found.warnings[0];
    }
    // The map is a known one in every case here, so the note about missing facts must not appear.
    EXPECT_TRUE(found.notes.empty()) << c.name;
  }
}

TEST(MapWarnings, PathsEdgesAndNames) {
  // A plane that passes the runway checks, so that a case about dates or names shows just its own
  // warnings. The Arras case leaves it out, as these coordinates belong to Stalingrad.
  const std::string on_runway = plane(runway_x, runway_z, 93.46, "1");
  // In the case with two positions, the second, (5000, 5000), lies inside the map, so a warning
  // appears only if the first is used. The autumn cases also show that "su" is a valid prefix for
  // Stalingrad's autumn, and that November passes where December does not.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;  // parts of the warnings expected, in order
  } cases[] = {
      {"a sound mission", summer_stalingrad + on_runway, {}},
      {"case and slashes do not matter",
       summer_stalingrad + plane(runway_x, runway_z, 93.46, "1", "GRAPHICS/Planes//BF109F4/bf109f4.MGM"),
       {}},
      {"a misspelt model",
       summer_stalingrad + plane(runway_x, runway_z, 93.46, "1", "graphics\\planes\\bf109f4\\bf190f4.mgm"),
       {"m.mission:20: warning: Plane \"Red 1\" Model \"graphics\\planes\\bf109f4\\bf190f4.mgm\" is not a file the "
        "game "
        "has (nearest known: \"graphics\\planes\\bf109f4\\bf109f4.mgm\")"}},
      {"an object off the map",
       summer_stalingrad + block({.keyword = "Block", .name = "Hut", .at = Position(1000, 0, -10000)}),
       {"m.mission:10: warning: Block \"Hut\" at X=1000 Z=-10000 is outside the map (Stalingrad: X 0 to 230400, Z 0 "
        "to 358400)"}},
      {"the first of two positions counts",
       summer_stalingrad + block({.keyword = "Block",
                                  .name = "Hut",
                                  .at = std::nullopt,
                                  .fields = {"XPos = 1000", "ZPos = -10000", "XPos = 5000", "ZPos = 5000"}}),
       {"Block \"Hut\" at X=1000 Z=-10000 is outside the map"}},
      {"a winter map on a summer date",
       options("LANDSCAPE_Stalin_w", "stalingrad-1942", "wi", "15.8.1942") + on_runway,
       {"m.mission:3: warning: LANDSCAPE_Stalin_w with GuiMap \"stalingrad-1942\" is Stalingrad's winter map, but the "
        "date 15.8.1942 is in August, summer (LANDSCAPE_Stalin_s, GuiMap \"stalingrad-summer-1942\", SeasonPrefix "
        "\"su\")"}},
      {"an autumn map a month after autumn",
       options("LANDSCAPE_Stalin_a", "stalingrad-autumn-1942", "su", "20.11.1942") + on_runway,
       {}},
      // Stalingrad's autumn is September and October: August is within the margin, July is not.
      {"an autumn map a month before autumn",
       options("LANDSCAPE_Stalin_a", "stalingrad-autumn-1942", "su", "31.8.1942") + on_runway,
       {}},
      {"an autumn map two months before autumn",
       options("LANDSCAPE_Stalin_a", "stalingrad-autumn-1942", "su", "1.7.1942") + on_runway,
       {"is Stalingrad's autumn map, but the date 1.7.1942 is in July, summer"}},
      {"an autumn map two months after autumn",
       options("LANDSCAPE_Stalin_a", "stalingrad-autumn-1942", "su", "20.12.1942") + on_runway,
       {"is Stalingrad's autumn map, but the date 20.12.1942 is in December, winter"}},
      {"another map's GuiMap",
       options("LANDSCAPE_Stalin_s", "kuban-summer", "su", "15.8.1942") + on_runway,
       {"m.mission:6: warning: GuiMap \"kuban-summer\" is not one of Stalingrad's (stalingrad-1942, "
        "stalingrad-summer-1942, stalingrad-autumn-1942)"}},
      {"names of the map that do not go together",
       options("LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "wi", "15.8.1942") + on_runway,
       {"m.mission:6: warning: LANDSCAPE_Stalin_s, GuiMap \"stalingrad-summer-1942\" and SeasonPrefix \"wi\" do not "
        "belong together: no season of Stalingrad has them all"}},
      {"a landscape no source lists",
       options("LANDSCAPE_Arras_s", "arras-spring", "su", "15.8.1918"),
       {"m.mission:4: warning: HMap names the landscape LANDSCAPE_Arras_s, which is not one of Arras's "
        "(LANDSCAPE_Arras_sp)",
        "m.mission:5: warning: Textures names the landscape LANDSCAPE_Arras_s"}},
  };
  for (const auto& c : cases) {
    const Findings found = check(c.text);
    // The sizes must match before the loop indexes both lists side by side; an unexpected extra
    // warning fails the case too.
    ASSERT_EQ(found.warnings.size(), c.warnings.size()) << c.name << "\n" << joined(found.warnings);
    for (std::size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_NE(found.warnings[i].find(c.warnings[i]), std::string::npos) << c.name << "\n" << found.warnings[i];
    }
  }
}

TEST(MapWarnings, AMapTheFactsLackGetsOneNoteAndNoWarnings) {
  // The plane is far outside any plausible map and its model does not exist, yet neither may be
  // reported: an unknown map stops the model check as well as the position checks.
  const Findings found = check(options("LANDSCAPE_velikie_luki_s", "vluki-summer", "su", "15.8.1942") +
                               plane(-5, 1e7, 17, "2", "graphics\\nothing.mgm"));
  EXPECT_TRUE(found.warnings.empty()) << joined(found.warnings);
  ASSERT_EQ(found.notes.size(), 1U);
  // Compared whole rather than in part, so the list of known maps is pinned too and must change
  // here when a map is added.
  EXPECT_EQ(found.notes[0],
            "m.mission: note: the map of landscape \"LANDSCAPE_velikie_luki_s\" and GuiMap \"vluki-summer\" is not one "
            "the program has facts for (it knows Moscow, Stalingrad, Kuban, Rhineland, Arras, Prokhorovka); no map "
            "checks");
  // A mission that names no map at all is on no map: nothing to say.
  for (const std::string& text :
       {plane(1, 1, 0, "2"),
        block({.keyword = "Options", .at = std::nullopt, .fields = {"Date = 1.1.1942"}}) + plane(1, 1, 0, "2")}) {
    const Findings none = check(text);
    EXPECT_TRUE(none.warnings.empty() && none.notes.empty()) << text;
  }
}

TEST(MapWarnings, TheThresholdsComeFromTheCheckThresholds) {
  // This plane breaks both limits, at 200 m off and 10 degrees turned. The distance is reported
  // first, and the turn comes to light only once the reach covers 200 m.
  const std::string text = summer_stalingrad + plane(runway_x + 200 * across_x, runway_z + 200 * across_z, 103.46, "2");
  const MissionTree mission = read_mission(text, "m.mission");
  std::vector<std::string> warnings, notes;
  // At the default reach first: the runways near a point at one reach are not those at
  // another, however often the map is checked.
  EXPECT_EQ(check_against_map(mission, CheckThresholds{}, warnings, notes), 1U);
  EXPECT_NE(warnings[0].find("more than 150 m"), std::string::npos) << warnings[0];
  warnings.clear();
  CheckThresholds endless;
  endless.runway_distance_m = INFINITY;
  // A runway can be used both ways, so no heading is more than 90 degrees from it; this limit
  // turns the angle check off, as INFINITY does for the distance.
  endless.runway_turn_degrees = 90;
  // 20 km along X is still inside Stalingrad's 230400 m width, so the one default warning is about
  // the runway and not the map's edge.
  const MissionTree far_off =
      read_mission(summer_stalingrad + plane(runway_x + 20000, runway_z, 0, "1"), "m.mission");
  EXPECT_EQ(check_against_map(far_off, CheckThresholds{}, warnings, notes), 1U);
  warnings.clear();
  EXPECT_EQ(check_against_map(far_off, endless, warnings, notes), 0U) << joined(warnings);
  CheckThresholds wide;
  wide.runway_distance_m = 250;
  // The distance of 200 m is now within 250, which leaves the turn of 103.46 - 93.46 = 10 degrees
  // against the default limit of 5. Raising that limit to 12 below clears the last warning.
  EXPECT_EQ(check_against_map(mission, wide, warnings, notes), 1U);
  EXPECT_NE(warnings[0].find("turned 10.0 degrees"), std::string::npos) << warnings[0];
  wide.runway_turn_degrees = 12;
  warnings.clear();
  EXPECT_EQ(check_against_map(mission, wide, warnings, notes), 0U) << joined(warnings);
}

}  // namespace
}  // namespace missiongen
