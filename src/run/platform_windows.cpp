/*
 * Covers paths, child processes and file replacement through the wide-character Windows calls.
 * Narrow text is widened first, and arguments are joined into the single command line that Windows
 * hands to a new process.
 */
#include <windows.h>

#include "run/platform.h"

namespace missiongen {
namespace {

std::wstring widen(std::string_view text) {
  // The conversion call treats a length of zero as an error, so empty text returns early. For
  // other text the first call measures and the second fills.
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// One argument quoted so that the program's command-line parser gives it back whole.
void append_quoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal except before a quote. There a run of n becomes 2n + 1, the last one
    // escaping the quote: one backslash and a quote come out as three backslashes and a quote.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // A run at the end is doubled, or its last backslash would escape the closing quote, as with a
  // folder ending in a separator.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

std::filesystem::path native_path(std::string_view built_path) { return std::filesystem::path(widen(built_path)); }

bool run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& working_folder) {
  const std::wstring program_path = std::filesystem::absolute(program).wstring();
  std::wstring command_line;
  append_quoted(command_line, program_path);
  for (const auto& argument : arguments) {
    command_line += L' ';
    append_quoted(command_line, widen(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const std::wstring folder = working_folder.wstring();
  // The command line must be a writable buffer, since CreateProcessW may change it.
  if (!CreateProcessW(program_path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  // Both handles belong to the caller and stay open until closed, even after the process has
  // ended.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  // Write-through makes the call return only once the move has reached the disk.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error.clear();
  } else {
    error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
  }
}

}  // namespace missiongen
