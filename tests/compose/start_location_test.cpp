/*
 * Checks how a mission's airfield suffix is chosen and how it is reported on the console. Each
 * test joins three inputs: a key text, a mission frame for the game type, and side settings that
 * say whether the side was drawn at random. The first test goes from the plain case, where the key
 * decides, to the drawn one, where the random source does.
 */
#include "compose/start_location.h"

#include <gtest/gtest.h>

#include "compose/frame_of.h"
#include "test_support.h"

#include <set>
#include <sstream>

#include "compose/mission_keys_double.h"

namespace missiongen {
namespace {

using testing::frame_of;

// With random_config true the side counts as drawn, which is what lets the suffix come from the
// random source.
SideSettings side_of(Side side, bool random_config = false) {
  SideSettings settings;
  settings.start.side = side;
  settings.drawn.random_config = random_config;
  return settings;
}

// Supplies the section header, so a test writes only the key lines it cares about.
testing::MissionKeysDouble keys_of(std::string_view ini) {
  return testing::MissionKeysDouble("[MISSION]\n" + std::string(ini));
}

TEST(ChooseAirfieldSuffix, StartLocationGivesTheSuffixUnlessTheSideWasDrawn) {
  struct Case {
    const char* location;
    const char* suffix;
  };
  const MissionFrame cooperative = frame_of(GameType::cooperative);
  // The random source restarts from seed 5 for each case, so the three answers can differ only
  // through the key: "far behind" gives "03", "close to" gives "01".
  for (const Case c : {Case{"far behind", "03"}, Case{"not far behind", "02"}, Case{"close to", "01"}}) {
    RandomSource random(5);
    EXPECT_EQ(choose_airfield_suffix(keys_of("start_location_allied = " + std::string(c.location) + "\n"), random,
                                     cooperative, side_of(Side::allied)),
              c.suffix);
  }
  // A drawn side draws outside the dogfight type, still reading (and checking) the key.
  std::set<std::string> drawn;
  // Thirty seeds give each of the three suffixes ample chance to turn up; the set comparison fails
  // on a missing suffix and equally on an unexpected one.
  for (int seed = 0; seed < 30; ++seed) {
    RandomSource random(static_cast<std::uint64_t>(seed));
    drawn.insert(choose_airfield_suffix(keys_of("start_location_allied = far behind\n"), random, cooperative,
                                        side_of(Side::allied, true)));
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"01", "02", "03"}));
  // The side is still marked as drawn, but in the dogfight type the key decides again.
  RandomSource random(5);
  EXPECT_EQ(choose_airfield_suffix(keys_of("start_location_allied = close to\n"), random, frame_of(GameType::dogfight),
                                   side_of(Side::allied, true)),
            "01");
  // The capital F makes the value invalid. The error must come even though a drawn side would not
  // use the value, and it must name the key of the side asked for.
  EXPECT_NE(error_of([&] {
              (void)choose_airfield_suffix(keys_of("start_location_axis = Far behind\n"), random, cooperative,
                                           side_of(Side::axis, true));
            }).find("start_location_axis"),
            std::string::npos);
}

TEST(PrintAirfieldLine, NamesTheSideAndTheSuffix) {
  std::ostringstream console;
  print_airfield_line(console, side_of(Side::axis), "03");
  EXPECT_EQ(console.str(), "Airfield for axis: 03\n");
}

}  // namespace
}  // namespace missiongen
