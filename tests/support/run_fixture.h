#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/random_source.h"
#include "pipeline/after_generation.h"

namespace missiongen {
class SharedInputs;
}

namespace missiongen::testing {

// What a fixture's config.ini starts as.
enum class ExampleSettings {
  // The shipped example with a fixed date (15.09.1942), its MISSION countries for every
  // map and no aircraft_by_date: the runs the tests compare stay the same from seed to seed.
  fixed,
  // The shipped example as it is: a random date, each map's own countries, aircraft by date.
  as_shipped,
};

// A working folder in a fresh temporary directory holding a copy of the shipped example
// (config.ini and templates), whose settings a test edits before running the generator.
class RunFixture {
 public:
  explicit RunFixture(ExampleSettings settings = ExampleSettings::fixed);
  ~RunFixture();
  RunFixture(const RunFixture&) = delete;
  RunFixture& operator=(const RunFixture&) = delete;

  // Sets the first `key` in config.ini (at or after the head of `section`, when given) to
  // `value`; the key must be there.
  void set(std::string_view key, std::string_view value, std::string_view section = {});
  // Drops the first `key` (at or after the head of `section`, when given).
  void remove(std::string_view key, std::string_view section = {});
  // Appends text to config.ini.
  void append(std::string_view text);
  void write_config(std::string_view text);
  [[nodiscard]] std::string config() const;

  // The clock of every run: the briefing's creation time.
  FixedClock clock{"2024-05-01 10:20"};

  // One run with a seeded random source; returns the console output. Throws
  // GenerationError like the run itself.
  std::string run(std::string_view date = {}, std::uint64_t seed = 1, bool as_program = false);

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  // The templates folder: a copy of the shipped examples' templates.
  [[nodiscard]] std::filesystem::path templates() const { return folder_ / "templates"; }
  // The output file of the configured game type with this extension (".mission", ".eng").
  [[nodiscard]] std::filesystem::path output(std::string_view extension,
                                             std::string_view game_folder = "Multiplayer/Cooperative") const;
  [[nodiscard]] bool any_output_written() const;

  // What the runs do after writing (the check, the picture); the default like the program.
  AfterGeneration after_generation;
  // When set, the runs share the inputs read once, as a batch's do.
  SharedInputs* shared = nullptr;

 private:
  std::filesystem::path folder_;
};

[[nodiscard]] std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);
// Drops the brace that closes the first child of Helpers_A (opened on line 14) in the
// fixture's Stalingrad template, as an author's slip would.
void drop_a_helpers_brace(const RunFixture& fixture);
[[nodiscard]] std::filesystem::path source_dir();

}  // namespace missiongen::testing
