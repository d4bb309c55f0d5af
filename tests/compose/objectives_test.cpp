/*
 * Runs the objective steps for one or both sides on small generated templates and checks what they
 * place, print and report. `World` writes the template texts, `StageFixture` loads them and its
 * `pass` chains the steps in order, handing the mission logic from one to the next and keeping the
 * shrinking target list, the defences and each side's main location for the following pass. Tests
 * set the side's scenario first, then call `pass`, then read the results. The later tests call
 * `set_patrol_switches`, `choose_attack_profile` and `with_icons_enabled` directly, mostly over
 * many seeds where a value is drawn.
 */
#include "compose/mission_pieces.h"
#include "compose/objectives.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <vector>

#include "base/generation_error.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "data/objectives.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

testing::TemplateWriter writer(101);

// Icons are written disabled unless a test asks otherwise, so a later "Enabled = 1" shows that the
// code under test switched it on. `lcname` is the number of a line in the labels text.
std::string icon(std::string name, std::string_view lcname, int enabled = 0) {
  return writer.block({.keyword = "MCU_Icon",
                       .name = std::move(name),
                       .fields = {"Enabled = " + std::to_string(enabled), "LCName = " + std::string(lcname)}});
}

// `heading` comes last with a default, so a location can be written as {500, 0} or, when turning
// matters, as {100, 0, 30}.
struct Location {
  double x, z, heading = 0;
};

// The texts World makes, kept apart so that a test can spoil one before the stage reads it.
struct WorldTexts {
  std::string joined, helpers, defence_pool, labels, logic;
  std::vector<std::string> target_types;
};

// A template with two variants per target type and side, helper locations for each, the
// defence pool and the logic group with both objective markers.
class World {
 public:
  // The override reaches the axis side alone and only the types it names; the allied side keeps
  // the three default places.
  World(std::vector<std::string> types, std::map<std::string, std::vector<Location>> axis_locations = {})
      : types_(std::move(types)), axis_locations_(std::move(axis_locations)) {}

  // Builds all texts afresh on each call, so a test may edit its copy freely. Variants go into
  // `joined` and locations into `helpers` under the same group names, such as
  // "objective_bridge_axis_1", which is why a test can remove one kind and leave the other.
  [[nodiscard]] WorldTexts texts() const {
    WorldTexts world;
    std::string helper, pool_allied, pool_axis;
    for (const auto& type : types_) {
      std::string variants;
      for (std::string side : {"allied", "axis"}) {
        for (int n = 1; n <= 2; ++n) variants += variant(type, side, n);
        helper += locations(type, side);
      }
      world.joined += group("Objectives_" + type, variants);
    }
    // The flight plan groups are empty but have to exist: placing stops with an error when the
    // side's group is missing.
    world.joined += group("Flight_Plan_allied", "") + group("Flight_Plan_axis", "");
    // The pool covers three objectives, as many as a dogfight places, with two guns each, one for
    // each AAA point of a location. The names run from "objective1_allied_1" to
    // "objective3_axis_2".
    for (int k = 1; k <= 3; ++k) {
      for (int n = 1; n <= 2; ++n) {
        const auto name = [&](std::string_view side) {
          return "objective" + std::to_string(k) + "_" + std::string(side) + "_" + std::to_string(n);
        };
        // The gun gets no position here, so the coordinates the tests read later come from the
        // placing.
        const testing::Block gun{.keyword = "Vehicle", .name = "Gun", .fields = {"AILevel = 2"}};
        pool_allied += group(name("allied"), writer.block(gun));
        pool_axis += group(name("axis"), writer.block(gun));
      }
    }
    world.helpers = group("Helpers_A", helper);
    world.defence_pool = group("AAA_allied", pool_allied) + group("AAA_axis", pool_axis);
    // The numbers 1 and 2 tie these labels to the LCName of the two marker icons in the logic
    // below. Changing one of them without the other loses the marker.
    world.labels = "0:<name>\n1:Objective_allied\n2:Objective_axis\n";
    const auto logic = [](std::string keyword, std::string name, std::string field) {
      return writer.block({.keyword = std::move(keyword), .name = std::move(name), .fields = {std::move(field)}});
    };
    // Both counters start at 2, so a change to 3 on one side stands out. The patrol and attack
    // timers exist for the allied side alone, and the patrol switch test depends on that.
    world.logic = group("Logic", logic("MCU_Timer", "patrol_objective_allied", "Random = 50") +
                                     logic("MCU_Timer", "attack_objective_allied", "Random = 50") +
                                     logic("MCU_Counter", "objective_total_allied", "Counter = 2") +
                                     logic("MCU_Counter", "objective_total_axis", "Counter = 2") +
                                     icon("Marker allied", "1") + icon("Marker axis", "2"));
    // A world made with "boats" has boat templates but lists the target as "ships", which sets up
    // the case where ships have to fall back on boats.
    for (const auto& type : types_) world.target_types.push_back(type == "boats" ? "ships" : type);
    return world;
  }

 private:
  // The anchor stands at (50, 60) and the target 20 m further along x. That offset lets a test see
  // both the move and the turn of a placed variant. The icon's label 9 matches neither marker.
  static std::string variant(const std::string& type, const std::string& side, int n) {
    std::string children = writer.point("primary_objective", {50, 0, 60}) +
                           writer.block({.keyword = "Block", .name = "Target", .at = Position(70, 0, 60)});
    // This waypoint has no position of its own, so finding it elsewhere after placing proves that
    // it took the location's.
    if (type == "vehicles") children += writer.point("WP1");
    children += icon("Target icon", "9");
    return group("objective_" + type + "_" + side + "_" + std::to_string(n), children);
  }

  // Writes one helper group for each place, numbered from 1 in the order of the list, so "location
  // 2" in a test is the second entry.
  std::string locations(const std::string& type, const std::string& side) const {
    std::vector<Location> places{{10000, 10000}, {20000, 10000, 90}, {30000, 10000}};
    // A configured list replaces the default places entirely, so its length also sets how many
    // locations the type has.
    if (side == "axis" && axis_locations_.contains(type)) places = axis_locations_.at(type);
    std::string result;
    for (std::size_t d = 0; d < places.size(); ++d) {
      // The points span x from 60 below to 100 above the target and z from 0 to 40, which puts the
      // centre at +20 in both. For a target at (100, 0) the objective centre is therefore (120,
      // 20).
      const auto& at = places[d];
      // The extent's centre lies 20 m off "primary_target" in x and z.
      std::string children = writer.point("primary_target", {at.x, 0, at.z, 0, at.heading}) +
                             writer.point("AAA_1", {at.x + 100, 0, at.z + 40}) +
                             writer.point("AAA_2", {at.x - 60, 0, at.z});
      // The waypoint lies far outside the AAA points and has a heading of 45, so it can't be
      // mistaken for another point of the group.
      if (type == "vehicles") children += writer.point("WP1", {at.x + 500, 0, at.z + 700, 0, 45});
      result += group("objective_" + type + "_" + side + "_" + std::to_string(d + 1), children);
    }
    return result;
  }

  std::vector<std::string> types_;
  std::map<std::string, std::vector<Location>> axis_locations_;
};

// What the objective steps read and make, for both sides.
struct StageFixture {
  // The seed fixes all draws of a fixture, so a failing seed can be run again. The default keys
  // hold just the section header and therefore no configured target.
  explicit StageFixture(std::string keys_text = "[MISSION]\n", std::uint64_t seed = 1)
      : keys(keys_text), random(seed) {
    sides[index_of(Side::allied)].start.side = Side::allied;
    sides[index_of(Side::axis)].start.side = Side::axis;
    frame.theatre = Theatre::ww2_east;
    frame.settings.game_type = GameType::cooperative;
  }

  // Has to run before `pass`, since it fills the templates, the pieces and the target list the
  // steps read. Spoiled texts must be edited before this call.
  void load(const WorldTexts& world) {
    templates = Templates(world.joined, world.helpers, "", "");
    pieces.defence_pool = world.defence_pool;
    pieces.labels = world.labels;
    pieces.mission_logic = world.logic;
    target_types = target_types_named(world.target_types);
  }

  SideSettings& allied() { return sides[index_of(Side::allied)]; }
  SideSettings& axis() { return sides[index_of(Side::axis)]; }
  PlacedObjectives& placed_of(Side side) { return placed[index_of(side)]; }

  // One side's objective steps, as the side loop runs them; the other side's main
  // location is the one its pass left, or one a test set.
  void pass(Side side) {
    // The scenario and other drawn values have to be set by now, because each step below reads
    // them from here.
    const SideSettings& settings = sides[index_of(side)];
    // The logic is moved in and the changed text assigned back, so the member holds the current
    // text again before the next step.
    pieces.mission_logic = set_patrol_switches(settings, std::move(pieces.mission_logic));
    print_scenario_lines(console, "12:34", settings);
    // This moves the logic out once more; until the placing returns it, the current text lives in
    // `counted.logic` and not in `pieces`.
    ObjectiveCount counted = count_objectives(console, frame, settings, std::move(pieces.mission_logic));
    count = counted.count;
    const ObjectiveSources sources{frame, keys, random, console, templates};
    // The target list is the fixture's own, and a configured type is taken out of it, so the
    // second side's pass starts from what the first one left. The opposite side's main location is
    // empty on a first pass unless a test filled it.
    ObjectivesPlaced made = place_objectives(sources, settings, count, target_types,
                                             main_location[index_of(opposite(side))],
                                             {std::move(counted.logic), pieces.labels, pieces.defence_pool});
    pieces.mission_logic = std::move(made.logic);
    // Appended rather than assigned, so the second side's pass keeps the defences of the first.
    pieces.placed_defences += made.defences;
    placed_of(side) = std::move(made.objectives);
    // Stored last, for the other side's pass to measure distances from.
    main_location[index_of(side)] = placed_of(side).main_target;
  }

  // `keys` and `random` are set in the constructor; the remaining members start empty or at their
  // defaults until `load` and `pass` fill them.
  testing::MissionKeysDouble keys;
  RandomSource random;
  std::ostringstream console;
  MissionFrame frame;
  Templates templates;
  std::vector<TargetType> target_types;
  std::array<SideSettings, 2> sides;
  std::array<PlacedObjectives, 2> placed;
  std::array<std::optional<Position>, 2> main_location;
  int count = 0;
  MissionPieces pieces;
};

// Writes the configured target of both sides in the keys file's form. "any target" leaves the
// choice to the draw.
std::string targets(std::string_view allied, std::string_view axis) {
  return "[MISSION]\nmission_target_allied = " + std::string(allied) + "\nmission_target_axis = " + std::string(axis) +
         "\n";
}

TEST(PlaceObjectives, MainObjectiveGoesToTheNearestLocationLowestNumberOnATie) {
  // Seen from the allied main objective at the origin, locations 2 and 5 lie 100 m away.
  const WorldTexts world = World({"bridge", "armor", "train"},
                                 {{"bridge", {{500, 0}, {100, 0, 30}, {300, 0}, {0, -200}, {0, 100}}}})
                               .texts();
  // The seed may change the second type and the variant, but the nearest location has to stay
  // number 2 under each of them.
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    // The axis side is given "bridge" because the custom locations are defined for that type
    // alone.
    StageFixture f(targets("any target", "bridge"), seed);
    f.load(world);
    // Stands in for an allied pass, which keeps the allied groups empty and the distances simple:
    // 500, 100, 300, 200 and 100 m.
    f.main_location[index_of(Side::allied)] = Position(0, 0, 0);
    f.axis().drawn.scenario = Scenario::bombing;
    f.pass(Side::axis);

    // The expected text breaks off before the variant number, since either of the two variants may
    // be drawn.
    const std::string console = f.console.str();
    EXPECT_NE(console.find("Scenario axis : 2\nTime of day: 12:34\nNumber of objectives: 2\n"
                           "Objective type: bridge\nObjective id: objective_bridge_axis_"),
              std::string::npos)
        << console;
    EXPECT_NE(console.find("\nObjective location index:  2\n"), std::string::npos) << console;
    const PlacedObjectives& axis = f.placed_of(Side::axis);
    const auto& placed = axis.groups;
    ASSERT_EQ(placed.size(), 2u);
    // The main target is the location's "primary_target" with its heading, while the objective
    // centre is the middle of the whole group, 20 m away in x and z.
    EXPECT_EQ(axis.main_target, Position(100, 0, 0, 0, 30, 0));
    EXPECT_EQ(axis.objective_centre, Position(120, 0, 20));
    // The variant's anchor stands on the location's "primary_target", turned by its heading.
    EXPECT_EQ(get_coords(placed[0], "primary_objective"), Position(100, 0, 0, 0, 30, 0));
    const Position target = get_coords(placed[0], "Name = \"Target\"");
    // The target's 20 m along x are turned by the heading of 30 degrees: 20 * cos 30 = 17.32 and
    // 20 * sin 30 = 10, so it ends near (117.32, 10). The tolerance covers the rounding of the
    // written text.
    EXPECT_NEAR(target.x, 100 + 20 * std::cos(std::numbers::pi / 6), 1e-3);
    EXPECT_NEAR(target.z, 20 * std::sin(std::numbers::pi / 6), 1e-3);
    // The axis marker moved to the centre; the allied one stayed.
    EXPECT_EQ(get_coords(f.pieces.mission_logic, "Marker axis"), Position(120, 0, 20));
    EXPECT_EQ(get_coords(f.pieces.mission_logic, "Marker allied"), Position(0, 0, 0));
    // Defences of the main objective on the location's AAA points.
    EXPECT_EQ(get_group_coords(*find_group(f.pieces.placed_defences, "objective1_axis_1")), Position(200, 0, 40));
    // The second AAA point lies 60 m below the target in x, so 100 - 60 gives 40.
    EXPECT_EQ(get_group_coords(*find_group(f.pieces.placed_defences, "objective1_axis_2")), Position(40, 0, 0));
    // Two objectives take two sets of guns from the pool; the third set must not appear among the
    // placed defences.
    EXPECT_TRUE(find_group(f.pieces.placed_defences, "objective2_axis_2"));
    EXPECT_FALSE(find_group(f.pieces.placed_defences, "objective3_axis_1"));
    EXPECT_TRUE(f.placed_of(Side::allied).groups.empty());
  }
}

// The variant and the location both carry a "WP1". The placed group has to hold the location's
// one, at +500 and +700 from the main target with heading 45, and not the variant's moved along
// with the rest.
TEST(PlaceObjectives, VehiclesTakeTheLocationsWaypoint) {
  StageFixture f(targets("vehicles", "any target"));
  f.load(World({"vehicles", "armor", "train"}).texts());
  f.allied().drawn.scenario = Scenario::attack;
  f.pass(Side::allied);
  ASSERT_EQ(f.placed_of(Side::allied).types[0], "vehicles");
  const Position target = f.placed_of(Side::allied).main_target;
  EXPECT_EQ(get_coords(f.placed_of(Side::allied).groups[0], "WP1"),
            Position(target.x + 500, 0, target.z + 700, 0, 45, 0));
}

// Turns the list into plain names so that a failure prints readable text and order can be
// compared.
std::vector<std::string> names_of(const std::vector<TargetType>& types) {
  std::vector<std::string> names;
  for (const TargetType& type : types) names.push_back(type.name());
  return names;
}

// The list belongs to both sides, so these cases run the passes on one fixture and look at what is
// left after each.
TEST(PlaceObjectives, ConfiguredTargetsAreTakenOutOfTheSharedList) {
  using List = std::vector<std::string>;
  const WorldTexts world = World({"bridge", "armor", "train", "HQ"}).texts();
  {  // Both sides configured "bridge": the first removes it, both get it first.
    StageFixture f(targets("bridge", "bridge"));
    f.load(world);
    f.allied().drawn.scenario = Scenario::bombing;
    f.axis().drawn.scenario = Scenario::attack;
    f.pass(Side::allied);
    EXPECT_EQ(names_of(f.target_types), (List{"armor", "train", "HQ"}));
    // "bridge" is no longer in the list when the axis pass starts. The configured type is still
    // used as its first objective, and the list stays the same.
    f.pass(Side::axis);
    EXPECT_EQ(names_of(f.target_types), (List{"armor", "train", "HQ"}));
    EXPECT_EQ(f.placed_of(Side::allied).types[0], "bridge");
    EXPECT_EQ(f.placed_of(Side::axis).types[0], "bridge");
    // The remaining objective is drawn from the list without "bridge", so the configured type
    // can't come twice.
    EXPECT_NE(f.placed_of(Side::axis).types[1], "bridge");
  }
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {  // The random side never draws it.
    StageFixture f(targets("bridge", "HQ"), seed);
    f.load(world);
    f.allied().drawn.scenario = Scenario::bombing;
    f.axis().drawn.scenario = Scenario::bombing;
    // With this flag the axis side draws its types even though "HQ" is configured for it, so the
    // check is about the list the allied pass left behind.
    f.axis().drawn.random_config = true;
    f.pass(Side::allied);
    f.pass(Side::axis);
    for (const auto& type : f.placed_of(Side::axis).types) EXPECT_NE(type, "bridge");
  }
  {  // "any target" removes nothing and draws both types.
    StageFixture f(targets("any target", "any target"), 4);
    f.load(world);
    f.allied().drawn.scenario = Scenario::bombing;
    f.pass(Side::allied);
    EXPECT_EQ(names_of(f.target_types), (List{"bridge", "armor", "train", "HQ"}));
    EXPECT_EQ(f.placed_of(Side::allied).types.size(), 2u);
    // The two draws must differ within a side, though the list itself keeps all its names.
    EXPECT_NE(f.placed_of(Side::allied).types[0], f.placed_of(Side::allied).types[1]);
  }
}

// Two types are too few when one of them is configured: taking "bridge" out leaves "armor" alone.
// The message has to name the key `targets_aircraft`, where the list can be extended.
TEST(PlaceObjectives, TooShortATargetListStops) {
  StageFixture f(targets("bridge", "any target"));
  f.load(World({"bridge", "armor"}).texts());
  f.allied().drawn.scenario = Scenario::bombing;
  EXPECT_NE(error_of([&] { f.pass(Side::allied); }).find("targets_aircraft"), std::string::npos);

  // A patrol side places objectives too, so it needs two types like the others. Here the whole
  // message is compared, with its counts and the side.
  StageFixture g;
  g.load(World({"bridge"}).texts());
  g.axis().drawn.scenario = Scenario::patrol;
  EXPECT_EQ(error_of([&] { g.pass(Side::axis); }),
            "the map's target list (targets_aircraft) holds 1 types, too few to draw 2 objectives for axis");
}

// Each case spoils one of the world's texts and expects an error that names the missing part, so a
// reader of the message knows which group to look for.
TEST(PlaceObjectives, MissingTemplatePartsStop) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*edit)(const std::string&);
    // Pointer to a member of `WorldTexts`: it says which text the edit applies to. The first two
    // cases use the same edit on `joined` and on `helpers` to tell a missing variant from a
    // missing location.
    std::string WorldTexts::*text;
    const char* named;
  };
  const Case cases[] = {
      {"no variant", [](const std::string& t) { return replace_all(t, "objective_armor_allied_", "x_"); },
       &WorldTexts::joined, "objective_armor_allied"},
      {"no location", [](const std::string& t) { return replace_all(t, "objective_armor_allied_", "x_"); },
       &WorldTexts::helpers, "objective_armor_allied"},
      {"no defence group", [](const std::string& t) { return replace_all(t, "objective1_allied_2", "x"); },
       &WorldTexts::defence_pool, "objective1_allied_2"},
      {"no marker", [](const std::string& t) { return replace_all(t, "LCName = 1;", "LCName = 7;"); },
       &WorldTexts::logic, "Objective_allied"},
      {"no flight plan", [](const std::string& t) { return replace_all(t, "Flight_Plan_allied", "x"); },
       &WorldTexts::joined, "Flight_Plan_allied"},
  };
  for (const Case& c : cases) {
    // "armor" is configured so that the spoiled type is certain to be used, whatever the seed
    // draws.
    StageFixture f(targets("armor", "any target"));
    WorldTexts world = World({"armor", "train", "HQ"}).texts();
    // The edit has to happen before `load`, which hands the texts over to the fixture.
    world.*c.text = c.edit(world.*c.text);
    f.load(world);
    f.allied().drawn.scenario = Scenario::bombing;
    EXPECT_NE(error_of([&] { f.pass(Side::allied); }).find(c.named), std::string::npos) << c.what;
  }
}

// The fallback changes which templates are used, not what the objective is called: the groups and
// the console say "boats", while the recorded type and the briefing keep "ships".
TEST(PlaceObjectives, ShipsWithoutShipLocationsArePlacedAsBoats) {
  StageFixture f(targets("ships", "any target"));
  f.load(World({"boats", "armor", "train"}).texts());
  f.allied().drawn.scenario = Scenario::bombing;
  // Choosing the attack profile needs an altitude, which the placing tests otherwise leave out.
  f.allied().start.plane_altitude = read_altitude("medium");
  f.pass(Side::allied);
  // Runs after `pass`, because it reads the placed groups and types.
  const AttackProfile attack = choose_attack_profile(f.random, f.frame, f.allied(), f.placed_of(Side::allied));

  EXPECT_NE(f.console.str().find("Objective type: boats\nObjective id: objective_boats_allied_"), std::string::npos);
  EXPECT_EQ(f.placed_of(Side::allied).types[0], "ships");
  EXPECT_NE(f.placed_of(Side::allied).groups[0].find("Name = \"objective_boats_allied_"),
            std::string::npos);
  const auto& ships = objective_desc("ships").situations;
  const std::string orders =
      "<br><b>Your orders: </b>Complete the ships objective as marked on the map. A secondary objective is also "
      "shown on the map.<br>";
  // The situation text is drawn from two, so either briefing is right for this seed.
  const std::set<std::string> expected{"<b>Situation: </b>" + std::string(ships[0]) + orders,
                                       "<b>Situation: </b>" + std::string(ships[1]) + orders};
  EXPECT_TRUE(expected.contains(attack.briefing)) << attack.briefing;
}

// A dogfight needs three types, and with "any target" all of them are drawn, so the world offers
// four.
TEST(PlaceObjectives, DogfightPlacesThreeObjectivesAndSetsTheCounter) {
  StageFixture f(targets("any target", "any target"));
  f.load(World({"bridge", "armor", "train", "HQ"}).texts());
  // Set before `pass`, since the count is decided there from the game type.
  f.frame.settings.game_type = GameType::dogfight;
  f.allied().drawn.scenario = Scenario::dogfight_bombing;
  f.pass(Side::allied);

  EXPECT_EQ(f.count, 3);
  EXPECT_NE(f.console.str().find("Number of objectives: 3\n"), std::string::npos);
  const auto& logic = f.pieces.mission_logic;
  // Searching from the counter's name makes sure its own field is read. The axis counter keeps 2
  // because no axis pass has run.
  EXPECT_EQ(find_substr(logic, "Counter = ", ";", logic.find("objective_total_allied")), "3");
  EXPECT_EQ(find_substr(logic, "Counter = ", ";", logic.find("objective_total_axis")), "2");
  EXPECT_EQ(f.placed_of(Side::allied).types.size(), 3u);
  EXPECT_EQ(f.placed_of(Side::allied).groups.size(), 3u);
  for (const auto& objective : f.placed_of(Side::allied).groups) EXPECT_FALSE(objective.empty());
  for (std::string_view name : {"objective3_allied_1", "objective3_allied_2"}) {
    EXPECT_TRUE(find_group(f.pieces.placed_defences, name)) << name;
  }
}

TEST(SetPatrolSwitches, OnlyAPatrolSideTurnsItsSwitches) {
  const std::string before = World({"bridge"}).texts().logic;
  // Reads the first such field after the name, which works because the blocks write their name
  // before their fields.
  const auto value_after = [](const std::string& logic, std::string_view name, std::string_view field) {
    return find_substr(logic, field, ";", logic.find(name));
  };
  for (const Scenario scenario : {Scenario::patrol, Scenario::bombing}) {
    // Both sides are built without the fixture, as this step needs nothing but the settings and
    // the logic text.
    SideSettings allied, axis;
    allied.drawn.scenario = scenario;
    axis.start.side = Side::axis;
    axis.drawn.scenario = Scenario::patrol;  // the logic holds no axis switches: nothing changes for it
    std::string logic = before;
    logic = set_patrol_switches(allied, std::move(logic));
    logic = set_patrol_switches(axis, std::move(logic));
    if (scenario == Scenario::patrol) {
      EXPECT_EQ(value_after(logic, "patrol_objective_allied", "Random = "), "100");
      EXPECT_EQ(value_after(logic, "attack_objective_allied", "Random = "), "0");
      // Nothing else changed.
      EXPECT_EQ(replace_all(replace_all(logic, "Random = 100;", "Random = 50;"), "Random = 0;", "Random = 50;"),
                before);
    } else {
      EXPECT_EQ(logic, before);
    }
  }
}

// The height is a whole number drawn from a range and then multiplied by a factor that depends on
// the theatre. "low" is 450 to 750, and with 1.6 it becomes 720 to 1200; "high" with 1.6 is 3250
// to 3550 and becomes 5200 to 5680.
TEST(ChooseAttackProfile, AltitudeRangesByTheatre) {
  struct Case {
    Theatre theatre;
    const char* altitude;
    double low, high, factor;
  };
  for (const Case& c : {Case{Theatre::ww1, "low", 450, 750, 1.0}, Case{Theatre::ww2_east, "low", 720, 1200, 1.6},
                        Case{Theatre::ww2_west, "high", 5200, 5680, 1.6}}) {
    // Start values beyond the ranges on the wrong side, so the first draw replaces both.
    double lowest = 1e9, highest = 0;
    MissionFrame frame;
    frame.theatre = c.theatre;
    PlacedObjectives objectives;
    // The group is written by hand with a known position and heading, so no placing is needed
    // here.
    objectives.groups = {group("objective_bridge_allied_1", writer.point("primary_objective", {1200, 0, -300, 0, 15}))};
    objectives.types = target_types_named({"bridge", "armor"});
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      RandomSource random(seed);
      SideSettings side;
      side.drawn.scenario = Scenario::bombing;
      side.start.plane_altitude = read_altitude(c.altitude);
      const AttackProfile profile = choose_attack_profile(random, frame, side, objectives);
      const double altitude = profile.altitude;
      // Dividing by the factor has to give back a whole number, 720 / 1.6 = 450 for example. This
      // shows that the scaling comes after the draw.
      const double step = altitude / c.factor;
      EXPECT_NEAR(step, std::round(step), 1e-9);
      lowest = std::min(lowest, altitude);
      highest = std::max(highest, altitude);
      // Position and heading come from "primary_objective"; the drawn altitude takes the place of
      // its y.
      EXPECT_EQ(profile.strike_point, Position(1200, altitude, -300, 0, 15, 0));
      EXPECT_EQ(profile.payload, Payload::bombing);
    }
    // The extremes have to stay inside the range and also come within ten steps of its ends. For
    // "low" without a factor that means a lowest value under 460 and a highest over 740.
    EXPECT_GE(lowest, c.low) << c.altitude;
    EXPECT_LE(highest, c.high) << c.altitude;
    // 400 draws cover nearly the whole range of 301 values.
    EXPECT_LT(lowest, c.low + 10 * c.factor) << c.altitude;
    EXPECT_GT(highest, c.high - 10 * c.factor) << c.altitude;
  }
}

// The first part collects the briefings over several seeds for two scenarios; the second walks
// through three inputs that have to stop with an error.
TEST(ChooseAttackProfile, BriefingPayloadAndFaults) {
  const auto patrol = objective_desc("patrol").situations;
  const auto bridge = objective_desc("bridge").situations;
  const std::string patrol_orders =
      "<br><b>Your orders: </b>Patrol the lines between the two waypoints indicated on the map.<br>";
  const std::string bridge_orders =
      "<br><b>Your orders: </b>Complete the bridge objective as marked on the map. A secondary objective is also "
      "shown on the map.<br>";
  struct Case {
    Scenario scenario;
    Payload payload;
    std::set<std::string> texts;
  };
  // A patrol takes its situation from the "patrol" texts although its first objective is a bridge,
  // and it carries the bombing payload. The attack case uses the texts of the objective's own
  // type.
  const Case cases[] = {
      {Scenario::patrol, Payload::bombing, {"<b>Situation: </b>" + std::string(patrol[0]) + patrol_orders,
                             "<b>Situation: </b>" + std::string(patrol[1]) + patrol_orders}},
      {Scenario::attack, Payload::attack, {"<b>Situation: </b>" + std::string(bridge[0]) + bridge_orders,
                             "<b>Situation: </b>" + std::string(bridge[1]) + bridge_orders}},
  };
  const MissionFrame frame;
  PlacedObjectives objectives;
  objectives.groups = {group("objective_bridge_allied_1", writer.point("primary_objective"))};
  objectives.types = target_types_named({"bridge", "armor"});
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      RandomSource random(seed);
      SideSettings side;
      side.drawn.scenario = c.scenario;
      side.start.plane_altitude = read_altitude("medium");
      const AttackProfile profile = choose_attack_profile(random, frame, side, objectives);
      EXPECT_EQ(profile.payload, c.payload);
      seen.insert(profile.briefing);
    }
    // Comparing the sets checks two things at once: both situations are drawn within twenty seeds,
    // and no other text appears.
    EXPECT_EQ(seen, c.texts) << scenario_number(c.scenario);
  }

  RandomSource random(1);
  SideSettings side;
  side.drawn.scenario = Scenario::bombing;
  // `read_altitude` accepts this value; the error comes when the profile is chosen, and it names
  // the side's key.
  side.start.plane_altitude = read_altitude("very high");
  // Captures by reference, so each later change to `side` or `objectives` is seen by the next
  // call.
  const auto profile_error = [&] { return error_of([&] { (void)choose_attack_profile(random, frame, side, objectives); }); };
  EXPECT_NE(profile_error().find("plane_altitude_allied"), std::string::npos);
  // The altitude is put right first, so that the next error can come only from the type without a
  // description.
  side.start.plane_altitude = read_altitude("low");
  objectives.types = target_types_named({"castle", "armor"});
  EXPECT_NE(profile_error().find("castle"), std::string::npos);
  // The groups stay filled; an empty list of types is enough to stop.
  objectives.types.clear();
  EXPECT_EQ(profile_error(), "side allied has no objectives");
}

TEST(WithIconsEnabled, EnablesEveryIconInsideAnObjective) {
  // An entity before the icons keeps its field; an icon without a field of its own shares
  // the next one.
  const std::string objective =
      group("objective_bridge_allied_1",
            writer.block({.keyword = "MCU_TR_Entity", .name = "Entity", .fields = {"Enabled = 0"}}) +
                writer.block({.keyword = "MCU_Icon", .name = "Bare"}) + icon("First", "5") + icon("Second", "6", 1) +
                icon("Third", "7"));
  // The expected text is made from the input by setting the fields from the first "MCU_Icon" on,
  // so the entity before it keeps "Enabled = 0". The second icon was on already and has to stay
  // on.
  std::string expected = objective;
  const auto after_icons = expected.find("MCU_Icon");
  expected = replace_substr(expected, "Enabled = ", ";", "1", after_icons, false);
  EXPECT_EQ(with_icons_enabled(objective), expected);
}

// The templates hold disabled icons, so "0" means the group was left as it was. The loop covers
// the secondary objective as well as the main one.
TEST(PlaceObjectives, EnemyObjectivesShowTheirIconsOnlyWhenVisible) {
  for (const bool visible : {false, true}) {
    StageFixture f(targets("bridge", "any target"));
    f.load(World({"bridge", "armor", "train"}).texts());
    f.frame.settings.enemy_objective_visible = visible;
    f.allied().drawn.scenario = Scenario::bombing;
    f.pass(Side::allied);
    for (const std::string& placed : f.placed_of(Side::allied).groups) {
      EXPECT_EQ(find_substr(placed, "Enabled = ", ";", placed.find("MCU_Icon")), visible ? "1" : "0");
    }
  }
}

}  // namespace
}  // namespace missiongen
