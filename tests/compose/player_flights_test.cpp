#include "compose/player_flights.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <sstream>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"

namespace missiongen {
namespace {

// One plane and its entity, indexed 100 + 2k - 1 and 100 + 2k for plane k.
std::string plane_and_entity(std::string_view prefix, int k, std::string_view id, int level) {
  const std::string index = std::to_string(100 + 2 * k - 1);
  const std::string entity = std::to_string(100 + 2 * k);
  const std::string pose =
      "    XPos = 10.000;\n    YPos = 0.000;\n    ZPos = 20.000;\n"
      "    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n";
  return "  Plane\n  {\n    Name = \"" + std::string(prefix) + std::to_string(k) + "\";\n    Index = " + index +
         ";\n    LinkTrId = " + entity + ";\n" + pose + "    Script = \"LuaScripts\\WorldObjects\\Planes\\" +
         std::string(id) + ".txt\";\n    Model = \"graphics\\planes\\" + std::string(id) + "\\" + std::string(id) +
         ".mgm\";\n    Country = 101;\n    Skin = \"\";\n    AILevel = " + std::to_string(level) +
         ";\n    CoopStart = 1;\n    StartInAir = 2;\n    PayloadId = 0;\n    WMMask = 1;\n    Fuel = 1;\n  }\n\n"
         "  MCU_TR_Entity\n  {\n    Index = " +
         entity + ";\n    Name = \"Plane entity\";\n" + pose + "    MisObjID = " + index + ";\n  }\n\n";
}

// A flight group: its planes with the given AI levels, then a waypoint and a timer.
std::string flight(std::string_view name, std::string_view prefix, std::string_view id,
                   const std::vector<int>& levels) {
  std::string text = "Group\n{\n  Name = \"" + std::string(name) + "\";\n  Index = 99;\n  Desc = \"\";\n";
  for (std::size_t k = 1; k <= levels.size(); ++k)
    text += plane_and_entity(prefix, static_cast<int>(k), id, levels[k - 1]);
  text +=
      "  MCU_Waypoint\n  {\n    Index = 900;\n    Name = \"wp_1\";\n    XPos = 0.000;\n    YPos = 0.000;\n"
      "    ZPos = 0.000;\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    Area = 100;\n    Speed = 300;\n  "
      "}\n\n"
      "  MCU_Waypoint\n  {\n    Index = 901;\n    Name = \"land_waypoint\";\n    XPos = 0.000;\n    YPos = 0.000;\n"
      "    ZPos = 0.000;\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    Area = 100;\n    Speed = 250;\n"
      "  }\n\n}\n\n";
  return text;
}

std::string blue(const std::vector<int>& levels = {2, 2, 2, 2}, std::string_view id = "pe2s35") {
  return flight("Blue_flight_allied_2", "Blue ", id, levels);
}
std::string red(const std::vector<int>& levels = {2, 1, 2, 1}, std::string_view id = "yak1s69") {
  return flight("Red_flight_allied", "Red ", id, levels);
}

struct Harness {
  explicit Harness(std::string_view ini, GameType game_type = GameType::cooperative)
      : settings(testing::MissionKeysDouble("[MISSION]\n" + std::string(ini))) {
    state.settings.game_type = game_type;
    side().side = "allied";
    side().fighters_all = {"yak1s69", "la5s8"};
    side().bombers_all = {"pe2s35"};
    side().attackers_all = {"il2m42"};
    side().transports_all = {"ju523mg4e"};
    side().scenario = Scenario::bombing;
    side().country_flight = "101";
    side().plane_blue = "pe2s35";
    side().plane_red = "yak1s69";
  }
  SideState& side() { return state.side_states[0]; }
  SideState& axis() { return state.side_states[1]; }
  Stage stage() { return {state, settings, random, console, index}; }

  RunState state;
  testing::MissionKeysDouble settings;
  RandomSource random{11};
  std::ostringstream console;
  PlaneIndex index;
};

TEST(ChooseAircraftTypes, ConfiguredSideTakesTheSettingByScenario) {
  struct Case {
    int scenario;
    const char* blue_id;
  };
  for (const Case c : {Case{1, "la5s8"}, Case{2, "pe2s87"}, Case{3, "il2m43"}, Case{4, "pe2s87"}, Case{5, "a20b"}}) {
    Harness h(
        "escort_type_allied = La-5 Series 8\nbomber_type_allied = Pe-2 Series 87\n"
        "attacker_type_allied = IL-2 AM-38F\ntransport_type_allied = A-20B\nfighter_type_allied = Yak-1 Series 69\n");
    h.side().scenario = static_cast<Scenario>(c.scenario);
    auto stage = h.stage();
    choose_aircraft_types(stage, h.side());
    EXPECT_EQ(h.side().plane_blue, c.blue_id) << c.scenario;
    EXPECT_EQ(h.side().plane_red, "yak1s69");
    EXPECT_EQ(h.side().red_type_setting, "Yak-1 Series 69");
    EXPECT_EQ(h.console.str(),
              "Blue Flight plane type: " + h.side().blue_type_setting + " , Red Flight plane type: Yak-1 Series 69\n");
  }
}

TEST(ChooseAircraftTypes, AnyDrawsFromTheMapListAndRandomSidesIgnoreSettings) {
  Harness configured("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  auto stage = configured.stage();
  choose_aircraft_types(stage, configured.side());
  EXPECT_EQ(configured.side().plane_blue, "pe2s35");
  EXPECT_EQ(configured.side().plane_name_blue, "Pe-2 Series 35");
  EXPECT_EQ(configured.side().blue_type_setting, "Any");

  // No type settings at all: a side drawn at random reads none.
  Harness drawn("");
  drawn.side().random_config = true;
  drawn.side().scenario = Scenario::attack;
  auto drawn_stage = drawn.stage();
  choose_aircraft_types(drawn_stage, drawn.side());
  EXPECT_EQ(drawn.side().plane_blue, "il2m42");
  EXPECT_TRUE(drawn.side().plane_red == "yak1s69" || drawn.side().plane_red == "la5s8");
  EXPECT_EQ(drawn.side().blue_type_setting, "Any");
  EXPECT_EQ(drawn.side().red_type_setting, "Any");
}

TEST(ChooseAircraftTypes, UnknownNamesAndEmptyListsStop) {
  Harness wrong_case("bomber_type_allied = pe-2 Series 35\nfighter_type_allied = Any\n");
  auto stage = wrong_case.stage();
  EXPECT_NE(error_of([&] { choose_aircraft_types(stage, wrong_case.side()); }).find("bomber_type_allied"),
            std::string::npos);

  Harness empty("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  empty.side().bombers_all.clear();
  auto empty_stage = empty.stage();
  EXPECT_NE(error_of([&] { choose_aircraft_types(empty_stage, empty.side()); }).find("bombers"), std::string::npos);

  Harness unknown("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  unknown.side().fighters_all = {"nosuch"};
  auto unknown_stage = unknown.stage();
  EXPECT_NE(error_of([&] { choose_aircraft_types(unknown_stage, unknown.side()); })
                .find("aircraft list \"fighters_allied\""),
            std::string::npos);
}

TEST(TakeRedFlight, SkillRaisesTemplateLevelsInOrder) {
  struct Case {
    const char* skill;
    const char* level_2_becomes;
    const char* level_1_becomes;
  };
  for (const Case c : {Case{"rookie", "2", "1"}, Case{"regular", "3", "2"}, Case{"veteran", "4", "3"}}) {
    Harness h("fighter_skill_allied = " + std::string(c.skill) + "\n");
    h.state.mission_template = blue() + red({2, 1});
    auto stage = h.stage();
    take_red_flight(stage, h.side());
    const std::string expected =
        replace_all(replace_all(red({2, 1}), "AILevel = 2;", std::string("AILevel = ") + c.level_2_becomes + "#"),
                    "AILevel = 1;", std::string("AILevel = ") + c.level_1_becomes + "#");
    EXPECT_EQ(h.side().mission_red_flight, replace_all(expected, "#", ";")) << c.skill;
  }
  Harness bad("fighter_skill_allied = expert\n");
  bad.state.mission_template = red();
  auto stage = bad.stage();
  EXPECT_NE(error_of([&] { take_red_flight(stage, bad.side()); }).find("fighter_skill_allied"), std::string::npos);
}

TEST(TakeFlights, MissingGroupsStopAndScenarioPicksBlueGroup) {
  Harness h("fighter_skill_allied = rookie\n");
  h.state.mission_template = red();
  auto stage = h.stage();
  EXPECT_EQ(error_of([&] { take_blue_flight(stage, h.side()); }),
            "group \"Blue_flight_allied_2\" not found in the joined templates");
  h.side().scenario = Scenario::transport;
  h.state.mission_template = flight("Blue_flight_allied_5", "Blue ", "ju523mg4e", {2}) + blue();
  take_blue_flight(stage, h.side());
  EXPECT_EQ(h.side().mission_blue_flight, flight("Blue_flight_allied_5", "Blue ", "ju523mg4e", {2}));
  h.axis().side = "axis";
  EXPECT_EQ(error_of([&] { take_red_flight(stage, h.axis()); }),
            "group \"Red_flight_axis\" not found in the joined templates");
}

TEST(MarkSideNotPlayable, OnlyTheSideNotFlownLeavesTheStartAndItsSwitch) {
  const std::string logic =
      "Group\n{\n  MCU_Timer\n  {\n    Name = \"other\";\n    Random = 100;\n  }\n"
      "  MCU_Timer\n  {\n    Name = \"objective_switch_allied\";\n    Time = 1;\n    Random = 100;\n  }\n"
      "  MCU_Timer\n  {\n    Name = \"objective_switch_axis\";\n    Random = 100;\n  }\n}\n";
  for (const int played_sides : {0, 1, 2}) {
    Harness h("");
    h.state.settings.played_sides = played_sides;
    h.state.mission_logic = logic;
    h.side().mission_blue_flight = blue();
    h.side().mission_red_flight = red();
    auto stage = h.stage();
    mark_side_not_playable(stage, h.side());
    if (played_sides == 2) {
      EXPECT_EQ(h.side().mission_blue_flight, replace_all(blue(), "CoopStart = 1", "CoopStart = 0"));
      EXPECT_EQ(h.side().mission_red_flight, replace_all(red(), "CoopStart = 1", "CoopStart = 0"));
      EXPECT_EQ(h.state.mission_logic, replace_all(logic, "allied\";\n    Time = 1;\n    Random = 100;",
                                                   "allied\";\n    Time = 1;\n    Random = 0;"));
    } else {
      EXPECT_EQ(h.side().mission_blue_flight, blue()) << played_sides;
      EXPECT_EQ(h.state.mission_logic, logic) << played_sides;
    }
  }
}

TEST(ChooseFlightSizes, ConfiguredKeysByScenarioAndTheTableForRandomSides) {
  const std::string ini =
      "fighter_count_allied = 3\nescort_count_allied = 5\nai_bomber_count_allied = 1\nbomber_count_allied = 6\n";
  for (const auto& [scenario, bombers] : std::vector<std::pair<int, int>>{{1, 5}, {4, 1}, {2, 6}, {3, 6}, {5, 6}}) {
    Harness h(ini);
    h.side().scenario = static_cast<Scenario>(scenario);
    auto stage = h.stage();
    choose_flight_sizes(stage, h.side());
    EXPECT_EQ(h.side().bomber_count, bombers) << scenario;
    EXPECT_EQ(h.side().fighter_count, 3);
  }
  // A random side reads its fighter count (so a missing one stops) and then overrides it.
  Harness missing("");
  missing.side().random_config = true;
  auto missing_stage = missing.stage();
  EXPECT_NE(error_of([&] { choose_flight_sizes(missing_stage, missing.side()); }).find("fighter_count_allied"),
            std::string::npos);
  for (int seed = 0; seed < 20; ++seed) {
    Harness h("fighter_count_allied = 9\n");
    h.random = RandomSource(static_cast<std::uint64_t>(seed));
    h.side().random_config = true;
    auto stage = h.stage();
    choose_flight_sizes(stage, h.side());
    const std::pair<int, int> sizes{h.side().bomber_count, h.side().fighter_count};
    EXPECT_TRUE(sizes == std::pair(2, 6) || sizes == std::pair(3, 5) || sizes == std::pair(4, 4) ||
                sizes == std::pair(5, 3) || sizes == std::pair(6, 2))
        << sizes.first << " " << sizes.second;
  }
}

TEST(SeatSinglePlayer, SlotsAndFallBacks) {
  struct Case {
    const char* slot;
    int bombers;
    int fighters;
    const char* seat;
  };
  for (const Case c :
       {Case{"Blue leader", 4, 4, "Blue 1"}, Case{"Blue 2nd", 4, 4, "Blue 2"}, Case{"Blue last", 3, 4, "Blue 3"},
        Case{"Blue last", 1, 4, "Blue 1"}, Case{"Blue 2nd", 1, 4, "Blue 1"}, Case{"Red leader", 4, 4, "Red 1"},
        Case{"Red last", 4, 4, "Red 4"}, Case{"Red last", 4, 0, "Blue 1"}, Case{"Red 2nd", 4, 1, "Red 1"},
        Case{"Red 2nd", 4, 0, "Blue 1"}}) {
    Harness h("", GameType::single);
    h.state.settings.played_sides = 1;
    h.state.settings.player_slot = c.slot;
    h.side().bomber_count = c.bombers;
    h.side().fighter_count = c.fighters;
    h.side().mission_blue_flight = blue();
    h.side().mission_red_flight = red();
    auto stage = h.stage();
    seat_single_player(stage, h.side());
    EXPECT_EQ(h.console.str(), "Player plane:  " + std::string(c.seat) + "\n") << c.slot;
    const std::string& seated = c.seat[0] == 'B' ? h.side().mission_blue_flight : h.side().mission_red_flight;
    const auto at = seated.find(std::string("\"") + c.seat + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(seated.find("AILevel = 0;"), seated.find("AILevel = ", at)) << c.slot;
    EXPECT_EQ(count_occurrences(h.side().mission_blue_flight + h.side().mission_red_flight, "AILevel = 0;"), 1u);
    EXPECT_EQ(count_occurrences(h.side().mission_blue_flight + h.side().mission_red_flight, "CoopStart = 1"), 0u);
  }
}

TEST(SeatSinglePlayer, NoSeatWithoutThePlaneOrOnTheOtherSide) {
  // "Blue 6" does not exist in a flight of four: no seat, the line is still written.
  Harness h("", GameType::single);
  h.state.settings.played_sides = 1;
  h.state.settings.player_slot = "Blue last";
  h.side().bomber_count = 6;
  h.side().mission_blue_flight = blue();
  h.side().mission_red_flight = red();
  auto stage = h.stage();
  seat_single_player(stage, h.side());
  EXPECT_EQ(h.console.str(), "Player plane:  Blue 6\n");
  EXPECT_EQ(h.side().mission_blue_flight, replace_all(blue(), "CoopStart = 1", "CoopStart = 0"));

  // Both sides played: the start is cleared, no seat is chosen and a bad slot is never read.
  for (const int played_sides : {0, 2}) {
    Harness both("", GameType::single);
    both.state.settings.played_sides = played_sides;
    both.state.settings.player_slot = "nobody";
    both.side().mission_blue_flight = blue();
    both.side().mission_red_flight = red();
    auto both_stage = both.stage();
    seat_single_player(both_stage, both.side());
    EXPECT_EQ(both.console.str(), "");
    EXPECT_EQ(both.side().mission_red_flight, replace_all(red(), "CoopStart = 1", "CoopStart = 0"));
  }
  Harness bad("", GameType::single);
  bad.state.settings.played_sides = 1;
  bad.state.settings.player_slot = "Red trail";
  auto bad_stage = bad.stage();
  EXPECT_NE(error_of([&] { seat_single_player(bad_stage, bad.side()); }).find("player_slot"), std::string::npos);

  Harness coop("");
  coop.state.settings.played_sides = 1;
  coop.side().mission_blue_flight = blue();
  auto coop_stage = coop.stage();
  seat_single_player(coop_stage, coop.side());
  EXPECT_EQ(coop.side().mission_blue_flight, blue());
}

TEST(WriteAircraftAndLoadout, IdsSkinsAndWeapons) {
  struct Case {
    int scenario;
    int payload_type;
    const char* plane_blue;
    const char* blue_skin;
    const char* skin;
    const char* payload;
    const char* mask;
  };
  for (const Case c : {
           // Attack loadout of the Pe-2, bombing loadout, a named skin file.
           Case{3, 1, "pe2s35", "default", "pe2s35\\", "PayloadId = 8;", "WMMask = 10001;"},
           Case{2, 2, "pe2s35", "mine.dds", "pe2s35\\mine.dds", "PayloadId = 5;", "WMMask = 101;"},
           // The A-20B has a skin for country 102.
           Case{4, 2, "a20b", "default", "a20b\\a20b_skin_15.dds", "PayloadId = 2;", "WMMask = 1;"},
           // The transport Ju 52 gets its mod mask and keeps the template's payload.
           Case{5, 2, "ju523mg4e", "default", "ju523mg4e\\", "PayloadId = 0;", "WMMask = 11;"},
           Case{5, 2, "he111h6", "default", "he111h6\\", "PayloadId = 13;", "WMMask = 1;"},
           Case{1, 2, "yak1s69", "default", "yak1s69\\", "PayloadId = 0;", "WMMask = 1;"},
       }) {
    Harness h("blue_skin_allied = " + std::string(c.blue_skin) + "\nred_skin_allied = default\n");
    h.side().scenario = static_cast<Scenario>(c.scenario);
    h.side().payload_type = c.payload_type;
    h.side().plane_blue = c.plane_blue;
    h.side().plane_red = "p40e1";
    h.side().country_flight = "102";
    h.side().mission_blue_flight = blue({2, 2}, "yak1s69");
    h.side().mission_red_flight = red({2}, "bf109f4");
    auto stage = h.stage();
    write_aircraft_and_loadout(stage, h.side());
    const std::string& written = h.side().mission_blue_flight;
    if (std::string_view(c.plane_blue) != "yak1s69") {
      EXPECT_EQ(written.find("yak1s69"), std::string::npos);
    }
    EXPECT_EQ(count_occurrences(written, "\\Planes\\" + std::string(c.plane_blue) + ".txt"), 2u);
    EXPECT_EQ(count_occurrences(written, "graphics\\planes\\" + std::string(c.plane_blue) + "\\"), 2u);
    EXPECT_EQ(count_occurrences(written, "Skin = \"" + std::string(c.skin) + "\";"), 2u) << c.plane_blue;
    EXPECT_EQ(count_occurrences(written, c.payload), 2u) << c.plane_blue;
    EXPECT_EQ(count_occurrences(written, c.mask), 2u) << c.plane_blue;
    // Red Flight: its own id, the country skin of the P-40 for 102, weapons untouched.
    EXPECT_EQ(h.side().mission_red_flight, replace_all(replace_all(red({2}, "bf109f4"), "bf109f4", "p40e1"),
                                                       "Skin = \"\"", "Skin = \"p40e1\\p40e1_skin_07.dds\""));
  }
}

TEST(WriteAircraftAndLoadout, DogfightBomberTakesTheAiBomberIdAndLoadout) {
  Harness h("blue_skin_allied = default\nred_skin_allied = default\n", GameType::dogfight);
  h.side().scenario = Scenario::dogfight_bombing;
  h.side().plane_blue = "pe2s35";
  h.side().ai_bomber = "a20b";
  h.side().country_flight = "103";
  h.side().mission_blue_flight = blue({2}, "pe2s35");
  h.side().mission_red_flight = red({2});
  auto stage = h.stage();
  write_aircraft_and_loadout(stage, h.side());
  const std::string& written = h.side().mission_blue_flight;
  EXPECT_NE(written.find("WorldObjects\\Planes\\a20b.txt"), std::string::npos);
  // The skin is still formed from plane_blue, which has no skin for 103.
  EXPECT_NE(written.find("Skin = \"pe2s35\\\";"), std::string::npos);
  EXPECT_NE(written.find("PayloadId = 2;"), std::string::npos);
}

TEST(SetCruiseSpeedAndTrim, SpeedEverywhereAndPlanesAboveTheCountGoWithTheirEntities) {
  Harness h("");
  h.side().plane_blue = "pe2s35";
  h.side().bomber_count = 2;
  h.side().fighter_count = 4;
  h.side().mission_blue_flight = blue({2, 2, 2, 2, 2});
  h.side().mission_red_flight = red({2, 1, 2, 1});
  auto stage = h.stage();
  set_cruise_speed_and_trim(stage, h.side());
  EXPECT_EQ(h.side().mission_blue_flight,
            replace_all(replace_all(blue({2, 2}), "Speed = 300", "Speed = 400"), "Speed = 250", "Speed = 400"));
  EXPECT_EQ(h.side().mission_red_flight, red({2, 1, 2, 1}));
}

TEST(TrimFlight, CountsBelowOneAndAboveThePlanes) {
  EXPECT_EQ(trim_flight(red({2, 1, 2}), "Red ", 9), red({2, 1, 2}));
  EXPECT_EQ(trim_flight(red({2, 1, 2}), "Red ", 1), red({2}));
  const std::string none = trim_flight(red({2, 1, 2}), "Red ", 0);
  EXPECT_EQ(count_occurrences(none, "Red "), 0u);
  EXPECT_EQ(count_occurrences(none, "MCU_TR_Entity"), 0u);
  EXPECT_NE(none.find("land_waypoint"), std::string::npos);
}

TEST(SetFuel, TypeFractionWithTwoDecimalsLessForAnAirStart) {
  for (const auto& [start, blue_fuel] :
       std::vector<std::pair<StartType, std::string>>{{StartType::air, "0.60"}, {StartType::ramp, "0.75"}}) {
    Harness h("");
    h.side().plane_start = start;
    h.side().plane_blue = "pe2s35";
    h.side().plane_red = "yak1s69";
    h.side().mission_blue_flight = blue({2, 2});
    h.side().mission_red_flight = red({2});
    auto stage = h.stage();
    set_fuel(stage, h.side());
    EXPECT_EQ(h.side().mission_blue_flight, replace_all(blue({2, 2}), "Fuel = 1;", "Fuel = " + blue_fuel + ";"));
    EXPECT_EQ(h.side().mission_red_flight,
              replace_all(red({2}), "Fuel = 1;", start == StartType::air ? "Fuel = 0.80;" : "Fuel = 1.00;"));
  }
}

TEST(DropEmptyFlights, EmptyCountsAndTheDogfightEscort) {
  struct Case {
    GameType game_type;
    int bombers;
    int fighters;
    bool blue_kept;
    bool red_kept;
  };
  for (const Case c : {Case{GameType::cooperative, 0, 2, false, true}, Case{GameType::cooperative, 2, 0, true, false},
                       Case{GameType::single, 1, 1, true, true}, Case{GameType::dogfight, 2, 4, true, false}}) {
    Harness h("", c.game_type);
    h.side().bomber_count = c.bombers;
    h.side().fighter_count = c.fighters;
    h.side().mission_blue_flight = blue();
    h.side().mission_red_flight = red();
    auto stage = h.stage();
    drop_empty_flights(stage, h.side());
    EXPECT_EQ(h.side().mission_blue_flight.empty(), !c.blue_kept) << name_of(c.game_type);
    EXPECT_EQ(h.side().mission_red_flight.empty(), !c.red_kept) << name_of(c.game_type);
  }
}

}  // namespace
}  // namespace missiongen
