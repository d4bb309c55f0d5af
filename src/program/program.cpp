#include "program/program.h"

#include <iostream>
#include <new>
#include <variant>

#include "base/generation_error.h"
#include "commands/check_command.h"
#include "commands/command_line.h"
#include "commands/dry_run.h"
#include "commands/generate_command.h"
#include "commands/picture_command.h"
#include "commands/template_command.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "serve/serve_command.h"

namespace missiongen {
namespace {

// Each command's entry, by the kind of the command.
struct RunCommand {
  GenerationTrail& trail;  // what a generation that stops has left to say
  int operator()(const GenerateCommand& command) const {
    return generate_missions(command, std::cout, &std::cerr, trail).status;
  }
  int operator()(const DryRunCommand& command) const { return dry_run_command(command, std::cout); }
  int operator()(const CheckCommand& command) const {
    return run_check(command.file, std::cout, std::cerr, command.thresholds, command.strict_map);
  }
  int operator()(const PictureCommand& command) const {
    return run_picture(command.file, command.output, command.options, std::cout, std::cerr);
  }
  int operator()(const AddSceneryCommand& command) const {
    return run_add_scenery(command.template_file, command.group_file, command.group, command.output, std::cout,
                           std::cerr);
  }
  int operator()(const ServeCommand& command) const { return serve_command(command, std::cout); }
};

int run_once(int argc, const char* const* argv) {
  const ParsedCommandLine parsed = parse_command_line(argc, argv, std::cout, std::cerr);
  if (!parsed.line) return parsed.exit_status;
  GenerationTrail trail;
  // The one place a stop is caught: every command's stop is one line and status 1.
  try {
    return std::visit(RunCommand{trail}, *parsed.line);
  } catch (const GenerationError& error) {
    print_stopped_generation(trail, std::cout);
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

}  // namespace

int run_program(int argc, const char* const* argv) {
  prepare_console();
  report_file_size_limit_as_error();
  int status = 1;
  // Nothing leaves the program as an exception: the reader of the console learns what
  // went wrong, whichever command ran.
  try {
    status = run_once(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "Error: not enough memory\n";
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "Error: " << error.what() << '\n';
  } catch (...) {
    std::cout.flush();
    std::cerr << "Error: an unexpected fault stopped the program\n";
  }
  std::cerr.flush();
  finish_console(std::cout);
  return status;
}

}  // namespace missiongen
