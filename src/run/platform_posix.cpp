/*
 * Covers the system calls for paths, text, child processes and renames on POSIX systems. Both
 * process starters spawn a child directly, without a shell, and collect its end with waitpid.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "run/platform.h"

extern char** environ;

namespace missiongen {

std::filesystem::path native_path(std::string_view built_path) {
  std::string path(built_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::path(path);
}

// Each Latin-1 byte equals its code point, so those from 0x80 up become exactly two UTF-8 bytes:
// 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string eight_bit_to_utf8(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      result += c;
    } else {
      result += static_cast<char>(0xC0 | (byte >> 6));
      result += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return result;
}

bool run_and_wait(const std::filesystem::path& program, const std::vector<ProgramArgument>& arguments,
                  const std::filesystem::path& working_folder) {
  // Made absolute here because the child changes its folder before the program is started, and a
  // relative path would then be looked up there.
  const std::string program_path = std::filesystem::absolute(program).string();
  std::vector<char*> argv;
  // The list holds pointers into these strings, which must stay alive and unchanged until the
  // spawn. The casts only satisfy the signature, and the list must end with a null pointer.
  argv.push_back(const_cast<char*>(program_path.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  pid_t child = 0;
  const int error = posix_spawn(&child, program_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Means started and ended; the child's exit status is not passed on.
  return true;
}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  std::filesystem::rename(from, to, error);
}

bool open_in_browser(const std::string& address) {
  std::string opener = "xdg-open";
  std::vector<char*> argv{opener.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener ends at once, leaving the browser running; its status is not needed.
  int status = 0;
  // Collecting the child keeps it from staying behind as a zombie process.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// A terminal shows the bytes as they are, and closes only when its user closes it.
void prepare_console() {}
void finish_console(std::ostream&) {}

}  // namespace missiongen
