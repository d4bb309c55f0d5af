/*
 * Reads the settings file whole and returns its bytes undecoded, after refusing what the
 * line-based parser could not use: UTF-16 text and lines ended by CR alone.
 */
#include "run/settings_file.h"

#include <system_error>

#include "base/numbers.h"
#include "base/text.h"
#include "base/generation_error.h"
#include "run/platform.h"
#include "run/platform_files.h"

namespace missiongen {

std::string read_settings_file(const std::filesystem::path& file) {
  const std::string name = quoted(utf8_text(file));
  std::error_code error;
  std::string text = read_file_bytes(file, error);
  // Tested before the general error so that a missing file gets the message about the start
  // folder.
  if (error == std::errc::no_such_file_or_directory) {
    throw GenerationError("settings file " + name + " not found: the generator reads it from the folder it starts in");
  }
  if (error) throw GenerationError("cannot read settings file " + name + ": " + error.message());
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    // Named as Notepad offers the encodings in its Save as dialogue.
    throw GenerationError("settings file " + name + " is UTF-16 text (it starts with the byte-order mark " +
                          (text[0] == '\xFF' ? "FF FE" : "FE FF") +
                          "); save it as UTF-8 or ANSI (in Notepad: File, Save as, Encoding)");
  }
  // One LF anywhere lets the file pass. Settings::parse splits its text at LF only, so CR alone
  // would not separate lines there.
  if (text.find('\r') != std::string::npos && text.find('\n') == std::string::npos) {
    throw GenerationError("settings file " + name + " ends its lines with CR alone; save it with LF or CR LF line ends");
  }
  return text;
}

}  // namespace missiongen
