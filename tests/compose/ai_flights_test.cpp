/*
 * Tests how AI flights are made from template text, at three levels. Writer and helper_group build
 * small templates as strings, and Fixture joins them so that create_AI_flight can be tried on one
 * flight at a time. StageFixture adds settings, countries, attack profiles and routes for both
 * sides, and drives make_ai_flights and make_lone_fighters over them. The results are random, so
 * the tests either run many seeds and check ranges, or read the drawn size set back from the
 * result. Positions and counts are read from the text of the finished flights.
 */
#include "compose/ai_flights.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <set>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/mission_keys_double.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

// Writes patrol templates, each block with a fresh Index, and keeps the indices of the
// planes for the entities that name them.
class Writer : public testing::TemplateWriter {
 public:
  // A flight: its areas, `planes` planes with their entities and the two intercept
  // switches, every object at `at`.
  std::string flight(std::string_view name, int areas, int planes, const Position& at,
                     std::string_view template_id = "yak1s69") {
    std::string children;
    // All areas start at the same place, so an area found at a patrol point later was put there by
    // the code under test. With no areas the loop writes none.
    for (int n = 1; n <= areas; ++n) {
      children += point("Area_" + std::to_string(n), at, {"Area = 1000", "Speed = 300"});
    }
    const std::string id(template_id);
    for (int i = 1; i <= planes; ++i) {
      // The aircraft id occurs once in Script and twice in Model, so a test can tell whether a
      // change of aircraft reached all of them.
      children += block({.keyword = "Plane",
                         .name = "Plane_" + std::to_string(i),
                         .at = at,
                         .fields = {"Script = \"LuaScripts\\WorldObjects\\Planes\\" + id + ".txt\"",
                                    "Model = \"graphics\\planes\\" + id + "\\" + id + ".mgm\"", "Country = 101",
                                    "Skin = \"\"", "PayloadId = 0", "WMMask = 1", "Fuel = 1"}});
      // Has to be read before the entity is written, since each block takes a new index and
      // last_index would then give the entity's.
      plane_indices.push_back(std::to_string(last_index()));
      children += block({.keyword = "MCU_TR_Entity",
                         .name = "ent",
                         .at = at,
                         .fields = {"Enabled = 1", "MisObjID = " + plane_indices.back()}});
    }
    // Both switches start with Random = 25, which is none of the chances the tests expect (50 and
    // 100), so a switch left untouched shows up.
    children +=
        block({.keyword = "MCU_Timer", .name = "intercept_random", .at = at, .fields = {"Time = 5", "Random = 25"}});
    children += block({.keyword = "MCU_Timer", .name = "Switch_1", .at = at, .fields = {"Time = 1", "Random = 25"}});
    return group(name, children);
  }

  // In the order of writing, over all flights of this writer. patrols_fixture writes
  // "fighters_allied_1" first, so that flight's planes come first here.
  std::vector<std::string> plane_indices;
};

// Where the template's flights stand, and their start point in "helpers_AI".
const Position FLIGHT_AT(-5000, 300, 7000);
// Differs from FLIGHT_AT in each coordinate and has a heading of 30, so a flight that was moved
// cannot be confused with one that was not.
const Position START(1000, 500, 2000, 0, 30, 0);
// Patrol points, with heights that are not whole metres.
const std::array<Position, 4> PATROL_POINTS{Position(20000, 120.6, 5000), Position(-8000, 80.25, 30000),
                                            Position(15000, 140.5, -12000), Position(-3000, 60.75, -25000)};

// A helper group with "helpers_AI" and four patrol points per side.
std::string helper_group(Writer& w) {
  // The start points bear the names of the flights, because a flight finds its start point by its
  // own name.
  std::string ai;
  for (const char* name : {"fighters_allied_1", "fighters_allied_2", "bombers_allied_1", "lonewulf_allied_1",
                           "fighters_axis_1", "fighters_axis_2", "bombers_axis_1", "lonewulf_axis_1"}) {
    ai += w.point(name, START, {"Area = 100", "Speed = 300"});
  }
  std::string patrols;
  for (const char* side : {"allied", "axis"}) {
    // Names count from 1 and the array from 0, so patrol_allied_1 lies on PATROL_POINTS[0]. Both
    // sides get the same four positions.
    for (std::size_t n = 0; n < PATROL_POINTS.size(); ++n) {
      patrols += w.point("patrol_" + std::string(side) + "_" + std::to_string(n + 1), PATROL_POINTS[n],
                         {"Area = 100", "Speed = 300"});
    }
  }
  return w.group("Helpers_A", w.group("helpers_AI", ai) + w.group("helpers_patrols", patrols));
}

// The order of the members matters: they are initialised as declared, and helpers is built with w.
// The flights added later use the same writer, so their indices go on from those of the helpers.
struct Fixture {
  Writer w;
  std::string helpers = helper_group(w);
  std::string mission;

  // Templates that hold these helpers, as a flight reads its points from.
  [[nodiscard]] Templates templates() const { return Templates("", helpers, "", ""); }
};

// Two fighter flights, one bomber flight and one lone fighter per side. The lone fighter has no
// areas and two planes whatever the arguments say; the tests of faulty templates vary the areas of
// the others.
Fixture patrols_fixture(int areas = 2, int planes = 6) {
  Fixture f;
  std::string flights;
  for (const char* side : {"allied", "axis"}) {
    const std::string s(side);
    flights += f.w.flight("fighters_" + s + "_1", areas, planes, FLIGHT_AT);
    flights += f.w.flight("fighters_" + s + "_2", areas, planes, FLIGHT_AT);
    flights += f.w.flight("bombers_" + s + "_1", areas, planes, FLIGHT_AT, "pe2s35");
    flights += f.w.flight("lonewulf_" + s + "_1", 0, 2, FLIGHT_AT);
  }
  f.mission = "# Mission File Version = 1.0;\n\n" + f.w.group("Patrols", flights);
  return f;
}

// Takes the first `key` after the first occurrence of `name`, up to the semicolon. For "Area_1"
// and "XPos = " that is the x text of the first area, as long as the block writes its name before
// its position.
std::string value_of(std::string_view text, std::string_view name, std::string_view key) {
  return find_substr(text, key, ";", text.find(name));
}

// The allied fighters `flight_id` of the fixture, `amount` planes drawn from `planes`.
AiFlightDescription fighters(const Fixture& f, const std::vector<std::string>& planes, int flight_id, int amount,
                             double altitude = 1800) {
  // Prefix and number together name the group, so "fighters_allied_" with 2 means
  // "fighters_allied_2"; the patrol prefix picks the points patrol_allied_1 to patrol_allied_4.
  return {.patrols = f.mission,
          .flight_prefix = "fighters_allied_",
          .flight_id = flight_id,
          .amount = amount,
          .planes = planes,
          .list_name = {},
          .patrol_prefix = "patrol_allied_",
          .altitude = altitude,
          .country = Country::russia,
          .season = Season::summer};
}

TEST(CreateAIFlight, AreasLieOnDistinctPatrolPointsAtTheAltitudePlusAnOffset) {
  struct Case {
    double altitude;
    int low, high;
  };
  // Below 2000 m the offset only climbs; from 2000 m on it may also descend.
  for (const Case c : {Case{1800, 250, 750}, Case{1999, 250, 750}, Case{2000, -250, 750}, Case{2001, -250, 750},
                       Case{2500, -250, 750}}) {
    // Three areas over four points, so each flight leaves one point free and the draw can vary.
    const Fixture f = patrols_fixture(3);
    // Both start outside the widest range of -250 to 750, so the first offset replaces them.
    int lowest = 1000, highest = -1000;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      RandomSource random(seed);
      const std::string flight = create_AI_flight(fighters(f, {"yak1s69"}, 1, 6, c.altitude), f.templates(), random);
      std::set<std::size_t> used;
      Position second;
      for (int n = 1; n <= 3; ++n) {
        const std::string area = "Area_" + std::to_string(n);
        const std::string x = value_of(flight, area, "XPos = ");
        // The patrol point's x and z texts are copied unchanged.
        std::size_t point = PATROL_POINTS.size();
        // The x text alone identifies the point, because the four x values differ. If none
        // matches, `point` keeps the array's size and the assertion below stops the test.
        for (std::size_t p = 0; p < PATROL_POINTS.size(); ++p) {
          if (x == format_fixed3(PATROL_POINTS[p].x)) point = p;
        }
        ASSERT_LT(point, PATROL_POINTS.size()) << area << " XPos " << x;
        EXPECT_EQ(value_of(flight, area, "ZPos = "), format_fixed3(PATROL_POINTS[point].z));
        used.insert(point);
        // The height is truncated to whole metres; the point's own height counts here.
        const std::string y = value_of(flight, area, "YPos = ");
        // Recovers the offset from the written height. For the point at 120.6 m, an altitude of
        // 1800 and an offset of 250, the sum 2170.6 is written as 2170, and 2170 - 120 - 1800
        // gives 250 again.
        const int offset = static_cast<int>(parse_int(y, "area YPos")) -
                           static_cast<int>(std::trunc(PATROL_POINTS[point].y)) - static_cast<int>(c.altitude);
        EXPECT_GE(offset, c.low) << area;
        EXPECT_LE(offset, c.high) << area;
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
        // The flight's own position depends on its second area, so that point is kept for the
        // checks below.
        if (n == 2) second = PATROL_POINTS[point];
      }
      // Three different points for three areas: none was drawn twice.
      EXPECT_EQ(used.size(), 3U);

      // The flight stands a tenth-step fraction (0 to 0.5) of the way from its start
      // towards the second area, at the altitude plus an offset without the point height.
      const Position plane = get_coords(flight, "Plane_1");
      bool on_the_way = false;
      // Tries the six allowed fractions. Towards a point at x = 20000, the last one gives 1000 +
      // 0.5 * 19000 = 10500. Both x and z must fit the same fraction; the tolerance allows for the
      // rounding of the written coordinates.
      for (int k = 0; k <= 5; ++k) {
        const double fraction = k * 0.1;
        on_the_way |= std::abs(plane.x - (START.x + fraction * (second.x - START.x))) < 0.01 &&
                      std::abs(plane.z - (START.z + fraction * (second.z - START.z))) < 0.01;
      }
      EXPECT_TRUE(on_the_way) << plane.to_string();
      EXPECT_NEAR(plane.y, std::round(plane.y), 1e-6);
      EXPECT_GE(plane.y, c.altitude + c.low);
      EXPECT_LE(plane.y, c.altitude + c.high);
      // The heading is the start point's own; the flight is not turned towards its area.
      EXPECT_EQ(value_of(flight, "Plane_1", "YOri = "), "30.000");
    }
    // Range checks alone would pass if the offset hardly varied. Over the 60 seeds it must come
    // within 100 m of both ends, so for 1800 m below 350 and above 650.
    EXPECT_LT(lowest, c.low + 100) << "offsets never reach the low end for " << c.altitude;
    EXPECT_GT(highest, c.high - 100);
  }
}

TEST(CreateAIFlight, KeepsAtMostTheAmountOfPlanesWithTheirEntities) {
  struct Case {
    int amount;
    int kept;
  };
  // Asking for eight of six planes keeps the six. Each kept plane brings its entity, and the two
  // switches stay, so an amount of 3 leaves 3 + 3 + 2 = 8 blocks.
  for (const Case c : {Case{8, 6}, Case{3, 3}, Case{1, 1}}) {
    // Without patrol areas the flight is not moved, which lets the last check compare the first
    // plane with FLIGHT_AT.
    Fixture f = patrols_fixture(0);
    RandomSource random(7);
    const std::string flight = create_AI_flight(fighters(f, {"yak1s69"}, 1, c.amount), f.templates(), random);
    EXPECT_EQ(count_occurrences(flight, "Plane_"), static_cast<std::size_t>(c.kept)) << c.amount;
    EXPECT_EQ(count_occurrences(flight, "MisObjID = "), static_cast<std::size_t>(c.kept)) << c.amount;
    for (int i = 1; i <= 6; ++i) {
      // The flight under test was written first, so its planes hold the first six indices.
      const std::string& index = f.w.plane_indices[static_cast<std::size_t>(i - 1)];
      // Planes are dropped from the end: an amount of 3 keeps Plane_1 to Plane_3.
      const bool kept = i <= c.kept;
      EXPECT_EQ(flight.find("Plane_" + std::to_string(i)) != not_found, kept) << i;
      // The entity must go with its plane, or it would name an index that no longer exists. The
      // semicolon keeps a short index from matching the start of a longer one.
      EXPECT_EQ(flight.find("MisObjID = " + index + ";") != not_found, kept) << i;
    }
    // Whole blocks go: the rest still splits into its objects, which did not move.
    EXPECT_EQ(group_blocks(flight).size(), static_cast<std::size_t>(2 * c.kept + 2));
    EXPECT_EQ(get_coords(flight, "Plane_1"), FLIGHT_AT);
  }
}

TEST(CreateAIFlight, PlaneIdSkinsAndSpeed) {
  struct Case {
    Country country;
    Season season;
    const char* skin;
  };
  // For Great Britain the skin is the same in both seasons; for Russia the season decides.
  for (const Case c : {Case{Country::great_britain, Season::summer, "Skin = \"p40e1\\p40e1_blank_08.dds\";"},
                       Case{Country::great_britain, Season::winter, "Skin = \"p40e1\\p40e1_blank_08.dds\";"},
                       Case{Country::russia, Season::winter, "Skin = \"p40e1\\p40e1_skin_01.dds\";"},
                       Case{Country::russia, Season::summer, "Skin = \"\";"}}) {
    Fixture f = patrols_fixture();
    RandomSource random(3);
    // A list with one aircraft leaves nothing to chance, so the expected skin, model and speed are
    // known for any seed.
    const std::vector<std::string> planes{"p40e1"};
    AiFlightDescription flight_description = fighters(f, planes, 2, 4);
    flight_description.country = c.country;
    flight_description.season = c.season;
    const std::string flight = create_AI_flight(flight_description, f.templates(), random);
    EXPECT_EQ(count_occurrences(flight, c.skin), 4U) << code_text(c.country) << " " << name_of(c.season);
    // One speed per patrol area. The template says 300, and the count of all speeds in the next
    // line shows that no area kept it.
    EXPECT_EQ(count_occurrences(flight, "Speed = 400;"), 2U);
    EXPECT_EQ(count_occurrences(flight, "Speed = "), 2U);
    // The id of the template's aircraft must be gone from both the script and the model path.
    EXPECT_EQ(count_occurrences(flight, "yak1s69"), 0U);
    EXPECT_EQ(count_occurrences(flight, "graphics\\planes\\p40e1\\p40e1.mgm"), 4U);
    EXPECT_NE(flight.find("Name = \"fighters_allied_2\""), not_found);
  }
}

TEST(CreateAIFlight, TemplateFaultsStopTheRun) {
  // Makes one flight with a prefix and an aircraft list of choice. The result is dropped, since
  // the tests below look at the message of the error it throws.
  const auto build = [](const Fixture& f, std::string_view prefix, const std::vector<std::string>& planes) {
    RandomSource random(1);
    AiFlightDescription flight = fighters(f, planes, 1, 4);
    flight.flight_prefix = prefix;
    (void)create_AI_flight(flight, f.templates(), random);
  };
  const Fixture normal = patrols_fixture();
  EXPECT_EQ(error_of([&] { build(normal, "fighters_allied_", {}); }),
            "the map lists no aircraft for flight \"fighters_allied_1\"");
  EXPECT_EQ(error_of([&] { build(normal, "escort_allied_", {"yak1s69"}); }),
            "group \"escort_allied_1\" not found in group \"Patrols\"");

  Fixture no_patrols = patrols_fixture();
  // The quotes are part of the search, so just the group's own name changes and the flights inside
  // stay intact.
  no_patrols.mission = replace_all(no_patrols.mission, "\"Patrols\"", "\"Flights\"");
  // The flights step looks the group up in the joined templates.
  EXPECT_EQ(error_of([&] { (void)Templates(no_patrols.mission, "", "", "").group_inside("Patrols"); }),
            "group \"Patrols\" not found in the joined templates");

  // The flight is placed on the way to its second area, so a single one is not enough. Having none
  // at all is allowed, as the test of the plane amounts relies on.
  EXPECT_EQ(error_of([&] { build(patrols_fixture(1), "fighters_allied_", {"yak1s69"}); }),
            "flight \"fighters_allied_1\" has one patrol area; it needs two or more");
  // Areas take distinct points, so five areas cannot be served by the four points of the helper
  // group.
  EXPECT_EQ(error_of([&] { build(patrols_fixture(5), "fighters_allied_", {"yak1s69"}); }),
            "flight \"fighters_allied_1\" has 5 patrol areas but group \"Helpers_A\" has only 4 points "
            "\"patrol_allied_\"");

  Fixture no_start = patrols_fixture();
  // Changes the helper text alone: the flight is still found under its name, but its start point
  // no longer is.
  no_start.helpers = replace_all(no_start.helpers, "\"fighters_allied_1\"", "\"fighters_allied_9\"");
  EXPECT_EQ(error_of([&] { build(no_start, "fighters_allied_", {"yak1s69"}); }),
            "start point \"fighters_allied_1\" not found in group \"helpers_AI\"");
}

// What both sides' AI flight steps read and make over the patrols fixture, with AI
// flights on.
struct StageFixture {
  explicit StageFixture(std::string_view config, std::uint64_t seed = 5) : keys(config), random(seed) {
    const Fixture f = patrols_fixture();
    templates = Templates(f.mission, f.helpers, "", "");
    frame.settings.ai_flights = true;
    // The map's name is also the section named in the error about an unknown aircraft.
    frame.settings.mission_map = "Stalingrad";
    for (const Side side : both_sides) {
      sides[index_of(side)].start.side = side;
      attacks[index_of(side)].altitude = 1500;
    }
    // One aircraft per list and side, so a test knows which aircraft will fly without following
    // the draw.
    allied().start.map_lists.fighters = {"yak1s69"};
    allied().start.map_lists.bombers = {"pe2s35"};
    axis().start.map_lists.fighters = {"bf109f4"};
    axis().start.map_lists.bombers = {"he111h6"};
  }

  // These two and index_of must agree: the allied side is entry 0 and the axis side entry 1 in all
  // arrays of this fixture.
  SideSettings& allied() { return sides[0]; }
  SideSettings& axis() { return sides[1]; }

  // `side`'s flights; the other side's setting gives the intercept chance.
  void make_flights(Side side) {
    // The result is stored under the side's own index, where the tests and make_fighters read it.
    // Calls draw from one shared random source, so their order changes what is drawn.
    const auto i = index_of(side);
    made[i] = make_ai_flights(keys, random, frame, templates, Season::summer, sides[i], countries[i], attacks[i]);
  }
  // The lone fighters over the sides' values as their passes would have left them.
  std::array<std::string, 2> make_fighters() {
    // Both sides' plans go in together, because a lone fighter of one side is placed on the route
    // of the other. Whatever a test wants to see here has to be set in made and routes before the
    // call.
    std::array<SidePlan, 2> plans;
    for (std::size_t i = 0; i < 2; ++i) {
      plans[i].settings = sides[i];
      plans[i].country = countries[i];
      plans[i].attack = attacks[i];
      plans[i].ai_flights = made[i];
      plans[i].started.route = routes[i];
    }
    return make_lone_fighters(random, frame, templates, Season::summer, plans);
  }

  testing::MissionKeysDouble keys;
  RandomSource random;
  MissionFrame frame;
  Templates templates;
  std::array<SideSettings, 2> sides;
  std::array<Country, 2> countries{Country::russia, Country::germany};
  std::array<AttackProfile, 2> attacks;
  std::array<AiFlights, 2> made;
  std::array<SideRoute, 2> routes;
};

// Planes in the first and the second flight of a side, one row per size set. Size set 1 means
// three planes in the first flight and five in the second. The tests read size_set from the result
// and look the expected counts up here.
constexpr std::array<std::array<std::size_t, 2>, 5> SIZES{{{4, 3}, {3, 5}, {4, 4}, {5, 3}, {6, 2}}};

// The values of the first "Random = " after every occurrence of `name`.
std::vector<std::string> chances_after(std::string_view text, std::string_view name) {
  std::vector<std::string> values;
  // Goes on one character behind each find, so each occurrence gives one value, in the order of
  // the text; two flights with one switch of this name each give two entries.
  for (auto at = text.find(name); at != not_found; at = text.find(name, at + 1)) {
    values.push_back(find_substr(text, "Random = ", ";", at));
  }
  return values;
}

TEST(MakeAIFlights, PatrolSideFliesFightersAndBombersOnItsTarget) {
  // The axis setting is given because it governs the allied flights made here; medium must come
  // out as 50.
  StageFixture t("[MISSION]\nintercept_chance_axis = medium\n");
  t.allied().drawn.scenario = Scenario::patrol;
  t.attacks[0].payload = Payload::bombing;
  t.attacks[0].strike_point = Position(42000, 1500, 43000, 0, 90, 0);
  t.make_flights(Side::allied);

  const std::string& patrols = t.made[0].patrols;
  // Cuts the text in two at the bombers' name, so that planes and loadouts are counted for each
  // flight by itself. This relies on the fighters being written first.
  const auto bombers_at = patrols.find("Name = \"bombers_allied_1\"");
  ASSERT_NE(bombers_at, not_found);
  const std::string fighters = patrols.substr(0, bombers_at);
  const std::string bombers = patrols.substr(bombers_at);
  EXPECT_NE(fighters.find("Name = \"fighters_allied_1\""), not_found);
  const auto sizes = SIZES[static_cast<std::size_t>(t.made[0].size_set)];
  EXPECT_EQ(count_occurrences(fighters, "Plane_"), sizes[0]);
  EXPECT_EQ(count_occurrences(bombers, "Plane_"), sizes[1]);
  // The bombing loadout of the Pe-2 Series 35.
  EXPECT_EQ(count_occurrences(bombers, "PayloadId = 5;"), sizes[1]);
  EXPECT_EQ(count_occurrences(bombers, "WMMask = 101;"), sizes[1]);
  EXPECT_EQ(count_occurrences(fighters, "PayloadId = 0;"), sizes[0]);
  // The bombers' second area lies exactly on the strike point, at its own height of 1500 and
  // without a random offset.
  EXPECT_EQ(get_coords(bombers, "Area_2"), t.attacks[0].strike_point);
  // The axis side's chance goes into every switch of the allied flights.
  EXPECT_EQ(chances_after(patrols, "intercept_random"), std::vector<std::string>(2, "50"));
  EXPECT_EQ(chances_after(patrols, "Switch_1"), std::vector<std::string>(2, "50"));
}

TEST(MakeAIFlights, OtherScenariosFlyTwoFighterFlights) {
  // The two settings differ so that a mix-up shows: the axis flights must take the allied side's
  // high, which gives 100, and not their own low.
  StageFixture t("[MISSION]\nintercept_chance_allied = high\nintercept_chance_axis = low\n");
  t.axis().drawn.scenario = Scenario::bombing;
  // The side flies at its own altitude, not the other side's.
  t.attacks[1].altitude = 3000;
  t.make_flights(Side::axis);
  const std::string& patrols = t.made[1].patrols;
  // From 2000 m on the offset runs from -250 to 750, so the plane stands between 2750 and 3750 m.
  // With the other side's 1500 m it could reach 2250 m at most and would fail the lower bound.
  const double start_height = get_coords(patrols, "Plane_1").y;
  EXPECT_GE(start_height, 3000 - 250);
  EXPECT_LE(start_height, 3000 + 750);
  const auto second = patrols.find("Name = \"fighters_axis_2\"");
  ASSERT_NE(second, not_found);
  ASSERT_NE(patrols.find("Name = \"fighters_axis_1\""), not_found);
  EXPECT_EQ(patrols.find("bombers_"), not_found);
  const auto sizes = SIZES[static_cast<std::size_t>(t.made[1].size_set)];
  EXPECT_EQ(count_occurrences(patrols.substr(0, second), "Plane_"), sizes[0]);
  EXPECT_EQ(count_occurrences(patrols.substr(second), "Plane_"), sizes[1]);
  // The script path ends in this text once per plane, so the count covers both flights; size set 3
  // gives 5 + 3 = 8.
  EXPECT_EQ(count_occurrences(patrols, "bf109f4.txt"), sizes[0] + sizes[1]);
  EXPECT_EQ(chances_after(patrols, "intercept_random"), std::vector<std::string>(2, "100"));
  EXPECT_EQ(chances_after(patrols, "Switch_1"), std::vector<std::string>(2, "100"));
}

TEST(MakeAIFlights, AnIdThatIsNoAircraftNamesTheMapsList) {
  for (const bool bad_bombers : {false, true}) {
    StageFixture t("[MISSION]\nintercept_chance_axis = low\n");
    // The patrol scenario sends fighters and bombers, so both lists are used and either can hold
    // the wrong id.
    t.allied().drawn.scenario = Scenario::patrol;
    (bad_bombers ? t.allied().start.map_lists.bombers : t.allied().start.map_lists.fighters) = {"zeppelin"};
    EXPECT_EQ(error_of([&] { t.make_flights(Side::allied); }),
              std::string("aircraft list ") + (bad_bombers ? "\"bombers_allied\"" : "\"fighters_allied\"") +
                  " in section [Stalingrad]: PLANES has no aircraft \"zeppelin\"");
  }
}

TEST(MakeAIFlights, WithoutAIFlightsOnlyTheAmountIsDrawn) {
  std::set<int> amounts;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // No intercept setting: it is not read.
    StageFixture t("[MISSION]\n", seed);
    t.frame.settings.ai_flights = false;
    // Even with the flights switched off this call has to be made, because it draws the size set
    // and with it whether a lone fighter is due.
    t.make_flights(Side::allied);
    const auto lone_fighters = t.make_fighters();
    amounts.insert(t.made[0].size_set);
    // Only the first row of the size table sends a lone fighter.
    EXPECT_EQ(t.made[0].lone_fighter, t.made[0].size_set == 0);
    EXPECT_TRUE(t.made[0].patrols.empty());
    // Holds for size set 0 as well, where the lone fighter is marked as due: with AI flights off
    // none is made.
    EXPECT_TRUE(lone_fighters[0].empty());
  }
  // The five rows of the size table; 40 seeds must have drawn each of them at least once.
  EXPECT_EQ(amounts, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(MakeLoneFighters, OneFighterOnTheOtherSidesRouteAboveIt) {
  for (const Theatre theatre : {Theatre::ww2_east, Theatre::ww1}) {
    // The height added to the route depends on the theatre, 750 m for the first war and 1250 m for
    // the second.
    const double raise = theatre == Theatre::ww1 ? 750 : 1250;
    bool on_wp_3 = false;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      StageFixture t("[MISSION]\n", seed);
      t.frame.theatre = theatre;
      // Set by hand in place of a call to make_flights, so that the draw of the size set does not
      // decide which side gets a fighter.
      t.made[0].lone_fighter = true;
      t.made[1].lone_fighter = false;
      SideRoute& axis = t.routes[1];
      // The x values rise from wp[2] to wp[4], so the fighter's x alone tells the checks below
      // which leg it is on.
      axis.wp[2] = Position(10000, 2000, 10000, 0, 10, 0);
      axis.wp[3] = Position(30000, 3000, 20000, 0, 45, 0);
      axis.wp[4] = Position(50000, 2000, 50000, 0, 80, 0);
      const auto lone_fighters = t.make_fighters();

      const std::string& wolf = lone_fighters[0];
      EXPECT_TRUE(lone_fighters[1].empty());
      EXPECT_NE(wolf.find("Name = \"lonewulf_allied_1\""), not_found);
      // The template group holds two planes with their entities; just one of each may remain.
      EXPECT_EQ(count_occurrences(wolf, "Plane_"), 1U);
      EXPECT_EQ(count_occurrences(wolf, "MisObjID = "), 1U);
      const Position centre = get_group_coords(wolf);
      // On the middle waypoint the fighter takes that point's heading, 45, and stands at 3000 m
      // plus the raise.
      if (std::abs(centre.x - axis.wp[3].x) < 0.01 && std::abs(centre.z - axis.wp[3].z) < 0.01) {
        on_wp_3 = true;
        EXPECT_NEAR(centre.y, axis.wp[3].y + raise, 1e-3) << theatre_names[static_cast<std::size_t>(theatre)];
        EXPECT_EQ(value_of(wolf, "Plane_1", "YOri = "), "45.000");
      } else {
        // Otherwise a quarter to three quarters of the way along one of the two legs.
        const Position& from = centre.x < axis.wp[3].x ? axis.wp[2] : axis.wp[3];
        const Position& to = centre.x < axis.wp[3].x ? axis.wp[3] : axis.wp[4];
        // The fraction is taken from x, and z and height must then agree with it. Halfway along
        // the first leg, x is 20000, z is 15000 and the height 2500 + 1250 = 3750 m in the second
        // war.
        const double fraction = (centre.x - from.x) / (to.x - from.x);
        EXPECT_GE(fraction, 0.25 - 1e-9);
        EXPECT_LE(fraction, 0.75 + 1e-9);
        EXPECT_NEAR(centre.z, from.z + fraction * (to.z - from.z), 1e-3);
        EXPECT_NEAR(centre.y, from.y + fraction * (to.y - from.y) + raise, 1e-3);
      }
    }
    // Makes sure that the checks for the waypoint itself ran for at least one of the 30 seeds in
    // this theatre.
    EXPECT_TRUE(on_wp_3) << "no seed chose wp[3]";
  }
}

}  // namespace
}  // namespace missiongen
