// Uses the generator as a program that embeds it does: through its one header alone.
#include "pipeline/embedded_generator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

// The mission must depend on the seed and not on the folder: seed 7 written to two folders gives
// the same bytes, and seed 8 gives others.
TEST(EmbeddedGenerator, MakesTheMissionOfItsSeedAndSaysWhereItIs) {
  RunFixture fixture;
  const auto make = [&](std::uint64_t seed, const char* folder) {
    std::ostringstream console;
    const EmbeddedMission made =
        generate_embedded_mission({.folder = fixture.folder(), .seed = seed, .output_folder = fixture.folder() / folder,
                                   .date = "20.09.1942"},
                                  console);
    EXPECT_NE(console.str().find("*** Generating new mission ***"), std::string::npos);
    EXPECT_EQ(made.mission_file, fixture.folder() / folder / "Generated_mission.mission");
    EXPECT_EQ(made.labels_file, fixture.folder() / folder / "Generated_mission.eng");
    EXPECT_TRUE(made.check_line.starts_with("Generated_mission.mission: ")) << made.check_line;
    EXPECT_TRUE(made.check_line.ends_with("; no problems")) << made.check_line;
    return read_file(made.mission_file);
  };
  // Each run gets a folder of its own, so the three missions do not overwrite one another.
  std::filesystem::create_directories(fixture.folder() / "a");
  std::filesystem::create_directories(fixture.folder() / "b");
  std::filesystem::create_directories(fixture.folder() / "c");
  const std::string first = make(7, "a");
  EXPECT_EQ(make(7, "b"), first);
  EXPECT_NE(make(8, "c"), first);
  EXPECT_NE(first.find("Date = 20.09.1942;"), std::string::npos);  // the date asked for
}

TEST(EmbeddedGenerator, AStopThrowsItsMessageAndWritesNothing) {
  RunFixture fixture;
  // The date has the right form but is no day of the calendar. As the request below leaves its own
  // date empty, the one in the settings is used and stops the run.
  fixture.set("date", "31.02.1942");
  std::ostringstream console;
  try {
    (void)generate_embedded_mission({.folder = fixture.folder(), .seed = 1, .output_folder = std::nullopt, .date = {}},
                                    console);
    ADD_FAILURE() << "no stop";
  } catch (const GenerationError& error) {
    EXPECT_NE(std::string(error.what()).find("31.02.1942"), std::string::npos) << error.what();
  }
  // A stop must come before the output is written, so that an embedding program does not pick up
  // half a result.
  EXPECT_FALSE(fixture.any_output_written());
}

}  // namespace
}  // namespace missiongen
