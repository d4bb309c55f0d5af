#include "pipeline/shared_inputs.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "pipeline/input_digests.h"
#include "settings/settings.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

struct Written {
  std::string console, mission, labels;
  friend bool operator==(const Written&, const Written&) = default;
};

Written run_and_read(RunFixture& fixture, std::uint64_t seed) {
  Written written;
  written.console = fixture.run({}, seed);
  written.mission = read_file(fixture.output(".mission"));
  written.labels = read_file(fixture.output(".eng"));
  return written;
}

// Runs that share their inputs (a batch, a dry run) write what each would write alone,
// however many came before them, over game types whose runs cut different groups.
TEST(SharedInputs, RunsThatShareWriteWhatEachWritesAlone) {
  RunFixture fixture;
  for (const char* game_type : {"cooperative", "dogfight"}) {
    fixture.set("game_type", game_type, "MISSION");
    SharedInputs shared;  // the settings as they are now: shared inputs are read once
    for (const std::uint64_t seed : {1, 2}) {
      fixture.shared = nullptr;
      const Written alone = run_and_read(fixture, seed);
      fixture.shared = &shared;
      EXPECT_EQ(run_and_read(fixture, seed), alone) << game_type << " seed " << seed << ", first shared run";
      EXPECT_EQ(run_and_read(fixture, seed), alone) << game_type << " seed " << seed << ", from what is kept";
    }
  }
}

// A stop in a run that shares its templates still says where their braces fail, and a
// failure is met again by the next run, not kept.
TEST(SharedInputs, AStopStillNamesAnUnbalancedBrace) {
  RunFixture fixture;
  const auto file = fixture.templates() / "Stalingrad_template.mission";
  testing::drop_a_helpers_brace(fixture);
  SharedInputs shared;
  fixture.shared = &shared;
  const std::string expected = "group \"Helpers_A\" not found in the location template \"Stalingrad_template\"; the "
                               "braces of " + quoted(file.string()) + " do not balance: the \"{\" on line 14 is never "
                               "closed";
  EXPECT_EQ(error_of([&] { fixture.run(); }), expected);
  EXPECT_EQ(error_of([&] { fixture.run(); }), expected);
}

// The settings digest is that of what the settings say: comments, blank lines, spacing,
// the case of keys and the order of lines do not count; every section, key and value does.
TEST(InputDigests, TheSettingsDigestCoversSectionsKeysAndValuesOnly) {
  const std::string base = "[DEFAULT]\npath = a\n\n[MISSION]\nmap = Kuban\nseed = 3\n";
  const auto digest = [](std::string_view text) { return settings_digest(Settings::parse(text)); };
  for (const char* same : {
           "# a comment\n[DEFAULT]\npath = a\n\n[MISSION]\n; another\nmap = Kuban\nseed = 3\n",
           "[DEFAULT]\npath=a\n[MISSION]\nMAP =   Kuban\nseed = 3\n\n\n",
           "[MISSION]\nseed = 3\nmap = Kuban\n[DEFAULT]\npath = a\n",
           "[DEFAULT]\r\npath = a\r\n[MISSION]\r\nmap = Kuban\r\nseed = 3\r\n",
       }) {
    EXPECT_EQ(digest(same), digest(base)) << same;
  }
  for (const char* other : {
           "[DEFAULT]\npath = a\n[MISSION]\nmap = Kuban\nseed = 4\n",
           "[DEFAULT]\npath = a\n[MISSION]\nmap = Kuban\nseed = 3\nextra = 1\n",
           "[DEFAULT]\npath = a\n[MISSION]\nmap = Kuban\nseed = 3\n[Kuban]\n",
           "[DEFAULT]\npath = a\n[MISSIONS]\nmap = Kuban\nseed = 3\n",
           "[DEFAULT]\npath = a\n[MISSION]\nmap = Kuban\nseed =\n  3\n",
           "[DEFAULT]\npath = a\n[MISSION]\nmap = Kuban\n[seed = 3]\n",
       }) {
    EXPECT_NE(digest(other), digest(base)) << other;
  }
}

}  // namespace
}  // namespace missiongen
