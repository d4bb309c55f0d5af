#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// Why `name` cannot name a file on Windows, or an empty text when it can: it is empty,
// holds one of <>:"/\|?* or a control character, ends in a dot or a blank (which Windows
// drops), or is a device name such as CON, NUL or COM1 (with or without an extension).
// Checked on every system, so that a settings file works the same everywhere.
[[nodiscard]] std::string file_name_fault(std::string_view name);

// `path` without the folder separators (\ or /) at its end, so that a folder joined to it
// with a separator does not double it.
[[nodiscard]] std::string_view without_trailing_separators(std::string_view path);

}  // namespace missiongen
