#include "run/program.h"

#include <iostream>

#include "run/generation_error.h"

namespace missiongen {

int run_program() {
  try {
    return 0;
  } catch (const GenerationError& error) {
    std::cerr << "Error: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace missiongen
