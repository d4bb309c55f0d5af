/*
 * Tests the steps that turn template flight groups into the flights of one side: choosing aircraft
 * types and sizes, taking the escort group, clearing starts, seating a single player, writing
 * aircraft, loadout, speed and fuel, and removing surplus planes or whole flights. The steps work
 * on mission text, so small builders make a lead group (Blue) and an escort group (Red), and many
 * expected results are the same builders called with other arguments. Harness holds the settings,
 * random source, console and side data; a test changes its fields first and then calls one step.
 */
#include "compose/player_flights.h"

#include <gtest/gtest.h>

#include "compose/frame_of.h"
#include "test_support.h"

#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "compose/mission_keys_double.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::block;

// One plane and its entity, indexed 100 + 2k - 1 and 100 + 2k for plane k.
std::string plane_and_entity(std::string_view prefix, int k, const std::string& id, int level) {
  // Plane 1 gets index 101 and its entity 102, plane 2 gets 103 and 104. The plane's link and the
  // entity's MisObjID point at each other, so a plane and its entity have to be removed together.
  const int index = 100 + 2 * k - 1;
  const Position at(10, 0, 20);
  return block({.keyword = "Plane",
                .name = std::string(prefix) + std::to_string(k),
                .index = index,
                .link = index + 1,
                .at = at,
                .fields = {"Script = \"LuaScripts\\WorldObjects\\Planes\\" + id + ".txt\"",
                           "Model = \"graphics\\planes\\" + id + "\\" + id + ".mgm\"", "Country = 101", "Skin = \"\"",
                           "AILevel = " + std::to_string(level), "CoopStart = 1", "StartInAir = 2", "PayloadId = 0",
                           "WMMask = 1", "Fuel = 1"}}) +
         block({.keyword = "MCU_TR_Entity",
                .name = "Plane entity",
                .index = index + 1,
                .at = at,
                .fields = {"MisObjID = " + std::to_string(index)}});
}

// A flight group: its planes with the given AI levels, then a waypoint and a timer.
std::string flight(std::string_view name, std::string_view prefix, std::string_view id,
                   const std::vector<int>& levels) {
  std::string children;
  for (std::size_t k = 1; k <= levels.size(); ++k) {
    children += plane_and_entity(prefix, static_cast<int>(k), std::string(id), levels[k - 1]);
  }
  // The two waypoints start with different speeds, 300 and 250, so a test can tell whether both
  // were rewritten. Their indices 900 and 901 stay clear of the plane numbers for the short
  // flights built here.
  children += block({.keyword = "MCU_Waypoint", .name = "wp_1", .index = 900, .fields = {"Area = 100", "Speed = 300"}});
  children += block(
      {.keyword = "MCU_Waypoint", .name = "land_waypoint", .index = 901, .fields = {"Area = 100", "Speed = 250"}});
  return testing::group(name, children, 99);
}

// The default levels here and in red() contain no 0, so an AILevel = 0 found after seating can
// only come from the seat.
std::string blue(const std::vector<int>& levels = {2, 2, 2, 2}, std::string_view id = "pe2s35") {
  return flight("Blue_flight_allied_2", "Blue ", id, levels);
}
std::string red(const std::vector<int>& levels = {2, 1, 2, 1}, std::string_view id = "yak1s69") {
  return flight("Red_flight_allied", "Red ", id, levels);
}

// An allied bombing side with the map's aircraft lists.
SideSettings allied_side() {
  SideSettings side;
  side.start.side = Side::allied;
  // The first list has two fighters, so a draw from it may give either. The other lists have one
  // entry, which makes the result of a draw certain whatever the seed.
  side.start.map_lists = {{"yak1s69", "la5s8"}, {"pe2s35"}, {"il2m42"}, {"ju523mg4e"}};
  // Bombing is the scenario unless a test sets another, which is why many tests below configure
  // only the bomber and fighter keys.
  side.drawn.scenario = Scenario::bombing;
  return side;
}

// A flight's aircraft as the side's choice of types makes it.
FlightAircraft flown(std::string id) {
  // The record has to be fetched before id is moved. Braced initialisers run left to right, so a
  // lookup inside the return would see a moved-from string.
  const PlaneRecord* record = &plane(id);
  return {std::move(id), record, std::nullopt};
}

// The Pe-2 with a Yak-1 escort.
SideAircraft pe2_with_yak_escort() {
  SideAircraft aircraft;
  aircraft.lead = flown("pe2s35");
  aircraft.escort = flown("yak1s69");
  return aircraft;
}

using testing::frame_of;

// Only the first text is filled; it is the one take_escort_flight searches and calls the joined
// templates in its error.
Templates templates_of(std::string joined) { return Templates(std::move(joined), "", "", ""); }

// The settings, services and the side a stage of the pass works on.
struct Harness {
  // The section header is added here, so tests pass bare key lines. An empty ini gives a section
  // without keys, which shows that a step does not need a setting, or that it stops when one is
  // missing.
  explicit Harness(std::string_view ini, GameType game_type = GameType::cooperative)
      : keys("[MISSION]\n" + std::string(ini)), frame(frame_of(game_type)) {}

  testing::MissionKeysDouble keys;
  // The fixed seed makes draws repeatable from run to run. Tests that need a spread of results
  // replace this source.
  RandomSource random{11};
  std::ostringstream console;
  MissionFrame frame;
  SideSettings side = allied_side();
  SideAircraft aircraft = pe2_with_yak_escort();
  FlightSizes sizes;
  FlightGroups flights;
};

PlayerAircraft choose_types(Harness& h) {
  const PlaneIndex index;
  // One stream fills both output arguments, so an exact comparison of h.console also catches extra
  // text written to either of them.
  return choose_aircraft_types({h.keys, h.random, h.console, h.console, index}, h.frame, h.side);
}

TEST(ChooseAircraftTypes, ConfiguredSideTakesTheSettingByScenario) {
  struct Case {
    Scenario scenario;
    const char* blue_id;
    const char* blue_name;
  };
  // Patrol takes its lead type from escort_type, not fighter_type: the lead is the La-5 while the
  // escort stays the Yak-1. The escort comes from fighter_type in all five scenarios. Both bombing
  // scenarios share bomber_type.
  for (const Case c : {Case{Scenario::patrol, "la5s8", "La-5 Series 8"},
                       Case{Scenario::bombing, "pe2s87", "Pe-2 Series 87"},
                       Case{Scenario::attack, "il2m43", "IL-2 AM-38F"},
                       Case{Scenario::dogfight_bombing, "pe2s87", "Pe-2 Series 87"},
                       Case{Scenario::transport, "a20b", "A-20B"}}) {
    Harness h(
        "escort_type_allied = La-5 Series 8\nbomber_type_allied = Pe-2 Series 87\n"
        "attacker_type_allied = IL-2 AM-38F\ntransport_type_allied = A-20B\nfighter_type_allied = Yak-1 Series 69\n");
    h.side.drawn.scenario = c.scenario;
    const PlayerAircraft chosen = choose_types(h);
    EXPECT_EQ(chosen.lead.id, c.blue_id) << c.blue_name;
    EXPECT_EQ(chosen.lead.name(), c.blue_name);
    // The configured name is kept next to the id. It is empty for a drawn type, as the next test
    // checks, so it tells a chosen type from a random one.
    EXPECT_EQ(chosen.lead.configured, c.blue_name);
    EXPECT_EQ(chosen.escort.id, "yak1s69");
    EXPECT_EQ(chosen.escort.configured, "Yak-1 Series 69");
    EXPECT_EQ(h.console.str(),
              "Blue Flight plane type: " + std::string(c.blue_name) + " , Red Flight plane type: Yak-1 Series 69\n");
  }
}

TEST(ChooseAircraftTypes, AnyDrawsFromTheMapListAndRandomSidesIgnoreSettings) {
  // The scenario is bombing, whose list holds only the Pe-2 Series 35, so Any has a single
  // possible outcome for the lead.
  Harness configured("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  const PlayerAircraft any = choose_types(configured);
  EXPECT_EQ(any.lead.id, "pe2s35");
  EXPECT_EQ(any.lead.name(), "Pe-2 Series 35");
  EXPECT_EQ(any.lead.configured, std::nullopt);

  // No type settings at all: a side drawn at random reads none.
  Harness drawn("");
  drawn.side.drawn.random_config = true;
  drawn.side.drawn.scenario = Scenario::attack;
  const PlayerAircraft chosen = choose_types(drawn);
  EXPECT_EQ(chosen.lead.id, "il2m42");
  EXPECT_TRUE(chosen.escort.id == "yak1s69" || chosen.escort.id == "la5s8");
  EXPECT_EQ(chosen.lead.configured, std::nullopt);
  EXPECT_EQ(chosen.escort.configured, std::nullopt);
}

TEST(ChooseAircraftTypes, UnknownNamesAndEmptyListsStop) {
  // Names are compared with their case: "pe-2 Series 35" is refused although "Pe-2 Series 35" is a
  // known name. The error has to give the key so that the user can find the setting.
  Harness wrong_case("bomber_type_allied = pe-2 Series 35\nfighter_type_allied = Any\n");
  EXPECT_NE(error_of([&] { choose_types(wrong_case); }).find("bomber_type_allied"), std::string::npos);

  Harness empty("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  empty.side.start.map_lists.bombers.clear();
  EXPECT_NE(error_of([&] { choose_types(empty); }).find("bombers"), std::string::npos);

  // The bomber list is still valid, so the lead is drawn without trouble and the failure comes
  // from the fighter list. The message joins the list name, the side and the map's section,
  // pointing to the entry to correct.
  Harness unknown("bomber_type_allied = Any\nfighter_type_allied = Any\n");
  unknown.frame.settings.mission_map = "Stalingrad";
  unknown.side.start.map_lists.fighters = {"nosuch"};
  EXPECT_NE(error_of([&] { choose_types(unknown); }).find("aircraft list \"fighters_allied\" in section [Stalingrad]"),
            std::string::npos);
}

TEST(TakeEscortFlight, SkillRaisesTemplateLevelsInOrderAndAMissingGroupStops) {
  struct Case {
    const char* skill;
    std::vector<int> levels;  // of the template's levels 2 and 1
  };
  // Rookie adds 0 to a level, regular 1 and veteran 2. The order of replacement matters for
  // regular: raising 2 to 3 and then 1 to 2 gives 3 and 2, but raising 1 to 2 first would turn
  // both planes into 3.
  for (const Case& c : {Case{"rookie", {2, 1}}, Case{"regular", {3, 2}}, Case{"veteran", {4, 3}}}) {
    Harness h("fighter_skill_allied = " + std::string(c.skill) + "\n");
    // The joined text also holds the Blue group in front. The result must equal the Red group
    // exactly, so nothing of its neighbour may come along.
    EXPECT_EQ(take_escort_flight(h.keys, h.random, templates_of(blue() + red({2, 1})), h.side), red(c.levels))
        << c.skill;
  }
  Harness bad("fighter_skill_allied = expert\n");
  EXPECT_NE(error_of([&] { (void)take_escort_flight(bad.keys, bad.random, templates_of(red()), bad.side); })
                .find("fighter_skill_allied"),
            std::string::npos);
  // The group name is built from the side. The skill key is valid here, so the stop comes from the
  // lookup alone: the templates hold only the allied group.
  Harness axis("fighter_skill_axis = rookie\n");
  axis.side.start.side = Side::axis;
  EXPECT_EQ(error_of([&] { (void)take_escort_flight(axis.keys, axis.random, templates_of(red()), axis.side); }),
            "group \"Red_flight_axis\" not found in the joined templates");
}

TEST(LeaveUnplayedSide, OnlyTheSideNotFlownLeavesTheStartAndItsSwitch) {
  // Three timers start with Random = 100. The allied switch has a Time line between its name and
  // Random while the axis switch has none, so the edit must find the field within the timer and
  // not count lines.
  const std::string logic =
      "Group\n{\n  MCU_Timer\n  {\n    Name = \"other\";\n    Random = 100;\n  }\n"
      "  MCU_Timer\n  {\n    Name = \"objective_switch_allied\";\n    Time = 1;\n    Random = 100;\n  }\n"
      "  MCU_Timer\n  {\n    Name = \"objective_switch_axis\";\n    Random = 100;\n  }\n}\n";
  struct Case {
    Side side;
    PlayedSides played;
    bool flown;
  };
  for (const Case c : {Case{Side::allied, PlayedSides::both, true}, Case{Side::allied, PlayedSides::allied_only, true},
                       Case{Side::allied, PlayedSides::axis_only, false}, Case{Side::axis, PlayedSides::both, true},
                       Case{Side::axis, PlayedSides::allied_only, false},
                       Case{Side::axis, PlayedSides::axis_only, true}}) {
    const std::string label = name_of(c.side) + " in " + std::to_string(static_cast<int>(c.played));
    SideSettings side = allied_side();
    side.start.side = c.side;
    const auto [flights, edited_logic] = leave_unplayed_side(c.played, side, {blue(), red()}, logic);
    if (c.flown) {
      EXPECT_EQ(flights.lead, blue()) << label;
      EXPECT_EQ(flights.escort, red()) << label;
      EXPECT_EQ(edited_logic, logic) << label;
      continue;
    }
    // Every plane leaves the start, nothing else changes.
    for (const auto& [edited, template_flight] : {std::pair{flights.lead, blue()}, std::pair{flights.escort, red()}}) {
      EXPECT_EQ(count_occurrences(edited, "CoopStart = 0"), 4u) << label;
      // Undoing the one expected edit must give back the template. This proves that no other field
      // changed, and it works because the builder writes CoopStart = 1 for every plane.
      EXPECT_EQ(replace_all(edited, "CoopStart = 0", "CoopStart = 1"), template_flight) << label;
    }
    // The searched text runs from the end of the timer's name to its Random field, so a zero in
    // the wrong timer would not match.
    const std::string_view switched = c.side == Side::allied ? "allied\";\n    Time = 1;\n    Random = 0;"
                                                               : "axis\";\n    Random = 0;";
    EXPECT_NE(edited_logic.find(switched), std::string::npos) << label;
    // Of the three timers two keep 100: the unrelated one and the switch of the other side.
    EXPECT_EQ(count_occurrences(edited_logic, "Random = 100;"), 2u) << label;
  }
}

TEST(ChooseFlightSizes, ConfiguredKeysByScenarioAndTheTableForRandomSides) {
  const std::string ini =
      "fighter_count_allied = 3\nescort_count_allied = 5\nai_bomber_count_allied = 1\nbomber_count_allied = 6\n";
  // The four counts differ, so the result shows which key was read. Patrol sizes the lead from
  // escort_count (5), dogfight bombing from ai_bomber_count (1) and the rest from bomber_count
  // (6). The escort flight takes fighter_count (3) throughout.
  for (const auto& [scenario, bombers] : std::vector<std::pair<Scenario, int>>{{Scenario::patrol, 5},
                                                                                {Scenario::dogfight_bombing, 1},
                                                                                {Scenario::bombing, 6},
                                                                                {Scenario::attack, 6},
                                                                                {Scenario::transport, 6}}) {
    Harness h(ini);
    h.side.drawn.scenario = scenario;
    const FlightSizes sizes = choose_flight_sizes(h.keys, h.random, h.side);
    EXPECT_EQ(sizes.lead, bombers) << scenario_number(scenario);
    EXPECT_EQ(sizes.escort, 3);
  }
  // A random side reads its fighter count (so a missing one stops) and then overrides it.
  Harness missing("");
  missing.side.drawn.random_config = true;
  EXPECT_NE(error_of([&] { (void)choose_flight_sizes(missing.keys, missing.random, missing.side); })
                .find("fighter_count_allied"),
            std::string::npos);
  for (int seed = 0; seed < 20; ++seed) {
    // No accepted pair contains 9, so a configured count that slipped through would fail. The
    // accepted pairs each add up to eight planes, with at least two in a flight.
    Harness h("fighter_count_allied = 9\n");
    // Each pass needs its own seed; with the harness default all twenty would repeat the same
    // draw.
    h.random = RandomSource(static_cast<std::uint64_t>(seed));
    h.side.drawn.random_config = true;
    const FlightSizes drawn = choose_flight_sizes(h.keys, h.random, h.side);
    const std::pair<int, int> sizes{drawn.lead, drawn.escort};
    EXPECT_TRUE(sizes == std::pair(2, 6) || sizes == std::pair(3, 5) || sizes == std::pair(4, 4) ||
                sizes == std::pair(5, 3) || sizes == std::pair(6, 2))
        << sizes.first << " " << sizes.second;
  }
}

// A single-player run with its player slot and both flights taken.
Harness single_player(std::string_view slot) {
  // The ini is empty because the seat is taken from the frame's player_slot, not from the keys.
  // The sizes are left for the test to set.
  Harness h("", GameType::single);
  h.frame.settings.player_slot = slot;
  h.flights = {blue(), red()};
  return h;
}

// The flights after the single player's seat.
FlightGroups seat(Harness& h, PlayedSides played) {
  return seat_single_player(h.console, h.frame, played, h.side, h.sizes, h.flights);
}

TEST(SeatSinglePlayer, SlotsAndFallBacks) {
  struct Case {
    const char* slot;
    int bombers;
    int fighters;
    const char* seat;
  };
  // The flight size decides the seat, not the number of planes in the text: "Blue last" with size
  // 3 gives Blue 3 although the template has four. "2nd" falls back to the leader when the flight
  // has one plane, and a Red slot with no fighters falls back to Blue 1.
  for (const Case c :
       {Case{"Blue leader", 4, 4, "Blue 1"}, Case{"Blue 2nd", 4, 4, "Blue 2"}, Case{"Blue last", 3, 4, "Blue 3"},
        Case{"Blue last", 1, 4, "Blue 1"}, Case{"Blue 2nd", 1, 4, "Blue 1"}, Case{"Red leader", 4, 4, "Red 1"},
        Case{"Red last", 4, 4, "Red 4"}, Case{"Red last", 4, 0, "Blue 1"}, Case{"Red 2nd", 4, 1, "Red 1"},
        Case{"Red 2nd", 4, 0, "Blue 1"}}) {
    Harness h = single_player(c.slot);
    h.sizes = {c.bombers, c.fighters};
    const FlightGroups flights = seat(h, PlayedSides::allied_only);
    EXPECT_EQ(h.console.str(), "Player plane:  " + std::string(c.seat) + "\n") << c.slot;
    const std::string& seated = c.seat[0] == 'B' ? flights.lead : flights.escort;
    // The quotes keep "Blue 1" from matching a longer number. The first AILevel after the name
    // must be at the same position as the first AILevel = 0, which ties the seat to that plane and
    // not just to its flight.
    const auto at = seated.find(std::string("\"") + c.seat + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(seated.find("AILevel = 0;"), seated.find("AILevel = ", at)) << c.slot;
    // Across both flights there is exactly one seat, and no plane keeps its cooperative start.
    const std::string both = flights.lead + flights.escort;
    EXPECT_EQ(count_occurrences(both, "AILevel = 0;"), 1u);
    EXPECT_EQ(count_occurrences(both, "CoopStart = 1"), 0u);
  }
}

TEST(SeatSinglePlayer, NoSeatWithoutThePlaneOrOffThePlayedSide) {
  // "Blue 6" does not exist in a flight of four: no seat, the line is still written.
  Harness h = single_player("Blue last");
  h.sizes.lead = 6;
  const FlightGroups unseated = seat(h, PlayedSides::allied_only);
  EXPECT_EQ(h.console.str(), "Player plane:  Blue 6\n");
  EXPECT_EQ(count_occurrences(unseated.lead, "AILevel = 0;"), 0u);
  // Clearing the starts does not depend on finding the seat: all four planes are cleared even
  // though none was seated.
  EXPECT_EQ(count_occurrences(unseated.lead, "CoopStart = 0"), 4u);

  // Both sides played, or the other side played: the start is cleared, no seat is chosen
  // and a bad slot is never read.
  struct Case {
    Side side;
    PlayedSides played;
  };
  for (const Case c : {Case{Side::allied, PlayedSides::both}, Case{Side::allied, PlayedSides::axis_only},
                       Case{Side::axis, PlayedSides::allied_only}}) {
    // This slot name would raise an error if it were read, as "Red trail" does below, so finishing
    // without one shows that the slot is skipped.
    Harness other = single_player("nobody");
    other.side.start.side = c.side;
    const FlightGroups flights = seat(other, c.played);
    EXPECT_EQ(other.console.str(), "") << name_of(c.side);
    EXPECT_EQ(count_occurrences(flights.escort, "CoopStart = 1"), 0u);
    EXPECT_EQ(count_occurrences(flights.escort + flights.lead, "AILevel = 0;"), 0u);
  }
  // The axis side when only the axis is played takes the seat.
  Harness axis = single_player("Red leader");
  axis.side.start.side = Side::axis;
  axis.sizes = {4, 4};
  (void)seat(axis, PlayedSides::axis_only);
  EXPECT_EQ(axis.console.str(), "Player plane:  Red 1\n");

  // On the played side a known flight with an unknown position is an error naming player_slot; it
  // does not fall back to the leader as a short flight does.
  Harness bad = single_player("Red trail");
  EXPECT_NE(error_of([&] { (void)seat(bad, PlayedSides::allied_only); }).find("player_slot"), std::string::npos);

  // In a cooperative game the step returns the flight unchanged, with CoopStart = 1 still in
  // place.
  Harness coop("");
  coop.flights.lead = blue();
  EXPECT_EQ(seat(coop, PlayedSides::allied_only).lead, blue());
}

TEST(WriteAircraftAndLoadout, IdsSkinsAndWeapons) {
  struct Case {
    Scenario scenario;
    Payload loadout;
    const char* lead_id;
    const char* blue_skin;
    const char* skin;
    const char* payload;
    const char* mask;
  };
  // The loadout matters as well as the type: the same Pe-2 gets payload 8 for attack and 5 for
  // bombing. The Yak-1 on patrol keeps the template's payload and mask although a bombing loadout
  // is passed in. A skin given by file name gets the type's folder in front.
  for (const Case c : {
           // Attack loadout of the Pe-2 with no skin for 102 (the field stays empty, as a
           // folder alone is no skin), bombing loadout, a named skin file.
           Case{Scenario::attack, Payload::attack, "pe2s35", "default", "", "PayloadId = 8;", "WMMask = 10001;"},
           Case{Scenario::bombing, Payload::bombing, "pe2s35", "mine.dds", "pe2s35\\mine.dds", "PayloadId = 5;", "WMMask = 101;"},
           // The A-20B has a skin for country 102.
           Case{Scenario::dogfight_bombing, Payload::bombing, "a20b", "default", "a20b\\a20b_blank_03.dds", "PayloadId = 2;",
                "WMMask = 1;"},
           // The transport Ju 52 gets its mod mask and keeps the template's payload.
           Case{Scenario::transport, Payload::bombing, "ju523mg4e", "default", "", "PayloadId = 0;", "WMMask = 11;"},
           Case{Scenario::transport, Payload::bombing, "he111h6", "default", "", "PayloadId = 13;", "WMMask = 1;"},
           Case{Scenario::patrol, Payload::bombing, "yak1s69", "default", "", "PayloadId = 0;", "WMMask = 1;"},
       }) {
    Harness h("blue_skin_allied = " + std::string(c.blue_skin) + "\nred_skin_allied = default\n");
    h.side.drawn.scenario = c.scenario;
    h.aircraft.lead = flown(c.lead_id);
    h.aircraft.escort = flown("p40e1");
    const FlightOutfit outfit{Country::great_britain, c.loadout, h.aircraft};
    // The template ids differ from the ids to be written, except in the Yak-1 case. Blue has two
    // planes and Red one, hence the counts of 2 and 1 below.
    const FlightGroups flights = write_aircraft_and_loadout(h.keys, h.frame, h.side, outfit,
                                                            {blue({2, 2}, "yak1s69"), red({2}, "bf109f4")});
    const std::string& written = flights.lead;
    // The patrol case writes the id the template already has, so its absence can't be checked
    // there.
    if (std::string_view(c.lead_id) != "yak1s69") {
      EXPECT_EQ(written.find("yak1s69"), std::string::npos);
    }
    EXPECT_EQ(count_occurrences(written, "\\Planes\\" + std::string(c.lead_id) + ".txt"), 2u);
    EXPECT_EQ(count_occurrences(written, "graphics\\planes\\" + std::string(c.lead_id) + "\\"), 2u);
    EXPECT_EQ(count_occurrences(written, "Skin = \"" + std::string(c.skin) + "\";"), 2u) << c.lead_id;
    EXPECT_EQ(count_occurrences(written, c.payload), 2u) << c.lead_id;
    // The semicolon is part of the expected text. Without it "WMMask = 1" would also match 11, 101
    // and 10001.
    EXPECT_EQ(count_occurrences(written, c.mask), 2u) << c.lead_id;
    // Red Flight: its own id, the country skin of the P-40 for 102, weapons untouched.
    const std::string& escort = flights.escort;
    EXPECT_EQ(escort.find("bf109f4"), std::string::npos);
    EXPECT_EQ(count_occurrences(escort, "WorldObjects\\Planes\\p40e1.txt"), 1u);
    EXPECT_EQ(count_occurrences(escort, "Skin = \"p40e1\\p40e1_blank_08.dds\";"), 1u);
    EXPECT_EQ(count_occurrences(escort, "PayloadId = 0;"), 1u);
    EXPECT_EQ(count_occurrences(escort, "WMMask = 1;"), 1u);
  }
}

TEST(WriteAircraftAndLoadout, DogfightBomberTakesTheAiBomberIdAndLoadout) {
  Harness h("blue_skin_allied = default\nred_skin_allied = default\n", GameType::dogfight);
  h.side.drawn.scenario = Scenario::dogfight_bombing;
  // The lead type stays the Pe-2, so an A-20B in the result can only come from ai_bomber. In the
  // cooperative game above, the same scenario used the lead type.
  h.aircraft.ai_bomber = flown("a20b");
  const FlightOutfit outfit{Country::united_states, Payload::bombing, h.aircraft};
  const FlightGroups flights =
      write_aircraft_and_loadout(h.keys, h.frame, h.side, outfit, {blue({2}, "pe2s35"), red({2})});
  const std::string& written = flights.lead;
  EXPECT_NE(written.find("WorldObjects\\Planes\\a20b.txt"), std::string::npos);
  // The skin is the AI bomber's own, never the lead type's folder.
  EXPECT_NE(written.find("Skin = \"a20b\\a20b_skin_13.dds\";"), std::string::npos);
  EXPECT_EQ(written.find("pe2s35"), std::string::npos);
  EXPECT_NE(written.find("PayloadId = 2;"), std::string::npos);
}

TEST(SetCruiseSpeedAndTrim, SpeedEverywhereAndPlanesAboveTheCountGoWithTheirEntities) {
  // Blue has five planes for a size of 2, so planes 3 to 5 and their entities must go. Red has
  // exactly its four.
  const FlightGroups flights = set_cruise_speed_and_trim(pe2_with_yak_escort(), FlightSizes{2, 4},
                                                        {blue({2, 2, 2, 2, 2}), red({2, 1, 2, 1})});
  // The Pe-2 cruises at 400.
  EXPECT_EQ(flights.lead,
            replace_all(replace_all(blue({2, 2}), "Speed = 300", "Speed = 400"), "Speed = 250", "Speed = 400"));
  // The escort comes back identical, waypoint speeds of 300 and 250 included: the cruise speed is
  // written into the lead flight only.
  EXPECT_EQ(flights.escort, red({2, 1, 2, 1}));
}

TEST(TrimFlight, CountsBelowOneAndAboveThePlanes) {
  // A count above the number of planes changes nothing. A count of 1 keeps the first plane, so
  // trimming takes planes from the end.
  EXPECT_EQ(trim_flight(red({2, 1, 2}), "Red ", 9), red({2, 1, 2}));
  EXPECT_EQ(trim_flight(red({2, 1, 2}), "Red ", 1), red({2}));
  const std::string none = trim_flight(red({2, 1, 2}), "Red ", 0);
  // The trailing space matters: plane names such as "Red 1" match, but the group name
  // "Red_flight_allied" does not, and the group itself remains.
  EXPECT_EQ(count_occurrences(none, "Red "), 0u);
  EXPECT_EQ(count_occurrences(none, "MCU_TR_Entity"), 0u);
  EXPECT_NE(none.find("land_waypoint"), std::string::npos);
}

TEST(SetFuel, TypeFractionWithTwoDecimalsLessForAnAirStart) {
  // Each flight uses the fraction of its own type. The air start values are four fifths of the
  // ramp values: 0.75 becomes 0.60 for the Pe-2 and 1.00 becomes 0.80 for the Yak-1. Trailing
  // zeros are kept.
  for (const auto& [start, blue_fuel, red_fuel] : std::vector<std::tuple<StartType, std::string, std::string>>{
           {StartType::air, "0.60", "0.80"}, {StartType::ramp, "0.75", "1.00"}}) {
    SideSettings side = allied_side();
    side.start.plane_start = start;
    const FlightGroups flights = set_fuel(side, pe2_with_yak_escort(), {blue({2, 2}), red({2})});
    EXPECT_EQ(flights.lead, replace_all(blue({2, 2}), "Fuel = 1;", "Fuel = " + blue_fuel + ";"));
    EXPECT_EQ(flights.escort, replace_all(red({2}), "Fuel = 1;", "Fuel = " + red_fuel + ";"));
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
  // The dogfight escort is dropped even with a count of 4, while the other game types drop a
  // flight only at 0.
  for (const Case c : {Case{GameType::cooperative, 0, 2, false, true}, Case{GameType::cooperative, 2, 0, true, false},
                       Case{GameType::single, 1, 1, true, true}, Case{GameType::dogfight, 2, 4, true, false}}) {
    const FlightGroups flights =
        drop_empty_flights(frame_of(c.game_type), FlightSizes{c.bombers, c.fighters}, {blue(), red()});
    // A dropped flight is an empty string, unlike one trimmed to 0 planes, which still has its
    // group and waypoints.
    EXPECT_EQ(flights.lead.empty(), !c.blue_kept) << name_of(c.game_type);
    EXPECT_EQ(flights.escort.empty(), !c.red_kept) << name_of(c.game_type);
  }
}

}  // namespace
}  // namespace missiongen
