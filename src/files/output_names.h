#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace missiongen {

// Why `name` cannot name a file on Windows, or an empty text when it can: it is empty,
// holds one of <>:"/\|?* or a control character, ends in a dot or a blank (which Windows
// drops), is a device name such as CON, NUL or COM1 (with or without an extension), or is
// too long for a file name once ".mission" is added.
// Checked on every system, so that a settings file works the same everywhere.
[[nodiscard]] std::string file_name_fault(std::string_view name);

// `path` without the folder separators (\ or /) at its end, so that a folder joined to it
// with a separator does not double it.
[[nodiscard]] std::string_view without_trailing_separators(std::string_view path);

// `path` without the double quotes around it, as Explorer's "Copy as path" gives a path.
[[nodiscard]] std::string_view without_enclosing_quotes(std::string_view path);

// Why `path`, its enclosing quotes gone, is no path: it still holds a double quote, which
// no Windows name can hold (a quote at one end only, most likely); an empty text when none.
[[nodiscard]] std::string path_quote_fault(std::string_view path);

// Why the mission folder `il2_folder` / `subfolder` (such as data\Multiplayer\Cooperative)
// cannot take a mission, or an empty text when it is there. Names the first folder on the
// way that is missing and the folders that the one above it does hold, so that a wrong
// il2_path shows before a run, not as a file that cannot be written after it.
[[nodiscard]] std::string mission_folder_fault(const std::filesystem::path& il2_folder,
                                               const std::filesystem::path& subfolder);

}  // namespace missiongen
