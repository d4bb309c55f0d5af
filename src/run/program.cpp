#include "run/program.h"

#include <iostream>

#include "run/generate_mission.h"
#include "run/generation_error.h"

namespace missiongen {

int run_program(const AfterGeneration& after_generation) {
  RandomSource random = RandomSource::from_platform();
  RunContext context;
  context.random = &random;
  context.started_as_program = true;
  context.after_generation = after_generation;
  try {
    generate_mission(context);
    return 0;
  } catch (const GenerationError& error) {
    std::cout.flush();
    std::cerr << "Error: " << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    // Not a fault the run foresaw, but still no crash: the same report and status.
    std::cout.flush();
    std::cerr << "Error: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace missiongen
