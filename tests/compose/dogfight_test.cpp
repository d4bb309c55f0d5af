/*
 * Checks the dogfight stages: choosing the AI bomber, rebuilding aircraft lists, placing spawns
 * with their airfield defences, moving the bomber group to its start and laying its route.
 * DogfightFixture builds small template texts whose coordinates follow from the airfield number,
 * so a position alone tells which airfield was used. A test first changes the fixture's fields and
 * then runs a stage; spawns() has to come before the route is laid, because the route reads the
 * rear spawn it leaves in made. Stages hand groups on as text, which the tests read back with the
 * block and coordinate helpers.
 */
#include "compose/dogfight.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "base/generation_error.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::TemplateWriter;

// Gives the field without a closing semicolon: TEMPLATE_PLANES adds its own, and the entries of
// .fields are written without one.
std::string script_path(std::string_view id) {
  return "Script = \"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\"";
}

// An airfield's aircraft list with one template entry.
const std::string TEMPLATE_PLANES =
    "Planes\n{\n  Plane\n  {\n    SetIndex = 0;\n    StartInAir = 2;\n    " + script_path("yak1s69") + ";\n  }\n}\n";

// The group and the airfield object inside it have different names: a group is looked up by the
// first, its pose by the second. ReturnPlanes stands behind the list to show that text after the
// list survives its rebuilding.
std::string spawn_group(TemplateWriter& w, std::string_view name, std::string_view airfield) {
  return w.group(name, w.block({.keyword = "Airfield",
                                .name = std::string(airfield),
                                .fields = {"Country = 101"},
                                .inner = TEMPLATE_PLANES + "ReturnPlanes = 0;\n"}));
}

// Airfield 3 gives (30000, 50, 3000) with heading 30, so both place and heading identify the
// airfield.
Position blue_flight_point(int airfield) { return Position(airfield * 10000.0, 50, airfield * 1000.0, 0, airfield * 10.0, 0); }
// Airfield 2, site 1 gives (20300, 55, 1800). The offset by site keeps the two points of an
// airfield apart from each other and from its flight point.
Position aaa_point(int airfield, int i) { return Position(airfield * 10000.0 + i * 300, 55, airfield * 1000.0 - i * 200); }

// The height of 87.5 is there to be ignored, since the bombers start at 1000 m; the heading of 90
// is the turn the whole group must make.
const Position AI_START(50000, 87.5, 60000, 0, 90, 0);
const Position WP_0_AT(100, 2500, 200);

// Waypoints 2 to 4 exist once per objective, numbered 1 to 3, while wp_0, wp_1 and wp_5 are shared
// by the whole route.
std::string bomber_group(TemplateWriter& w, std::string_view name) {
  std::string children = w.point("wp_0", WP_0_AT) + w.point("wp_1", Position(1100, 2500, 200));
  for (int n = 1; n <= 3; ++n) {
    const std::string number = std::to_string(n);
    children += w.point("wp_2_" + number, Position(2000, 2500, 200 * n)) +
                w.point("wp_3_" + number, Position(3000, 2500, 200 * n));
    // The strike command has to follow the wp_3 point of its own number, because its fields are
    // looked up from that point's name onwards. The two ground switches start at 0 and the area at
    // 500, the values the route stage finds before it sets them for the target type.
    children += w.block({.keyword = "MCU_CMD_AttackArea",
                         .name = "strike_" + number,
                         .at = Position(3000, 2500, 200 * n),
                         .fields = {"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0", "AttackArea = 500"}});
    children += w.point("wp_4_" + number, Position(4000, 2500, 200 * n));
  }
  children += w.point("wp_5", Position(5000, 2500, 200));
  children += w.block({.keyword = "MCU_CheckZone", .name = "FlightDetected", .fields = {"Zone = 5000"}});
  for (int i = 1; i <= 4; ++i) {
    // The four planes are written with StartInAir = 2, so the route test can see that laying the
    // route turns them to 0.
    children += w.block({.keyword = "Plane",
                         .name = "Blue " + std::to_string(i),
                         .at = Position(100 + 20 * i, 2500, 180),
                         .fields = {script_path("pe2s35"), "StartInAir = 2", "PayloadId = 0", "Fuel = 1"}});
  }
  return w.group(name, children);
}

// The gun stands at (-500, 0, -500), far from every aaa_point, so a site that was not moved would
// show up.
std::string site(TemplateWriter& w, std::string_view name) {
  return w.group(
      name, w.block({.keyword = "Vehicle", .name = "gun", .at = Position(-500, 0, -500), .fields = {"Country = 101"}}));
}

// Holds the inputs of the stages together with their results. The defaults describe an allied side
// with a runway start and forward respawn; the tests change single fields before calling spawns()
// or choose_bomber(), which read the fields as they are at that moment.
struct DogfightFixture {
  explicit DogfightFixture(std::string config = "[MISSION]\n", std::uint64_t seed = 9)
      : keys(testing::MissionKeysDouble(config)), random(seed) {
    std::string helpers;
    for (int a = 1; a <= 3; ++a) {
      helpers += w.group("helpers_airfield_allied_0" + std::to_string(a),
                         w.point("blue_flight", blue_flight_point(a)) + w.point("AAA_1", aaa_point(a, 1)) +
                             w.point("AAA_2", aaa_point(a, 2)));
    }
    helpers += w.group("helpers_airstart_allied", w.point("fwd_flight", Position(-7000, 3000, -8000, 0, 200, 0)));
    helpers += w.group("helpers_AI", w.point("bombers_allied_1", AI_START));
    // The forward airfield takes its sites from "airfield_allied_" and the rear one from
    // "airfield2_allied_", with one site for each of the two AAA points of an airfield.
    defence_pool = site(w, "airfield_allied_1") + site(w, "airfield_allied_2") + site(w, "airfield2_allied_1") +
                   site(w, "airfield2_allied_2");
    set_templates(spawn_group(w, "Blue_spawn_allied", "Rear Airfield") +
                      spawn_group(w, "Red_spawn_allied", "Forward Airfield") +
                      spawn_group(w, "Fwd_spawn_allied", "Air Start") + bomber_group(w, "Bombers_AI_allied_1"),
                  helpers);
    // The map lists and the custom lists share no aircraft, so the ids in a result show which of
    // the two was used.
    side.start.map_lists.fighters = {"la5s8", "lagg3s29"};
    side.start.map_lists.bombers = {"pe2s87"};
    side.start.custom_lists.fighters = {"yak1s69", "spitfiremkvb"};
    side.start.custom_lists.bombers = {"pe2s35"};
    side.start.plane_start = StartType::runway;
    // No configured name stands for the setting "Any". The records still point at real aircraft,
    // as they would after a draw.
    aircraft.lead = {"pe2s87", &plane("pe2s87"), std::nullopt};
    aircraft.escort = {"la5s8", &plane("la5s8"), std::nullopt};
    frame.settings.fw_respawn = true;
  }

  // Replaces the joined and helper texts together, so a test that changes one has to pass the
  // other again.
  void set_templates(std::string joined, std::string helpers) {
    templates = Templates(std::move(joined), std::move(helpers), "", "");
  }
  void spawns() {
    PlacedSpawns placed = make_spawns(frame, templates, side, aircraft, suffix, defence_pool);
    made = std::move(placed.spawns);
    defences = std::move(placed.defences);
  }
  // One stream serves as both outputs, so console holds everything the choice prints, in order.
  FlightAircraft choose_bomber() {
    return choose_ai_bomber_type({keys, random, console, console, plane_index}, frame, side);
  }

  TemplateWriter w;
  MissionFrame frame;
  Templates templates;
  std::string defence_pool, defences;
  SideSettings side;
  PlayerAircraft aircraft;
  std::string suffix = "03";
  Spawns made;
  testing::MissionKeysDouble keys;
  RandomSource random;
  std::ostringstream console;
  PlaneIndex plane_index;
};

// The plane ids of an aircraft list, in order.
std::vector<std::string> offered(std::string_view spawn) {
  std::vector<std::string> ids;
  constexpr std::string_view path = "WorldObjects\\Planes\\";
  // Each search starts one character past the last hit, which moves on to the next entry; the id
  // is the text between the path and ".txt".
  for (auto at = spawn.find(path); at != not_found; at = spawn.find(path, at + 1)) {
    ids.push_back(find_substr(spawn, path, ".txt", at));
  }
  return ids;
}

TEST(ChooseAIBomberType, ConfiguredNameOrAnyBomberOfTheMap) {
  // The He 111 is in neither the map list nor the custom list of the side: a configured name is
  // looked up in the aircraft table, not in the lists.
  DogfightFixture t("[MISSION]\nai_bomber_type_allied = He 111 H-6\n");
  const FlightAircraft named = t.choose_bomber();
  EXPECT_EQ(named.id, "he111h6");
  EXPECT_EQ(named.configured, "He 111 H-6");
  EXPECT_EQ(t.console.str(), "AI bomber plane type: He 111 H-6\n");

  // The map list has a single bomber, so the draw has only one possible result whatever the seed.
  // The custom list would have given "pe2s35".
  DogfightFixture any("[MISSION]\nai_bomber_type_allied = Any\n");
  const FlightAircraft drawn = any.choose_bomber();
  EXPECT_EQ(drawn.id, "pe2s87");
  EXPECT_EQ(drawn.name(), "Pe-2 Series 87");
  EXPECT_EQ(drawn.configured, std::nullopt);

  // Differs from the accepted name only in the case of two letters, so names have to match
  // exactly.
  DogfightFixture unknown("[MISSION]\nai_bomber_type_allied = he 111 h-6\n");
  EXPECT_NE(error_of([&] { (void)unknown.choose_bomber(); }), "no error");

  // A drawn id outside the aircraft table names the map's list it came from.
  DogfightFixture bad_list("[MISSION]\nai_bomber_type_allied = Any\n");
  bad_list.frame.settings.mission_map = "Stalingrad";
  bad_list.side.start.map_lists.bombers = {"no_such_plane"};
  EXPECT_EQ(error_of([&] { (void)bad_list.choose_bomber(); }),
            "aircraft list \"bombers_allied\" in section [Stalingrad]: PLANES has no aircraft \"no_such_plane\"");
  // The AI bomber is chosen as the players' types are: "Any" over an empty list names both.
  bad_list.side.start.map_lists.bombers.clear();
  EXPECT_EQ(error_of([&] { (void)bad_list.choose_bomber(); }),
            "cannot choose from an empty aircraft list \"bombers_allied\" in section [Stalingrad] (setting "
            "\"ai_bomber_type_allied\" is \"Any\")");
}

TEST(CreateAirfieldPlanes, RebuildsTheListWithTheIndentOfItsKeyword) {
  // The list is pushed in by two levels, which puts "Planes" at four spaces; the rebuilt entries
  // must then stand at six and their fields at eight.
  const std::string group = "  Airfield\n  {\n    Name = \"Rear Airfield\";\n" + testing::indented(TEMPLATE_PLANES, 2) +
                            "    ReturnPlanes = 0;\n  }\n";
  const std::string entry_head = "      Plane\n      {\n";
  const std::string fields =
      "        SetIndex = 0;\n        Number = -1;\n        AILevel = 2;\n        StartInAir = 0;\n"
      "        Engageable = 1;\n        Vulnerable = 1;\n        LimitAmmo = 1;\n        AIRTBDecision = 1;\n"
      "        Renewable = 1;\n        PayloadId = 0;\n        WMMask = 1;\n        Fuel = 1;\n"
      "        RouteTime = 0;\n        RenewTime = 1800;\n        Altitude = 1500;\n        Spotter = -1;\n"
      "        Model = \"graphics\\planes\\yak1s69\\yak1s69.mgm\";\n"
      "        Script = \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\";\n"
      "        Name = \"\";\n        Skin = \"\";\n        AvMods = \"\";\n        AvSkins = \"\";\n"
      "        AvPayloads = \"\";\n        Callsign = 0;\n        Callnum = 0;\n";
  // The template entry had three fields and the result has the full set, so entries are written
  // anew and not copied. The "0" passed in also replaces the template's StartInAir = 2.
  EXPECT_EQ(create_airfield_planes(group, {"yak1s69"}, "0"),
            "  Airfield\n  {\n    Name = \"Rear Airfield\";\n    Planes\n    {\n" + entry_head + fields +
                "      }\n    }\n    ReturnPlanes = 0;\n  }\n");

  // Fighters and a bomber may be mixed: the ids are written in the order given, each with the same
  // start code.
  const std::string three = create_airfield_planes(group, {"la5s8", "yak1s69", "pe2s35"}, "2");
  EXPECT_EQ(offered(three), (std::vector<std::string>{"la5s8", "yak1s69", "pe2s35"}));
  EXPECT_EQ(count_occurrences(three, "        StartInAir = 2;\n"), 3U);
  EXPECT_TRUE(three.ends_with("      }\n    }\n    ReturnPlanes = 0;\n  }\n"));

  // The error takes the group's name from the text itself, and a missing list stops even when
  // there are no aircraft to write.
  EXPECT_EQ(error_of([] { (void)create_airfield_planes("Group\n{\n  Name = \"Blue_spawn_axis\";\n}\n", {}, "2"); }),
            "spawn group \"Blue_spawn_axis\" has no \"Planes\" list in braces");
}

TEST(MakeSpawns, RearAndForwardAirfieldsByStartLocation) {
  struct Case {
    const char* suffix;  // as set from start_location_<side>
    int rear, forward;
  };
  // The suffix picks two of the three airfields, and the rear one has the higher number in each
  // pair.
  for (const Case c : {Case{"03", 3, 2}, Case{"02", 3, 1}, Case{"01", 2, 1}}) {
    DogfightFixture t;
    t.suffix = c.suffix;
    t.spawns();
    const Spawns& spawns = t.made;
    EXPECT_EQ(get_coords(spawns.rear, "Rear Airfield"), blue_flight_point(c.rear)) << c.suffix;
    EXPECT_EQ(get_coords(spawns.forward, "Forward Airfield"), blue_flight_point(c.forward)) << c.suffix;
    // The respawn in the air has its own helper point and stays there whichever airfields the
    // suffix picks.
    EXPECT_EQ(get_coords(spawns.forward_respawn, "Air Start"), Position(-7000, 3000, -8000, 0, 200, 0));
    // Rear sites on the rear airfield's points, forward sites on the forward one's, the
    // rear ones first.
    EXPECT_LT(t.defences.find("airfield2_allied_"), t.defences.find("airfield_allied_"));
    for (int i = 1; i <= 2; ++i) {
      for (const auto& [prefix, airfield] : {std::pair{"airfield2_allied_", c.rear}, std::pair{"airfield_allied_", c.forward}}) {
        const auto placed = find_group(t.defences, prefix + std::to_string(i));
        ASSERT_TRUE(placed) << prefix << i;
        const Position gun = get_coords(*placed, "gun");
        // Each site has a single gun, so the gun itself must land on the AAA point. The small
        // tolerance allows for the arithmetic of the move.
        EXPECT_NEAR(gun.x, aaa_point(airfield, i).x, 1e-6);
        EXPECT_NEAR(gun.z, aaa_point(airfield, i).z, 1e-6);
      }
    }
  }

  DogfightFixture bad;
  bad.suffix = "04";
  EXPECT_EQ(error_of([&] { bad.spawns(); }),
            "airfield suffix \"04\" of setting \"start_location_allied\" is none of \"far behind\", \"not far "
            "behind\", \"close to\"");
  // A spawn group without its airfield object keeps its pose; only its list is rebuilt.
  DogfightFixture unnamed;
  // Renames the object in the joined templates only; the helper points are passed on unchanged.
  unnamed.set_templates(replace_all(unnamed.templates.joined(), "Forward Airfield", "Field"),
                        std::string(unnamed.templates.helpers()));
  unnamed.spawns();
  EXPECT_NE(unnamed.made.forward.find("Field"), std::string::npos);
  EXPECT_EQ(offered(unnamed.made.forward), offered(unnamed.made.rear));

  DogfightFixture no_site;
  // The rear airfield still has two AAA points but the pool now has one site for it, and the stage
  // stops instead of leaving a point empty.
  no_site.defence_pool = replace_all(no_site.defence_pool, "airfield2_allied_2", "x");
  EXPECT_EQ(error_of([&] { no_site.spawns(); }), "group \"airfield2_allied_2\" not found in the anti-aircraft groups");
}

TEST(MakeSpawns, SpawnListsAndStartCodes) {
  struct Case {
    bool historical;
    bool random_config;
    const char* blue_c;
    const char* red_c;
    StartType plane_start;
    std::vector<std::string> list;
    const char* start;
  };
  // With historical off the lists are the custom ones, with it on the map's, and fighters come
  // before bombers. When both types are configured by name, only those two are offered, the escort
  // first: "la5s8", then "pe2s87". Runway and ramp starts are written as "2", an air start as "0".
  const std::vector<Case> cases{
      {false, false, "Any", "Any", StartType::runway, {"yak1s69", "spitfiremkvb", "pe2s35"}, "2"},
      {true, false, "Any", "Any", StartType::ramp, {"la5s8", "lagg3s29", "pe2s87"}, "2"},
      {false, false, "Pe-2 Series 87", "La-5 Series 8", StartType::air, {"la5s8", "pe2s87"}, "0"},
      // A side drawn at random offers whole lists whatever its remembered choices.
      {true, true, "Pe-2 Series 87", "La-5 Series 8", StartType::runway, {"la5s8", "lagg3s29", "pe2s87"}, "2"},
  };
  for (const Case& c : cases) {
    DogfightFixture t;
    t.frame.settings.historical = c.historical;
    t.side.drawn.random_config = c.random_config;
    // Only the configured names change here. The ids and records stay those set in the
    // constructor, which are the same two aircraft as the names in the table of cases.
    t.aircraft.lead.configured = named_aircraft(c.blue_c);
    t.aircraft.escort.configured = named_aircraft(c.red_c);
    t.side.start.plane_start = c.plane_start;
    t.spawns();
    const Spawns& spawns = t.made;
    EXPECT_EQ(offered(spawns.rear), c.list);
    EXPECT_EQ(offered(spawns.forward), c.list);
    EXPECT_EQ(offered(spawns.forward_respawn), c.list);
    const std::string start = std::string("StartInAir = ") + c.start + ";";
    EXPECT_EQ(count_occurrences(spawns.rear, start), c.list.size()) << c.start;
    EXPECT_EQ(count_occurrences(spawns.forward, start), c.list.size()) << c.start;
    // The forward respawn is in the air, so its start code is 0 even when the side starts from a
    // runway or a ramp.
    EXPECT_EQ(count_occurrences(spawns.forward_respawn, "StartInAir = 0;"), c.list.size());
  }

  DogfightFixture no_forward_respawn;
  no_forward_respawn.frame.settings.fw_respawn = false;
  // With forward respawn off its helper group is not looked up, so renaming it raises no error.
  // The joined text is copied into a string first, because set_templates replaces the object it
  // comes from.
  no_forward_respawn.set_templates(
      std::string(no_forward_respawn.templates.joined()),
      replace_all(no_forward_respawn.templates.helpers(), "helpers_airstart_allied", "unused"));
  no_forward_respawn.spawns();
  EXPECT_TRUE(no_forward_respawn.made.forward_respawn.empty());
}

TEST(MoveBomberToStart, FirstWaypointOverTheAIStartAtOneThousandMetres) {
  DogfightFixture t;
  // Taking the group gives its text exactly as it stands in the templates; moving it is a separate
  // step.
  const std::string taken = take_bomber_group(t.templates, t.side);
  EXPECT_EQ(taken, *find_group(t.templates.joined(), "Bombers_AI_allied_1"));
  const Position plane_before = get_coords(taken, "Blue 1");
  const std::string group = move_bomber_to_start(t.templates, t.side, taken);
  const Position wp_0 = get_coords(group, "wp_0");
  EXPECT_EQ(wp_0.x, AI_START.x);
  // 1000 m is neither the template's 2500 nor the 87.5 of the AI start point.
  EXPECT_EQ(wp_0.y, 1000);
  EXPECT_EQ(wp_0.z, AI_START.z);
  // The rest moved with it and turned about it by the point's heading.
  const Position plane = get_coords(group, "Blue 1");
  // Offsets from wp_0 are compared, not positions. Blue 1 stands at (20, 0, -20) from it before
  // the move, about 28.3 m away; distance and height difference must stay the same while the
  // direction turns by 90 degrees.
  const Position before = plane_before - WP_0_AT;
  const Position after = plane - wp_0;
  EXPECT_NEAR(after.y, before.y, 1e-9);
  EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 1e-3);
  EXPECT_NEAR(reduce_angle(after.direction() - before.direction()), 90, 1e-3);

  EXPECT_EQ(error_of([&] { (void)move_bomber_to_start(t.templates, t.side, replace_all(taken, "wp_0", "wp_9")); }),
            "waypoint \"wp_0\" not found in group \"Bombers_AI_allied_1\"");
}

std::string objective(TemplateWriter& w, int n, const Position& at) {
  return w.group("objective_" + std::to_string(n), w.point("primary_objective", at));
}

// The signed turn from `from` to `to`, in (-180, 180].
double turn(double from, double to) {
  // The reduced angle is brought into the signed range: from 10 to 350 gives 340, hence -20, and
  // from 350 to 10 gives 20.
  const double angle = reduce_angle(to - from);
  return angle > 180 ? angle - 360 : angle;
}

TEST(LayDogfightRoute, StrikesEveryObjectiveAndReturnsOverTheRearSpawn) {
  // Leg lengths and turns are drawn at random, so the limits are tested over twenty seeds.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    DogfightFixture t("[MISSION]\n", seed);
    t.suffix = "02";
    t.spawns();
    AttackProfile attack;
    attack.altitude = 2200;
    PlacedObjectives objectives;
    // The bridge stands between two targets of another kind, so strike settings carried over from
    // the previous objective would be noticed.
    objectives.types = target_types_named({"armor", "bridge", "train"});
    const std::array<Position, 3> targets{Position(30000, 40, 10000), Position(20000, 60, -15000),
                                          Position(-12000, 20, 25000)};
    for (std::size_t i = 0; i < 3; ++i) {
      objectives.groups.push_back(objective(t.w, static_cast<int>(i) + 1, targets[i]));
    }
    const BomberRoute laid = lay_dogfight_route(t.random, t.side, objectives, attack, t.made,
                                                take_bomber_group(t.templates, t.side));
    const std::string& route = laid.bomber_group;

    struct Strike {
      const char* ground;
      const char* targets;
      const char* area;
    };
    // A bridge is struck as ground with an area of 500, armor and trains as ground targets with an
    // area of 4000.
    const std::array<Strike, 3> strikes{Strike{"0", "1", "4000"}, Strike{"1", "0", "500"}, Strike{"0", "1", "4000"}};
    const Position wp_0 = get_coords(route, "wp_0");
    for (int n = 1; n <= 3; ++n) {
      const auto slot = static_cast<std::size_t>(n - 1);
      const std::string name = "wp_3_" + std::to_string(n);
      // The position of the waypoint's name is where the field searches start; without it all
      // three rounds would read the first strike.
      const auto at = route.find(name);
      EXPECT_EQ(find_substr(route, "AttackGround = ", ";", at), strikes[slot].ground) << n;
      EXPECT_EQ(find_substr(route, "AttackGTargets = ", ";", at), strikes[slot].targets) << n;
      EXPECT_EQ(find_substr(route, "AttackArea = ", ";", at), strikes[slot].area) << n;
      const Position wp_3 = get_coords(route, name);
      EXPECT_NEAR(wp_3.x, targets[slot].x, 1e-9);
      // The attack altitude counts from the target's own height: 40 + 2200 = 2240 for the first
      // one.
      EXPECT_NEAR(wp_3.y, targets[slot].y + 2200, 1e-9);

      // Approach and departure legs turn off the line from wp_0 to opposite sides.
      const Position leg = (wp_3 - wp_0).norm();
      // The distance includes the height difference, so the level part of the unit vector is
      // slightly shorter than 1. Dividing the level leg lengths by that part gives back the drawn
      // length, which is 3000 to 6000 plus a tenth of the distance: 6000 to 9000 for a target
      // 30000 away.
      const double distance = (wp_3 - wp_0).mag();
      const double flat = std::hypot(leg.x, leg.z);
      const Position wp_2 = get_coords(route, "wp_2_" + std::to_string(n));
      const Position wp_4 = get_coords(route, "wp_4_" + std::to_string(n));
      const Position in = wp_3 - wp_2;
      // Both vectors point towards the strike point, so a small turn from the line means that
      // wp_4, like wp_2, lies on the wp_0 side of the target. The bombers turn back there and
      // leave beside the way they came.
      const Position out = wp_3 - wp_4;
      EXPECT_NEAR(in.y, 0, 1e-9);
      const double in_length = std::hypot(in.x, in.z) / flat;
      const double out_length = std::hypot(out.x, out.z) / flat;
      EXPECT_GE(in_length, 3000 + 0.1 * distance - 0.01);
      EXPECT_LE(in_length, 6000 + 0.1 * distance + 0.01);
      EXPECT_GE(out_length, 3000 + 0.1 * distance - 0.01);
      EXPECT_LE(out_length, 6000 + 0.1 * distance + 0.01);
      const double in_turn = turn(leg.direction(), in.direction());
      const double out_turn = turn(leg.direction(), out.direction());
      EXPECT_GE(std::abs(in_turn), 30 - 1e-3);
      EXPECT_LE(std::abs(in_turn), 45 + 1e-3);
      EXPECT_GE(std::abs(out_turn), 15 - 1e-3);
      EXPECT_LE(std::abs(out_turn), 35 + 1e-3);
      // A negative product means that one leg turns left of the line and the other right.
      EXPECT_LT(in_turn * out_turn, 0);
      if (n == 3) {
        // The route values of the last objective stay with the side.
        for (const auto& [kept, written] : {std::pair{laid.route.wp[2], wp_2}, std::pair{laid.route.wp[3], wp_3},
                                            std::pair{laid.route.wp[4], wp_4}}) {
          EXPECT_NEAR(kept.x, written.x, 1e-3);
          EXPECT_NEAR(kept.y, written.y, 1e-3);
          EXPECT_NEAR(kept.z, written.z, 1e-3);
        }
        EXPECT_NEAR(laid.route.target_distance, distance, 1e-3);
        const Position wp_5 = get_coords(route, "wp_5");
        // The last waypoint lies 3000 along the line from wp_0 to the last target and halfway
        // between their heights: 2500 and 2220 would give 2360.
        EXPECT_NEAR(wp_5.x, wp_0.x + 3000 * leg.x, 1e-3);
        EXPECT_NEAR(wp_5.y, wp_0.y + (wp_3.y - wp_0.y) / 2, 1e-3);
        EXPECT_NEAR(wp_5.z, wp_0.z + 3000 * leg.z, 1e-3);
      }
    }
    const Position rear = get_coords(t.made.rear, "Rear Airfield");
    const Position wp_1 = get_coords(route, "wp_1");
    // The group passes over the rear airfield but keeps the height and orientation of wp_0, not
    // those of the airfield.
    EXPECT_EQ(wp_1, Position(rear.x, wp_0.y, rear.z, wp_0.rx, wp_0.ry, wp_0.rz));
    EXPECT_EQ(count_occurrences(route, "StartInAir = 2;"), 0U);
    EXPECT_EQ(count_occurrences(route, "StartInAir = 0;"), 4U);
    // The detection trigger stands at the last approach point or strike point.
    const double detected = get_coords(route, "FlightDetected").x;
    // Either point is accepted, and comparing x alone is enough to tell whether the trigger was
    // moved to one of them.
    EXPECT_TRUE(std::abs(detected - laid.route.wp[2].x) < 1e-3 || std::abs(detected - laid.route.wp[3].x) < 1e-3);
  }
}

TEST(LayDogfightRoute, MissingStrikeFieldWaypointOrObjectiveStops) {
  // Lays a route with one thing changed and returns the error text. The edit alters the bomber
  // group, and placed sets how many objective groups exist while the types stay at three.
  const auto route_error = [](const std::function<std::string(const std::string&)>& edit, int placed = 3) {
    DogfightFixture t;
    t.spawns();
    const std::string bomber = edit(take_bomber_group(t.templates, t.side));
    PlacedObjectives objectives;
    objectives.types = target_types_named({"bridge", "bridge", "bridge"});
    for (int i = 0; i < placed; ++i) {
      objectives.groups.push_back(objective(t.w, 1, Position(1000.0 * i, 0, 500)));
    }
    return error_of([&] { (void)lay_dogfight_route(t.random, t.side, objectives, AttackProfile(), t.made, bomber); });
  };
  // Replacing a text by itself leaves the group as it is, which serves the case where only the
  // number of placed objectives differs.
  const auto renamed = [](std::string_view from, std::string_view to) {
    return [=](const std::string& bomber) { return replace_all(bomber, from, to); };
  };
  // The last strike, the one after "wp_3_3", with another area.
  EXPECT_EQ(route_error([](const std::string& bomber) {
              // The route stage looks for the exact text "AttackArea = 500". The last strike is
              // the one to change, since no later strike follows it that could supply the same
              // text.
              return replace_substr(bomber, "AttackArea = ", ";", "800", bomber.find("\"strike_3\""));
            }),
            "\"AttackArea = 500\" not found after \"wp_3_3\" in group \"Bombers_AI_allied_1\"");
  // With the departure point of the second objective renamed, the route stops and names the
  // missing point.
  EXPECT_EQ(route_error(renamed("wp_4_2", "wp_6_2")), "waypoint \"wp_4_2\" not found in group \"Bombers_AI_allied_1\"");
  // Three objectives counted but two placed.
  EXPECT_EQ(route_error(renamed("wp_0", "wp_0"), 2),
            "the route of group \"Bombers_AI_allied_1\" needs 1 to 3 placed objectives, the side has 3");
}

}  // namespace
}  // namespace missiongen
