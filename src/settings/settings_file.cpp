/*
 * Reads the settings file whole and turns whatever stands in the way into one message naming the
 * file. settings_file_bytes does the work and returns either the bytes or a fault text;
 * read_settings_file calls it and turns a fault into an exception. The checks run from the outside
 * in: a missing file, other read errors, the kind of file, its size, then encoding mark, line ends
 * and emptiness, and the first to fail gives the message. The bytes are handed on undecoded, with
 * a UTF-8 mark still in front.
 */
#include "settings/settings_file.h"

#include <new>
#include <system_error>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "files/file_faults.h"
#include "files/text_files.h"
#include "files/written_files.h"
#include "platform/platform.h"
#include "platform/platform_files.h"

namespace missiongen {

SettingsFileReading settings_file_bytes(const std::filesystem::path& file, bool named_by_option) {
  const auto fault = [](std::string why) { return SettingsFileReading{std::nullopt, std::move(why)}; };
  // In full: a program started as administrator or from inside a zip viewer starts in a
  // folder its user never chose.
  const std::string name = quoted(full_path_text(file));
  FileBytes read;
  try {
    read = read_regular_file(file, settings_limit.bytes);
  } catch (const std::bad_alloc&) {
    return fault("cannot read settings file " + name + ": not enough memory for it");
  }
  // Tested ahead of the general error below, which would otherwise take this case and lose the
  // advice on where to look.
  if (read.error == std::errc::no_such_file_or_directory) {
    return fault("settings file " + name +
                 (named_by_option ? " not found: check the path given with --config"
                                  : " not found: the generator reads it from the folder it starts in, " +
                                        quoted(full_path_text(file.parent_path().empty() ? std::filesystem::path(".")
                                                                                         : file.parent_path()))));
  }
  if (read.error) return fault("cannot read settings file " + name + ": " + file_fault_reason(file, read.error));
  if (read.kind != FileKind::regular) {
    return fault("cannot read settings file " + name + ": " + std::string(refusal_text(read.kind)));
  }
  if (read.too_large) {
    return fault("cannot read settings file " + name + ": " + too_large_text(read.size, settings_limit));
  }
  std::string& text = read.bytes;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    // Named as Notepad offers the encodings in its Save as dialogue.
    return fault("settings file " + name + " is UTF-16 text (it starts with the byte-order mark " +
                 (text[0] == '\xFF' ? "FF FE" : "FE FF") +
                 "); save it as UTF-8 or ANSI (in Notepad: File, Save as, Encoding)");
  }
  // One LF anywhere is enough to pass: "a\rb" is refused, "a\r\nb" is not.
  if (text.find('\r') != std::string::npos && text.find('\n') == std::string::npos) {
    return fault("settings file " + name + " ends its lines with CR alone; save it with LF or CR LF line ends");
  }
  // The mark is skipped for the blank test alone: a file of EF BB BF 0D 0A counts as empty. The
  // view points into text, so it must not be used once text is moved out below.
  const std::string_view content = std::string_view(text).substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return fault("settings file " + name + " is empty: it holds no section and no setting");
  }
  return {std::move(text), {}};
}

std::string read_settings_file(const std::filesystem::path& file, bool named_by_option) {
  SettingsFileReading reading = settings_file_bytes(file, named_by_option);
  if (!reading.bytes) throw GenerationError(reading.fault);
  return std::move(*reading.bytes);
}

}  // namespace missiongen
