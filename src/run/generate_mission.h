#pragma once

#include <filesystem>
#include <iostream>
#include <string_view>

#include "run/after_generation.h"
#include "run/random_source.h"

namespace missiongen {

// Where a run reads and writes, and what it may do besides.
struct RunContext {
  std::filesystem::path working_folder = ".";  // holds config.ini; relative settings paths start here
  std::ostream* console = &std::cout;          // progress lines
  RandomSource* random = nullptr;              // REQUIRES: set
  bool started_as_program = false;             // only the program runs the converter and the removal
  AfterGeneration after_generation;            // the check of the written files, the picture
};

// One run: reads config.ini and the templates, composes the mission and writes its two
// files, then checks them and prints the check's summary. Throws GenerationError for every
// stopping fault, before any file is written; with `after_generation.strict`, also when
// the check finds a problem in the files written (they stay, the post-steps do not run).
// An empty `date` takes the date from the settings.
void generate_mission(const RunContext& context, std::string_view date = {});

// For programs that embed the generator: one run in the current folder with the console
// and a platform-seeded random source; never runs the post-steps. Throws GenerationError.
void GenerateMission(std::string_view date = {});

}  // namespace missiongen
