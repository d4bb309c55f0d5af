#include <string>
#include <vector>

#include "program/program.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  // The arguments as the user typed them, in UTF-8, whatever the system's 8-bit code page.
  const std::vector<std::string> arguments = missiongen::program_arguments(argc, argv);
  std::vector<const char*> pointers{argc > 0 ? argv[0] : "missiongen"};
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return missiongen::run_program(static_cast<int>(pointers.size()), pointers.data());
}
