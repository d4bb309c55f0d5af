/*
 * Runs run_side_pass over a hand-built allied side and checks both what it returns and what it
 * leaves behind. World writes the template text and mission pieces that already hold earlier
 * content; Pass joins them with keys, settings, a seeded random source and a captured console. A
 * test builds a Pass, may change its templates, then calls run, which lets the pass append to the
 * pieces. The returned SidePlan is compared with the positions and names World wrote, and the
 * pieces and console text are searched for what the pass added.
 */
#include "compose/side_pass.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <sstream>

#include "base/numbers.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

// Planes "<prefix>1" and "<prefix>2" of `id`, as a flight group holds them.
std::string planes(testing::TemplateWriter& w, std::string_view prefix, std::string_view id, const Position& at) {
  // StartInAir is 2 here, a value the tests do not count: a runway start must turn it into 1 and
  // an air start into 0, so an untouched plane cannot pass for a started one. The id goes into the
  // script path, where the tests look for the aircraft finally flown.
  std::string text;
  for (int k = 1; k <= 2; ++k) {
    text += w.block({.keyword = "Plane",
                     .name = std::string(prefix) + std::to_string(k),
                     .at = at,
                     .fields = {"Script = \"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\"",
                                "Skin = \"\"", "AILevel = 2", "CoopStart = 1", "StartInAir = 2", "NoTaxiTakeoff = 0",
                                "PayloadId = 0", "WMMask = 1", "Fuel = 1", "Speed = 300"}});
  }
  return text;
}

// Shared by the strike command of the flight's route and the three numbered ones of the AI
// bombers.
const std::vector<std::string> strike_fields{"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0",
                                             "AttackArea = 500"};
// A configured "bridge" leaves three to draw from, as a dogfight side needs.
const std::vector<std::string> target_types{"bridge", "armor", "train", "HQ"};

// An allied side's whole template: three target types, the flights and the flight plan,
// the home airfields and the dogfight spawns and bombers, the defence pool and the logic.
struct World {
  // Text is collected in joined, helpers, transports and pool first and handed over near the end,
  // so a new template group must be added before templates and the defence pool are set.
  World() {
    std::string helpers;
    for (std::size_t i = 0; i < target_types.size(); ++i) {
      const std::string& type = target_types[i];
      // Each type gets its own x, in the order of target_types: bridge 10000, armor 20000, train
      // 30000, HQ 40000. An x of 10000 in a result therefore means the bridge.
      const Position site(10000.0 * static_cast<double>(i + 1), 50, 40000);
      joined += group("Objectives_" + type,
                      group("objective_" + type + "_allied_1",
                            w.point("primary_objective") +
                                w.block({.keyword = "MCU_Icon", .name = "Target icon", .fields = {"Enabled = 0"}})));
      // The same group name stands in both texts: the joined one holds the objective itself, the
      // helpers one its location and gun sites.
      helpers += group("objective_" + type + "_allied_1",
                       w.point("primary_target", site) + w.point("AAA_1", site + Position(100, 0, 0)));
      pool += group("objective" + std::to_string(i + 1) + "_allied_1", w.block({.keyword = "Vehicle", .name = "gun"}));
    }
    std::string icons;
    // Seven icons, because an air start uses one more than the six of the route. Icon i names
    // labels 10 + 2i and 11 + 2i, so the last, i = 6, names 22 and 23.
    for (int i = 0; i < 7; ++i) {
      icons += w.block({.keyword = "MCU_Icon",
                        .index = 200 + i,
                        .fields = {"LCName = " + std::to_string(10 + 2 * i), "LCDesc = " + std::to_string(11 + 2 * i),
                                   "Coalitions = [1]"}});
    }
    joined += group("Flight_Plan_allied", icons);

    std::string route;
    // All six waypoints start at the same place with x 1000, so a wp_3 found at x 10000 must have
    // been moved by the pass. The strike command comes straight after wp_3, the strike point.
    for (int i = 0; i < 6; ++i) {
      route += w.point("wp_" + std::to_string(i), Position(1000, 100, 2000), {"Speed = 300"});
      if (i == 3) route += w.block({.keyword = "MCU_CMD_AttackArea", .name = "strike", .fields = strike_fields});
    }
    const std::string flight_logic =
        w.point("land_waypoint") +
        w.block({.keyword = "MCU_Timer", .name = "take_off_timer", .fields = {"Time = 30"}}) +
        w.block({.keyword = "MCU_Timer", .name = "attack_timer", .fields = {"Time = 0"}}) +
        w.block({.keyword = "MCU_CheckZone", .name = "check_bomber_present", .fields = {"Zone = 100"}}) +
        w.block({.keyword = "MCU_CheckZone", .name = "FlightDetected", .fields = {"Zone = 5000"}}) +
        w.block({.keyword = "MCU_Timer", .name = "Airspawn", .fields = {"Random = 0"}});
    // The template flies yak1s69 in the lead flight too, while the keys ask for a Pe-2; finding
    // pe2s35 there later proves that the aircraft was exchanged.
    joined += group("Blue_flight_allied_2", planes(w, "Blue ", "yak1s69", Position()) + route + flight_logic);
    joined +=
        group("Red_flight_allied", planes(w, "Red ", "yak1s69", Position()) + w.point("land_waypoint") +
                                       w.block({.keyword = "MCU_Timer", .name = "Airspawn", .fields = {"Random = 0"}}));

    // Far behind: the home airfield "03", and in a dogfight the rear spawn at "03" and
    // the forward one at "02".
    for (const std::string suffix : {"02", "03"}) {
      helpers +=
          group("helpers_airfield_allied_" + suffix,
                w.point("wp_0", Position(-1000, 40, -2000)) +
                    w.point("flight_takeoff", Position(-1000, 40, -2500, 0, 90, 0)) +
                    w.point("blue_flight", Position(-900, 40, -2600)) +
                    w.point("red_flight", Position(-800, 40, -2600)) + w.point("AAA_1", Position(-1100, 40, -2000)));
    }
    // The two names tell the airfield defences apart: the cooperative test looks for
    // airfield_allied_1, the dogfight test for airfield2_allied_1.
    pool += group("airfield_allied_1", w.block({.keyword = "Vehicle", .name = "gun"})) +
            group("airfield2_allied_1", w.block({.keyword = "Vehicle", .name = "gun"}));
    const std::string planes_list = "Planes\n{\n}\n";
    joined +=
        group("Blue_spawn_allied", w.block({.keyword = "Airfield", .name = "Rear Airfield", .inner = planes_list}));
    joined +=
        group("Red_spawn_allied", w.block({.keyword = "Airfield", .name = "Forward Airfield", .inner = planes_list}));
    std::string bomber_route = w.point("wp_0", Position(0, 2000, 0)) + w.point("wp_1", Position(0, 2000, 0));
    // The legs between the shared wp_0, wp_1 and wp_5 exist three times, with the number at the
    // end of each name: wp_2_1, wp_3_1, strike_1, wp_4_1 and so on. Three matches the number of
    // objectives the dogfight test expects.
    for (int n = 1; n <= 3; ++n) {
      const std::string number = std::to_string(n);
      bomber_route += w.point("wp_2_" + number) + w.point("wp_3_" + number) +
                      w.block({.keyword = "MCU_CMD_AttackArea", .name = "strike_" + number, .fields = strike_fields}) +
                      w.point("wp_4_" + number);
    }
    bomber_route += w.point("wp_5", Position(0, 2000, 0));
    joined += group("Bombers_AI_allied_1",
                    planes(w, "Blue ", "pe2s35", Position()) + bomber_route +
                        w.block({.keyword = "MCU_CheckZone", .name = "FlightDetected", .fields = {"Zone = 5000"}}));
    helpers += group("helpers_AI", w.point("bombers_allied_1", Position(5000, 0, 5000, 0, 45, 0)));

    std::string transports;
    // A side needs three transport groups, so with just three here all of them must be placed,
    // whatever the random source draws.
    for (int n = 1; n <= 3; ++n) {
      transports += group("transport_allied_" + std::to_string(n), w.block({.keyword = "Vehicle", .name = "truck"}));
    }
    // The arguments are the joined, helpers, static and transports texts in that order; the static
    // text is not needed here and stays empty.
    templates = Templates(joined, group("Helpers_A", helpers), "", group("Transports_A", transports));
    pieces.defence_pool = group("AAA_allied", pool);
    pieces.placed_defences = "earlier\n";  // what the other side and the ground defences placed
    pieces.mission_icons = "earlier\n";
    pieces.labels = "0:<name>\n1:Objective_allied\n";
    // Labels 10 to 23 are the fourteen that the seven flight plan icons name, two for each icon.
    for (int number = 10; number < 24; ++number) pieces.labels += std::to_string(number) + ":template\n";
    pieces.mission_logic = group(
        "Logic", w.block({.keyword = "MCU_Counter", .name = "objective_total_allied", .fields = {"Counter = 2"}}) +
                     w.block({.keyword = "MCU_Icon", .name = "Marker", .fields = {"Enabled = 0", "LCName = 1"}}));
  }

  // Kept as a member so that a test can write further points for the same world after it is built.
  testing::TemplateWriter w{100};
  // The joined text stays available after construction because the second side's test builds its
  // templates anew from it.
  std::string joined, pool;
  Templates templates;
  MissionPieces pieces;
};

// Aircraft stand here under their display names, while the map lists in Pass and the expected
// results use ids: "Pe-2 Series 35" is pe2s35 and "Yak-1 Series 69" is yak1s69.
constexpr std::string_view allied_keys =
    "[MISSION]\ncountry_allied = Russia\nmission_target_allied = bridge\nbomber_type_allied = Pe-2 Series 35\n"
    "fighter_type_allied = Yak-1 Series 69\nai_bomber_type_allied = Pe-2 Series 35\n"
    "start_location_allied = far behind\nfighter_skill_allied = regular\nfighter_count_allied = 2\n"
    "ai_bomber_count_allied = 2\nbomber_count_allied = 2\nblue_skin_allied = default\nred_skin_allied = default\n";

// One allied Bombing pass (a dogfight bombing in the dogfight type) over World.
struct Pass {
  // The scenario is fixed from the game type instead of being drawn, so a test knows which kind of
  // mission it gets. The map lists hold one fighter and one bomber.
  Pass(GameType game_type, StartType start, std::string_view mission_keys = allied_keys) : keys(mission_keys) {
    frame.settings.game_type = game_type;
    frame.settings.mission_map = "Stalingrad";
    frame.theatre_name = "WW2_EAST";
    frame.theatre = Theatre::ww2_east;
    options.time_of_day = "12:00";
    settings.start.side = Side::allied;
    settings.start.plane_start = start;
    settings.start.plane_altitude = read_altitude("medium");
    settings.start.map_lists.fighters = {"yak1s69"};
    settings.start.map_lists.bombers = {"pe2s35"};
    settings.drawn.scenario = game_type == GameType::dogfight ? Scenario::dogfight_bombing : Scenario::bombing;
  }

  // The services and inputs are put together on each call, so changes a test makes to the world
  // before it are seen. A run appends to world.pieces and draws on random, so use a fresh Pass for
  // each run. Both output streams are the same console, which lets one search cover them.
  SidePlan run(const std::optional<Position>& other_main_location = std::nullopt) {
    const StageServices services{keys, random, console, console, plane_index};
    const SidePassInputs inputs{frame, world.templates, options, PlayedSides::both};
    return run_side_pass(services, inputs, targets, settings, other_main_location, world.pieces);
  }

  World world;
  testing::MissionKeysDouble keys;
  RandomSource random{3};
  std::ostringstream console;
  PlaneIndex plane_index;
  MissionFrame frame;
  OptionsResult options{};
  SideSettings settings;
  // Follows the order of target_types, the same list World wrote its objective groups from.
  std::vector<TargetType> targets = target_types_named(target_types);
};

// Runs the same cooperative mission for the three start types with a new Pass each time, and adds
// the name of the start type to each failure message.
TEST(RunSidePass, AGroundStartReturnsTheSidesValuesAndItsFlightsOnTheAirfield) {
  for (const StartType start : {StartType::runway, StartType::ramp, StartType::air}) {
    Pass pass(GameType::cooperative, start);
    const SidePlan plan = pass.run();
    const std::string what(start_type_names[static_cast<std::size_t>(start)]);

    EXPECT_EQ(plan.country, Country::russia) << what;
    // A cooperative side gets two objectives, where the dogfight test expects three; the
    // configured bridge comes first.
    EXPECT_EQ(plan.objectives.types.size(), 2u) << what;
    EXPECT_EQ(plan.objectives.types.front(), "bridge") << what;
    EXPECT_EQ(plan.main_location(), Position(10000, 50, 40000)) << what;
    EXPECT_EQ(plan.attack.payload, Payload::bombing) << what;
    EXPECT_EQ(plan.aircraft.lead.id, "pe2s35") << what;
    EXPECT_EQ(plan.aircraft.escort.id, "yak1s69") << what;
    EXPECT_FALSE(plan.aircraft.ai_bomber) << what;
    EXPECT_EQ(plan.airfield_suffix, "03") << what;
    EXPECT_EQ(plan.started.sizes.lead, 2) << what;
    EXPECT_EQ(plan.started.sizes.escort, 2) << what;
    EXPECT_TRUE(plan.started.spawns.rear.empty()) << what;

    // The route ends over the strike point, written into the lead flight with its aircraft.
    const FlightGroups& flights = plan.started.flights;
    EXPECT_EQ(plan.started.route.wp[3].x, 10000) << what;
    EXPECT_EQ(get_coords(flights.lead, "wp_3").x, 10000) << what;
    EXPECT_EQ(count_occurrences(flights.lead, "Planes\\pe2s35.txt"), 2u) << what;
    EXPECT_EQ(count_occurrences(flights.escort, "Planes\\yak1s69.txt"), 2u) << what;
    const std::string both = flights.lead + flights.escort;
    // Four is two lead planes plus two escort planes. An air start must write 0 for all four, a
    // runway start 1 for all four, and a ramp start neither value.
    const std::size_t in_air = start == StartType::air ? 4 : 0;
    EXPECT_EQ(count_occurrences(both, "StartInAir = 0;"), in_air) << what;
    EXPECT_EQ(count_occurrences(both, "StartInAir = 1;"), start == StartType::runway ? 4u : 0u) << what;

    // The detection trigger stands on the route: over the strike point for an air start,
    // else at its approach point or over the strike point.
    const Position detected = get_coords(flights.lead, "FlightDetected");
    const auto& wp = plan.started.route.wp;
    if (start == StartType::air) {
      EXPECT_NEAR(detected.x, wp[3].x, 1e-3) << what;
    } else {
      EXPECT_TRUE(std::abs(detected.x - wp[2].x) < 1e-3 || std::abs(detected.x - wp[3].x) < 1e-3) << what;
    }
    // The search begins at the FlightDetected name because the template has an earlier check zone,
    // check_bomber_present, whose Zone would otherwise be found first.
    const long long radius = parse_int(find_substr(flights.lead, "Zone = ", ";", flights.lead.find("FlightDetected")),
                                       "radius");
    // The radius is a whole number between 5% and 50% of the target distance, and the 1 taken off
    // leaves room for rounding. For a distance of 40010 the limits are 1999 and 20005.
    EXPECT_GE(radius, static_cast<long long>(0.05 * plan.started.route.target_distance) - 1) << what;
    EXPECT_LE(radius, static_cast<long long>(0.5 * plan.started.route.target_distance)) << what;

    // Six route icons, and an air start's icon after them; all of them written.
    EXPECT_EQ(plan.started.icons.size(), start == StartType::air ? 7u : 6u) << what;
    // The text placed earlier holds no icon, so this count is the pass's own and must equal the
    // number of icons returned.
    EXPECT_EQ(count_occurrences(pass.world.pieces.mission_icons, "MCU_Icon"), plan.started.icons.size()) << what;
    EXPECT_EQ(pass.world.pieces.labels.find("Air Start") != std::string::npos, start == StartType::air) << what;
    EXPECT_EQ(count_occurrences(pass.world.pieces.mission_transports, "transport_allied_"), 3u) << what;
    EXPECT_TRUE(find_group(pass.world.pieces.placed_defences, "airfield_allied_1")) << what;
    EXPECT_TRUE(find_group(pass.world.pieces.placed_defences, "objective1_allied_1")) << what;
    // The pass appends after what was placed before: the objectives' sites, then the airfield's.
    const std::string& defences = pass.world.pieces.placed_defences;
    EXPECT_TRUE(defences.starts_with("earlier\n")) << what;
    // This comparison would also hold if the airfield's group were absent, since find then gives
    // the largest value; the find_group check above rules that out.
    EXPECT_LT(defences.find("objective1_allied_1"), defences.find("airfield_allied_1")) << what;
    EXPECT_TRUE(pass.world.pieces.mission_icons.starts_with("earlier\n")) << what;
    EXPECT_NE(pass.console.str().find("Country: 101 (Russia)\nScenario allied : 2\n"), std::string::npos) << what;
    EXPECT_NE(pass.console.str().find("Airfield for allied: 03\n"), std::string::npos) << what;
  }
}

// With no lead planes the lead flight's text must be empty, yet the route still has to reach the
// bridge and its six icons must still be written.
TEST(RunSidePass, AGroundStartWithoutLeadPlanesLinesUpTheEscortAlone) {
  Pass pass(GameType::cooperative, StartType::runway,
            replace_all(allied_keys, "bomber_count_allied = 2", "bomber_count_allied = 0"));
  const SidePlan plan = pass.run();
  EXPECT_EQ(plan.started.sizes.lead, 0);
  EXPECT_TRUE(plan.started.flights.lead.empty());
  EXPECT_EQ(count_occurrences(plan.started.flights.escort, "StartInAir = 1;"), 2u);
  // The console calls the escort Red and the lead Blue, so the lead's 0 shows up as the Blue
  // count.
  EXPECT_NE(pass.console.str().find("The number of Red planes = 2\nThe number of Blue planes = 0\n"),
            std::string::npos);
  // The route and its flight plan stay with the side.
  EXPECT_EQ(plan.started.route.wp[3].x, 10000);
  EXPECT_EQ(count_occurrences(pass.world.pieces.mission_icons, "MCU_Icon"), 6u);
}

TEST(RunSidePass, ADogfightStartReturnsTheSpawnsAndTheAiBomberAsTheLeadFlight) {
  Pass pass(GameType::dogfight, StartType::runway);
  const SidePlan plan = pass.run();
  EXPECT_EQ(plan.objectives.types.size(), 3u);
  // An assertion that ends the test, because the next line dereferences the optional.
  ASSERT_TRUE(plan.aircraft.ai_bomber);
  EXPECT_EQ(plan.aircraft.ai_bomber->id, "pe2s35");
  const Spawns& spawns = plan.started.spawns;
  EXPECT_NE(spawns.rear.find("Rear Airfield"), std::string::npos);
  EXPECT_NE(spawns.forward.find("Forward Airfield"), std::string::npos);
  EXPECT_TRUE(spawns.forward_respawn.empty());
  // The bomber group flies the lead flight over the last objective; the escort stays home.
  const FlightGroups& flights = plan.started.flights;
  EXPECT_NE(flights.lead.find("Name = \"Bombers_AI_allied_1\""), std::string::npos);
  EXPECT_TRUE(flights.escort.empty());
  // The expected x is read from the last placed objective, since the types beside the bridge are
  // drawn at random and no fixed number would do.
  EXPECT_EQ(plan.started.route.wp[3].x, get_coords(plan.objectives.groups.back(), "primary_objective").x);
  EXPECT_TRUE(plan.started.icons.empty());
  // The bomber's detection trigger stands at its last approach point or strike point.
  const Position detected = get_coords(flights.lead, "FlightDetected");
  const auto& wp = plan.started.route.wp;
  EXPECT_TRUE(std::abs(detected.x - wp[2].x) < 1e-3 || std::abs(detected.x - wp[3].x) < 1e-3);
  EXPECT_TRUE(find_group(pass.world.pieces.placed_defences, "airfield2_allied_1"));
  EXPECT_NE(pass.console.str().find("AI bomber plane type: Pe-2 Series 35\n"), std::string::npos);
}

TEST(RunSidePass, TheSecondSideAimsItsMainObjectiveAtTheFirstOnesMainLocation) {
  // Three bridge locations; the one nearest the other side's main location is taken.
  Pass pass(GameType::cooperative, StartType::ramp);
  // This location lies about 1400 from the main location passed to run, (89000, 0, 89000), while
  // World's own bridge at (10000, 50, 40000) lies about 93000 away.
  const std::string far =
      group("objective_bridge_allied_2", pass.world.w.point("primary_target", Position(90000, 0, 90000)) +
                                             pass.world.w.point("AAA_1", Position(90100, 0, 90000)));
  // Must match the opening that group writes for Helpers_A exactly, since the new location is
  // inserted right behind it. Were that layout to change, nothing would be replaced and the
  // expected location would be missing.
  const std::string head = "Group\n{\n  Name = \"Helpers_A\";\n  Index = 1;\n  Desc = \"\";\n";
  // The new Templates is complete before it is assigned, so its helpers and transports can be read
  // from the old one.
  pass.world.templates =
      Templates(pass.world.joined, replace_all(pass.world.templates.helpers(), head, head + testing::indented(far)), "",
                std::string(pass.world.templates.transports()));
  EXPECT_EQ(pass.run(Position(89000, 0, 89000)).objectives.main_target, Position(90000, 0, 90000));
}

}  // namespace
}  // namespace missiongen
