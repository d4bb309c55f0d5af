#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The few things that differ between Windows and POSIX systems; one file each.
namespace missiongen {

// A path built by the run from settings texts, in which a backslash is a folder
// separator whatever the system.
[[nodiscard]] std::filesystem::path native_path(std::string_view built_path);

// Starts `program` with `arguments` (each passed as one argument, no shell) in
// `working_folder` and waits for it to end. False when it could not be started.
[[nodiscard]] bool run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& working_folder);

// Renames `from` to `to`, replacing an existing file.
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

}  // namespace missiongen
