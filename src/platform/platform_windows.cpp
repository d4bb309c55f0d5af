#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace missiongen {
namespace {

// The first call measures and the second fills. The length is passed explicitly, so no terminating
// zero is counted or written. Empty text returns early because the call treats a length of zero as
// an error.
std::wstring to_wide(std::string_view text, UINT code_page) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string to_utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                      nullptr);
  return narrow;
}

// The ANSI code page of the system. GetACP answers it unless the program's manifest asks
// for UTF-8, as this one's does (Windows 10 1903 and later, and Wine, honour that); the
// system locale's own page then stands in. A system set to UTF-8 itself has no 8-bit page
// to offer, and Windows-1252 stands in.
UINT system_ansi_code_page() {
  const UINT active = GetACP();
  if (active != CP_UTF8) return active;
  DWORD code_page = 0;
  const int read = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                  reinterpret_cast<LPWSTR>(&code_page), sizeof code_page / sizeof(WCHAR));
  if (read == 0 || code_page == 0 || code_page == CP_UTF8) return 1252;
  return code_page;
}

// Text for a console, written as UTF-16 with WriteConsoleW: the runtime's own writes pass
// UTF-8 bytes through its 8-bit conversion, which garbles every letter beyond ASCII. A UTF-8
// sequence cut between two writes waits for its end.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::lock_guard lock(mutex_);
    pending_.append(text, static_cast<std::size_t>(count));
    write_complete();
    return count;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  int sync() override { return 0; }  // every write goes out at once

 public:
  // The end of a sequence that never came: shown as it is.
  void finish() {
    const std::lock_guard lock(mutex_);
    write(pending_);
    pending_.clear();
  }

 private:
  // Writes all of pending_ but a UTF-8 sequence at its end that lacks bytes.
  void write_complete() {
    std::size_t end = pending_.size();
    std::size_t lead = end;
    while (lead > 0 && end - lead < 4 && (static_cast<unsigned char>(pending_[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto byte = static_cast<unsigned char>(pending_[lead - 1]);
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      if (length > 1 && end - (lead - 1) < length) end = lead - 1;
    }
    write(std::string_view(pending_).substr(0, end));
    pending_.erase(0, end);
  }
  void write(std::string_view text) const {
    const std::wstring wide = to_wide(text, CP_UTF8);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
      if (!WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) || written == 0) return;
      done += written;
    }
  }

  HANDLE console_;
  std::mutex mutex_;
  std::string pending_;
};

// A stream's own buffer, while the console buffer stands in for it.
struct ConsoleStream {
  std::ostream* stream;
  DWORD handle;
  std::streambuf* before = nullptr;
  ConsoleBuffer* buffer = nullptr;
};
ConsoleStream console_streams[] = {{&std::cout, STD_OUTPUT_HANDLE}, {&std::cerr, STD_ERROR_HANDLE}};

// One argument quoted so that the program's command-line parser gives it back whole.
void append_quoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  // Backslashes are held back until the next character is known, since their meaning depends on
  // whether a quote follows.
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote each backslash is doubled and one more escapes the quote: one backslash and a
    // quote become three backslashes and a quote. Before other characters they stay as they are.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // The closing quote follows these, so they are doubled as well: without that, a folder ending in
  // a backslash would escape the quote and swallow the next argument.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Zero stands for no console, in which case nothing is changed or restored.
UINT console_code_page_before = 0;

}  // namespace

std::filesystem::path native_path(std::string_view built_path) {
  return std::filesystem::path(to_wide(built_path, CP_UTF8));
}

std::string eight_bit_to_utf8(std::string_view text) { return to_utf8(to_wide(text, system_ansi_code_page())); }

std::string system_message(const std::error_code& error) {
  // Only values of the system category are Windows error numbers; the same number in another
  // category means a different error.
  if (error.category() != std::system_category()) return error.message();
  LPWSTR buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `buffer`, hence
  // the cast; LocalFree must release it. IGNORE_INSERTS leaves marks such as %1 in place, as no
  // values for them are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(error.value()), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return "system error " + std::to_string(error.value());
  // Copied before the buffer is freed. System messages usually end in a line break, which is
  // trimmed so that the text can stand inside a line.
  std::string text = to_utf8(std::wstring_view(buffer, length));
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the command line cannot be split, the arguments of main serve instead, again without the
  // program's name.
  if (wide == nullptr) return {argv + std::min(argc, 1), argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(to_utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::filesystem::path argument_path(std::string_view argument) {
  std::wstring path = to_wide(argument, CP_UTF8);
  // No Windows file name can hold a quote, but one can slip in: a folder typed as "C:\maps\" in
  // quotes arrives as C:\maps" because the last backslash escapes the closing quote.
  std::erase(path, L'"');
  return std::filesystem::path(path);
}

ProgramEnd run_and_wait(const std::filesystem::path& program, const std::vector<ProgramArgument>& arguments,
                        const std::filesystem::path& working_folder, std::ostream& echo) {
  const std::wstring program_path = std::filesystem::absolute(program).wstring();
  std::wstring command_line;
  // The program's own path comes first, since the child takes the first item of its command line
  // as its name.
  append_quoted(command_line, program_path);
  for (const auto& argument : arguments) {
    command_line += L' ';
    append_quoted(command_line, argument);
  }
  ProgramEnd end;
  const auto last_error = [] { return std::error_code(static_cast<int>(GetLastError()), std::system_category()); };
  // The program writes both output streams into one pipe, whose reading end stays here.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output_read = nullptr, output_write = nullptr;
  // Both ends are created inheritable, then the reading end is taken out, so that the child
  // receives the writing end alone.
  if (!CreatePipe(&output_read, &output_write, &inherited, 0) ||
      !SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0)) {
    end.start_error = last_error();
    if (output_read != nullptr) CloseHandle(output_read);
    if (output_write != nullptr) CloseHandle(output_write);
    return end;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output_write;
  startup.hStdError = output_write;
  PROCESS_INFORMATION process{};
  const std::wstring folder = working_folder.wstring();
  // Handles must be inherited for the child to reach the pipe. The command line is passed as
  // writable memory because CreateProcessW may change it.
  const bool started = CreateProcessW(program_path.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.c_str(), &startup, &process);
  // Read before CloseHandle, which could overwrite the last error.
  if (!started) end.start_error = last_error();
  CloseHandle(output_write);  // the pipe ends when the program's copy closes
  if (started) {
    char buffer[4096];
    DWORD read_bytes = 0;
    // ReadFile fails once the last writing handle is closed; this is the usual end of the loop,
    // not an error to report.
    while (ReadFile(output_read, buffer, sizeof buffer, &read_bytes, nullptr) && read_bytes > 0) {
      const std::string_view chunk(buffer, read_bytes);
      echo << chunk;
      echo.flush();
      keep_output_end(end.output, chunk);
    }
    // Waiting comes after reading: a child blocked on a full pipe would never end.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
    end.exit_status = static_cast<int>(exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(output_read);
  return end;
}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  // WRITE_THROUGH returns only after the move has reached the disk. Copying is not allowed here,
  // so a target on another volume gives an error.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error.clear();
  } else {
    error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
  }
}

bool open_in_browser(const std::string& address) {
  const std::wstring wide = to_wide(address, CP_UTF8);
  // ShellExecuteW returns a number in the shape of a handle; values up to 32 are errors.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

unsigned usable_core_count() {
  // The mask covers the process's processor group (at most 64 cores), the one its threads
  // run in.
  DWORD_PTR process_mask = 0;
  DWORD_PTR system_mask = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) != 0 && process_mask != 0) {
    unsigned count = 0;
    for (DWORD_PTR mask = process_mask; mask != 0; mask &= mask - 1) ++count;
    return count;
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

void prepare_console() {
  console_code_page_before = GetConsoleOutputCP();
  if (console_code_page_before != 0) SetConsoleOutputCP(CP_UTF8);
  for (ConsoleStream& stream : console_streams) {
    const HANDLE handle = GetStdHandle(stream.handle);
    DWORD mode = 0;
    // Redirected to a file or a pipe, the bytes go out as they are.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) continue;
    stream.stream->flush();
    // Never freed: the runtime flushes the streams after every static object is gone.
    stream.buffer = new ConsoleBuffer(handle);
    stream.before = stream.stream->rdbuf(stream.buffer);
  }
}

void finish_console(std::ostream& out) {
  out.flush();
  if (console_code_page_before != 0) SetConsoleOutputCP(console_code_page_before);
  // A terminal's shell shares the console, so the program is not alone on it.
  DWORD attached[2];
  const bool alone = GetConsoleProcessList(attached, 2) == 1;
  DWORD mode = 0;
  const bool input_is_console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  if (alone && input_is_console) {
    out << "Press Enter to close" << std::endl;
    std::string line;
    std::getline(std::cin, line);
  }
  for (ConsoleStream& stream : console_streams) {
    if (stream.before == nullptr) continue;
    stream.stream->flush();
    stream.buffer->finish();
    stream.stream->rdbuf(stream.before);
    stream.before = nullptr;
  }
}

}  // namespace missiongen
