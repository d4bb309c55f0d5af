#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The few things that differ between Windows and POSIX systems; one file each.
namespace missiongen {

// A path built by the run from settings texts (UTF-8), in which a backslash is a folder
// separator whatever the system.
[[nodiscard]] std::filesystem::path native_path(std::string_view built_path);

// 8-bit text that is not UTF-8, made UTF-8: read in the system's ANSI code page on
// Windows (the system's, not the program's, which the manifest makes UTF-8), and as
// Latin-1 elsewhere.
[[nodiscard]] std::string eight_bit_to_utf8(std::string_view text);

// The program's own arguments, without its name, as UTF-8 texts that hold what the user
// typed. Windows hands `argv` over in an 8-bit code page, which cannot hold every name:
// there they come from the wide command line.
[[nodiscard]] std::vector<std::string> program_arguments(int argc, const char* const* argv);

// A path named on the command line, given as UTF-8, as the system's own path. Unlike a path
// built from settings texts, a backslash stays a backslash where the system allows it in a
// name. On Windows, double quotes, which no Windows name can hold, are dropped: a folder
// typed as "C:\Missions\" arrives with a stray quote at its end.
[[nodiscard]] std::filesystem::path argument_path(std::string_view argument);

// One argument of a started program, in the system's own form: paths pass unchanged.
using ProgramArgument = std::filesystem::path::string_type;

// The system's own words for `error`: on Windows those of the system's language, which
// the runtime's text for a Windows error code is not.
[[nodiscard]] std::string system_message(const std::error_code& error);

// How a started program ended.
struct ProgramEnd {
  std::error_code start_error;  // set when the program could not be started: the system's reason
  int exit_status = 0;          // its exit status, when it ran
  int signal = 0;               // POSIX: the signal that ended it, or 0
  std::string output;           // the end of what it wrote to its standard output and error
};
// How much of a started program's output ProgramEnd keeps: the last lines are what matter.
inline constexpr std::size_t program_output_kept = 16 * 1024;

// Appends `chunk` to the output kept of a started program, keeping its last
// program_output_kept bytes.
inline void keep_output_end(std::string& kept, std::string_view chunk) {
  kept += chunk;
  if (kept.size() > program_output_kept) kept.erase(0, kept.size() - program_output_kept);
}

// Starts `program` with `arguments` (each passed as one argument, no shell) in
// `working_folder` and waits for it to end. What it writes to its standard output and
// error goes on to `echo` as it comes, and its end is kept.
[[nodiscard]] ProgramEnd run_and_wait(const std::filesystem::path& program,
                                      const std::vector<ProgramArgument>& arguments,
                                      const std::filesystem::path& working_folder, std::ostream& echo);

// Renames `from` to `to`, replacing an existing file.
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// For the program only, around its whole run: the console shows UTF-8 text.
void prepare_console();
// When the program is the only process attached to its console, which is so when it was
// started from Explorer, ends with "Press Enter to close" on `out` and waits for a line, so
// that the window does not close before its messages are read. From a terminal, from a
// script or with redirected input it never waits. Restores what prepare_console changed.
void finish_console(std::ostream& out);

// Asks the system to show `address` (a web address) in the default browser, without
// waiting. False when that could not be asked.
bool open_in_browser(const std::string& address);

// How many cores this process may run on: those its affinity mask allows (`taskset`, a
// container's cpuset, a job object's processor group), which may be fewer than the
// machine has. At least 1.
[[nodiscard]] unsigned usable_core_count();

// A path as UTF-8 text, for messages and the console.
[[nodiscard]] inline std::string utf8_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace missiongen
