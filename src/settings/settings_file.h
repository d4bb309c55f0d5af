#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace missiongen {

// The settings file's text as read from disk. A file that is missing, cannot be read, is
// no regular file (a folder, a named pipe, a device) or is larger than settings_limit, one
// in UTF-16 (a byte-order mark FF FE or FE FF), one whose lines end in CR alone and one
// that is empty (or holds only blanks and a UTF-8 mark) stop the run with a message naming
// the file and what is wrong. `named_by_option`: the file was named with --config rather
// than found in the folder the generator starts in, which the message for a missing file says.
[[nodiscard]] std::string read_settings_file(const std::filesystem::path& file, bool named_by_option = false);

// The same, for a caller that answers a file that does not read (the page): its bytes, or
// none and the message that says why.
struct SettingsFileReading {
  std::optional<std::string> bytes;
  std::string fault;
};
[[nodiscard]] SettingsFileReading settings_file_bytes(const std::filesystem::path& file, bool named_by_option = false);

}  // namespace missiongen
