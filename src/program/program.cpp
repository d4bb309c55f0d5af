/*
 * Runs one command from the command line and turns its outcome into an exit status. run_program
 * prepares the console, calls run_once and puts the console back whatever happened. run_once
 * parses the arguments and hands the parsed line to serving, a dry run, generation or, through
 * run_tool, one of the file tools. Exceptions thrown by a command are reported in run_once, and
 * what escapes it is caught in run_program.
 */
#include "program/program.h"

#include <iostream>
#include <new>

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

// Expects a tool other than none and serve, which run_once sorts out first. Whatever is neither
// check nor add_scenery ends in the picture command, so a new tool needs its own branch here.
int run_tool(const CommandLine& line) {
  if (line.tool == CommandLine::Tool::check) {
    return run_check(line.tool_file, std::cout, std::cerr, line.after_generation.thresholds,
                     line.after_generation.strict_map);
  }
  if (line.tool == CommandLine::Tool::add_scenery) {
    return run_add_scenery(line.tool_file, line.scenery_file, line.scenery_group, line.scenery_output, std::cout,
                           std::cerr);
  }
  return run_picture(line.tool_file, line.picture_output, line.picture_options, std::cout, std::cerr);
}

int run_once(int argc, const char* const* argv) {
  // Parsing stands outside the try, so what it throws reaches the handlers in run_program. Without
  // a line to run, the parser's own exit status is passed on.
  const ParsedCommandLine parsed = parse_command_line(argc, argv, std::cout, std::cerr);
  if (!parsed.line) return parsed.exit_status;
  try {
    if (parsed.line->tool != CommandLine::Tool::none && parsed.line->tool != CommandLine::Tool::serve) {
      return run_tool(*parsed.line);
    }
    if (parsed.line->tool == CommandLine::Tool::serve) return serve_command(*parsed.line, std::cout);
    return parsed.line->dry_run ? dry_run_command(*parsed.line, std::cout) : generate_command(*parsed.line, std::cout, &std::cerr);
  } catch (const GenerationError& error) {
    // Flushed first so that the error appears after the output that led up to it.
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
  // Stays 1 unless run_once returns, so each handler below only has to report.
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
  // Comes last because it may take the console's stream buffers away again and wait for Enter, by
  // which time the messages must be out.
  finish_console(std::cout);
  return status;
}

}  // namespace missiongen
