/*
 * Checks two text steps that fit together: finding the script path of the plane the player sits
 * in, marked by AILevel = 0, and writing that path into the PlayerConfig field of the options
 * text. An empty path links them: the search returns it when there is no seat, and the writer then
 * leaves the options alone.
 */
#include "compose/player_config.h"

#include <gtest/gtest.h>

#include <array>

#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::block;

std::string plane(std::string name, const std::string& script, int ai_level) {
  return block({.keyword = "Plane",
                .name = std::move(name),
                .fields = {"Script = \"" + script + "\"", "AILevel = " + std::to_string(ai_level)}});
}

TEST(PlayerConfig, NamesTheScriptOfTheSeatsPlane) {
  const std::string yak = "LuaScripts\\WorldObjects\\Planes\\yak1s69.txt";
  const std::string pe2 = "LuaScripts\\WorldObjects\\Planes\\pe2s35.txt";
  // Only Red 2 has level 0. The first case puts the Pe-2 flight in front, so returning the first
  // script found would give the wrong path.
  const std::string escort = plane("Red 1", yak, 2) + plane("Red 2", yak, 0);
  const std::string lead = plane("Blue 1", pe2, 2);
  const std::string unscripted_seat = block({.keyword = "Plane", .fields = {"Script = \"x.txt\""}}) +
                                      block({.keyword = "MCU_TR_Entity", .fields = {"AILevel = 0"}});
  const struct {
    const char* what;
    std::array<std::string_view, 2> flights;
    std::string script;
  } cases[] = {
      {"the seat in the second flight", {lead, escort}, yak},
      {"no seat", {lead, lead}, ""},
      // An entity between a script and a seat belongs to another block.
      {"a seat with no script of its own", {unscripted_seat, lead}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(player_plane_script(c.flights), c.script) << c.what;
}

TEST(PlayerConfig, WritesTheScriptIntoTheOptionsOnly) {
  const std::string options = "Options\n{\n  LCName = 0;\n  PlayerConfig = \"\";\n  MissionType = 0;\n}\n";
  // The backslash goes in as it is, not doubled, and the neighbouring fields keep their values.
  EXPECT_EQ(with_player_config(options, "a\\b.txt"),
            "Options\n{\n  LCName = 0;\n  PlayerConfig = \"a\\b.txt\";\n  MissionType = 0;\n}\n");
  EXPECT_EQ(with_player_config(options, ""), options) << "no seat leaves the field";
  EXPECT_EQ(with_player_config("Options\n{\n}\n", "a.txt"), "Options\n{\n}\n") << "no field, no change";
}

}  // namespace
}  // namespace missiongen
