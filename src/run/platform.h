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

// One argument of a started program, in the system's own form: paths pass unchanged.
using ProgramArgument = std::filesystem::path::string_type;

// Starts `program` with `arguments` (each passed as one argument, no shell) in
// `working_folder` and waits for it to end. False when it could not be started.
[[nodiscard]] bool run_and_wait(const std::filesystem::path& program, const std::vector<ProgramArgument>& arguments,
                                const std::filesystem::path& working_folder);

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

// A path as UTF-8 text, for messages and the console.
[[nodiscard]] inline std::string utf8_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace missiongen
