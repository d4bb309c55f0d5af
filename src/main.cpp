#include <iostream>

#include "run/minimal_command_line.h"

int main(int argc, char** argv) {
  return missiongen::run_command_line(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
