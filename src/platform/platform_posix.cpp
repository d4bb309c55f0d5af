#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/platform.h"

extern char** environ;

namespace missiongen {

std::filesystem::path native_path(std::string_view built_path) {
  // Built paths may hold backslashes, which are ordinary name characters here: "maps\a.txt" must
  // become "maps/a.txt" to mean a file in a folder.
  std::string path(built_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::path(path);
}

std::string eight_bit_to_utf8(std::string_view text) {
  std::string result;
  // Room for one byte in eight needing a second one; text with more of them just grows further.
  result.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      result += c;
    } else {
      // Each byte is taken as the code point of the same number, so two UTF-8 bytes are enough:
      // 0xE9 gives 0xC3 and 0xA9.
      result += static_cast<char>(0xC0 | (byte >> 6));
      result += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return result;
}

std::string system_message(const std::error_code& error) { return error.message(); }

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  // With argc 0 both ends of the range are argv itself, so the list is empty instead of starting
  // past the end.
  return {argv + std::min(argc, 1), argv + argc};
}

std::filesystem::path argument_path(std::string_view argument) { return std::filesystem::path(std::string(argument)); }

ProgramEnd run_and_wait(const std::filesystem::path& program, const std::vector<ProgramArgument>& arguments,
                        const std::filesystem::path& working_folder, std::ostream& echo) {
  // Made absolute before the start: the child changes to its working folder first, and a relative
  // path would then be looked up from there.
  const std::string program_path = std::filesystem::absolute(program).string();
  std::vector<char*> argv;
  // The array only borrows the characters, so program_path and the arguments must stay unchanged
  // until the start below.
  argv.push_back(const_cast<char*>(program_path.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  ProgramEnd end;
  // Both output streams of the program go into one pipe; its ends close on exec, the
  // copies made for the program's output do not.
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) {
    end.start_error = std::error_code(errno, std::generic_category());
    return end;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  pid_t child = 0;
  const int error = posix_spawn(&child, program_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // As long as this process holds a writing end, the read below never reports the end of the
  // output and the loop would hang.
  close(output[1]);
  if (error != 0) {
    close(output[0]);
    end.start_error = std::error_code(error, std::generic_category());
    return end;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t read_bytes = read(output[0], buffer, sizeof buffer);
    if (read_bytes < 0 && errno == EINTR) continue;
    // Zero means that every copy of the writing end is closed, including those passed on to
    // programs the child started.
    if (read_bytes <= 0) break;
    const std::string_view chunk(buffer, static_cast<std::size_t>(read_bytes));
    echo << chunk;
    echo.flush();
    keep_output_end(end.output, chunk);
  }
  close(output[0]);
  int status = 0;
  // A signal can interrupt the wait; without the retry the child's status would be lost.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  // On one file system the rename swaps the file in a single step; between two file systems it
  // fails and sets `error`.
  std::filesystem::rename(from, to, error);
}

bool open_in_browser(const std::string& address) {
  std::string opener = "xdg-open";
  std::vector<char*> argv{opener.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // True says that the opener was found on the PATH and started, not that a page came up.
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener ends at once, leaving the browser running; its status is not needed.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

unsigned usable_core_count() {
#ifdef __linux__
  // The mask is as wide as the kernel's count of possible cores, which may exceed the
  // fixed cpu_set_t; a mask too small is refused with EINVAL and is tried again wider.
  for (std::size_t cores = CPU_SETSIZE; cores <= (std::size_t{1} << 20); cores *= 2) {
    cpu_set_t* mask = CPU_ALLOC(cores);
    if (mask == nullptr) break;
    const std::size_t bytes = CPU_ALLOC_SIZE(cores);
    const int result = sched_getaffinity(0, bytes, mask);
    const int count = result == 0 ? CPU_COUNT_S(bytes, mask) : 0;
    CPU_FREE(mask);
    if (result == 0) return count > 0 ? static_cast<unsigned>(count) : 1U;
    if (errno != EINVAL) break;
  }
#endif
  return std::max(1U, std::thread::hardware_concurrency());
}

// A terminal shows the bytes as they are, and closes only when its user closes it.
void prepare_console() {}
void finish_console(std::ostream&) {}

}  // namespace missiongen
