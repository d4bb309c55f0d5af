/*
 * Runs what follows a written mission: first the converter, when asked for, then the removal of
 * the text mission, which goes ahead only if no requested conversion failed. The end of the
 * converter's run is turned into fault lines, and an empty list of them is what counts as success.
 * Those lines quote the tail of the captured output, so the reason a converter printed stands
 * beside its exit status. Failures of either step end up as text on the warnings stream, not as a
 * result the caller can test.
 */
#include "pipeline/post_steps.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "files/file_faults.h"

namespace missiongen {
namespace {

constexpr std::size_t converter_lines_shown = 5;

// An exit status as the system shows it: Windows gives its failure codes in hexadecimal.
std::string exit_status_text(int status) {
  // The cast makes a negative status large, so it takes the hexadecimal form: -1073741819 becomes
  // "3221225477 (0xc0000005)", while 2 stays "2".
  const auto code = static_cast<std::uint32_t>(status);
  if (code <= 0xFFFF) return std::to_string(status);
  // A 32-bit code needs at most 8 hex digits, so the conversion always fits; it writes no
  // terminator, hence the end pointer.
  char hex[16];
  const auto end = std::to_chars(hex, hex + sizeof hex, code, 16).ptr;
  return std::to_string(code) + " (0x" + std::string(hex, end) + ")";
}

}  // namespace

// Walks backwards from the end, so a long output is not split as a whole. With "a\n\nb\n" and a
// count of 2 it passes over the two empty lines and returns "a", "b".
std::vector<std::string> last_lines(std::string_view output, std::size_t count) {
  std::vector<std::string> lines;
  std::size_t end = output.size();
  while (end > 0 && lines.size() < count) {
    // After the first round `end` is the position of a line feed, and searching from `end - 1`
    // steps past it; the loop's `end > 0` keeps that from wrapping.
    const std::size_t start = output.rfind('\n', end - 1);
    const std::size_t first = start == std::string_view::npos ? 0 : start + 1;
    std::string_view line = output.substr(first, end - first);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // Blank lines do not use up the count, and inserting at the front restores the order of
    // printing.
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) lines.emplace(lines.begin(), line);
    end = start == std::string_view::npos ? 0 : start;
  }
  return lines;
}

std::vector<std::string> converter_fault_lines(const std::filesystem::path& converter, const ProgramEnd& end) {
  const std::string name = quoted(utf8_text(converter));
  if (end.start_error) {
    // Windows says only "The directory name is invalid" for the missing working folder.
    const std::filesystem::path folder = converter.parent_path();
    std::error_code ignored;
    // With the error code, a folder that cannot be examined counts as missing instead of throwing;
    // a bare file name has no folder to test.
    const std::string reason = !folder.empty() && !std::filesystem::is_directory(folder, ignored)
                                   ? "its folder " + quoted(utf8_text(folder)) + " does not exist"
                                   : file_fault_reason(converter, end.start_error);
    return {"Could not start the converter " + name + ": " + reason,
            "  Check that il2_path names the simulator's folder, which holds bin\\resaver\\" +
                std::string(converter_name) + ", or set create_msbin = 0 to leave the mission unconverted."};
  }
  if (end.signal == 0 && end.exit_status == 0) return {};
  std::string head = "The converter " + name +
                     (end.signal != 0 ? " was stopped by signal " + std::to_string(end.signal)
                                      : " failed with exit status " + exit_status_text(end.exit_status));
  const std::vector<std::string> tail = last_lines(end.output, converter_lines_shown);
  if (tail.empty()) return {head + " and printed nothing"};
  std::vector<std::string> lines{head + "; its last lines:"};
  for (const std::string& line : tail) lines.push_back("  " + line);
  return lines;
}

void run_post_steps_of(const PostSteps& steps, const RunStreams& streams, WrittenFiles* written) {
  std::ostream& console = streams.progress;
  // Stays true when no conversion was asked for, so the removal can then go ahead alone.
  bool converted = true;
  if (steps.run_converter) {
    console << converter_name << " -t -d " << quoted(utf8_text(steps.data_folder)) << " -f "
            << quoted(utf8_text(steps.mission_file)) << "\n\n";
    // Shows the command before the wait, which may be long.
    console.flush();
    // The paths go to the converter as the system's own paths, never through 8-bit text.
    const auto word = [](std::string_view text) { return std::filesystem::path(text).native(); };
    const std::vector<ProgramArgument> arguments{word("-t"), word("-d"), steps.data_folder.native(), word("-f"),
                                                 steps.mission_file.native()};
    const std::filesystem::path converter = steps.converter_folder / converter_name;
    const ProgramEnd end = run_and_wait(converter, arguments, steps.converter_folder, console);
    // Its output may stop without a line end.
    if (!end.output.empty() && end.output.back() != '\n') console << '\n';
    console.flush();
    const std::vector<std::string> faults = converter_fault_lines(converter, end);
    for (const std::string& line : faults) streams.warnings << line << '\n';
    converted = faults.empty();
  }
  if (steps.remove_mission_file && !converted) {
    // Without the converted files the text mission is the only one the game can load.
    streams.warnings << "Keeping " << quoted(utf8_text(steps.mission_file))
                     << " although no_mission = 1: the converter did not convert it\n";
    return;
  }
  if (steps.remove_mission_file) {
    console << "Removing " << quoted(utf8_text(steps.mission_file)) << '\n';
    std::error_code error;
    // An already absent file gives false without an error, so the warning then carries no reason.
    if (!std::filesystem::remove(steps.mission_file, error) || error) {
      console.flush();
      streams.warnings << "Could not remove " << quoted(utf8_text(steps.mission_file))
                       << (error ? ": " + file_fault_reason(steps.mission_file, error) : std::string()) << '\n';
    } else if (written != nullptr) {
      written->remove(steps.mission_file);
    }
  }
}

void run_post_steps_of(const PostSteps& steps, std::ostream& console, WrittenFiles* written) {
  run_post_steps_of(steps, RunStreams{console, console}, written);
}

}  // namespace missiongen
