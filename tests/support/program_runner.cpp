/*
 * Runs the built program as a user would from a shell, with a chosen working folder and arguments,
 * and collects its exit status and both output streams through two short-lived files. A second
 * helper picks the mission code out of such console text.
 */
#include "support/program_runner.h"

#include <cstdlib>

#include "support/run_fixture.h"

namespace missiongen::testing {
namespace {

// One shell word, whatever the text holds.
std::string shell_word(const std::string& text) {
  std::string word = "'";
  for (const char c : text) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

}  // namespace

ProgramOutput run_missiongen(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
  // The files lie beside the folder, not in it, so a test that lists the folder sees only what the
  // program left there.
  const auto out_file = folder.parent_path() / (folder.filename().string() + ".out");
  const auto err_file = folder.parent_path() / (folder.filename().string() + ".err");
  // The shell opens the redirections after the cd, so folder has to be an absolute path for
  // read_file to find the same files.
  std::string command = "cd " + shell_word(folder.string()) + " && " + shell_word(MISSIONGEN_PROGRAM);
  for (const std::string& argument : arguments) {
    command += ' ';
    command += shell_word(argument);
  }
  command += " > " + shell_word(out_file.string()) + " 2> " + shell_word(err_file.string());
  const int status = std::system(command.c_str());
  ProgramOutput output;
  // The shell's wait status holds the exit status in its second byte.
  output.status = (status >> 8) & 0xFF;
  output.out = read_file(out_file);
  output.err = read_file(err_file);
  std::filesystem::remove(out_file);
  std::filesystem::remove(err_file);
  return output;
}

std::string last_mission_code(const std::string& console) {
  const std::string marker = "Mission code: ";
  const auto at = console.rfind(marker);
  if (at == std::string::npos) return {};
  const auto end = console.find('\n', at);
  // The length leaves out the marker's 14 characters: with the marker at 0 and the newline at 16,
  // the code is 16 - 0 - 14 = 2 characters long.
  return console.substr(at + marker.size(), end == std::string::npos ? std::string::npos : end - at - marker.size());
}

}  // namespace missiongen::testing
