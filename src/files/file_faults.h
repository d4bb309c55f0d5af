#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace missiongen {

// Why a call on `file` failed, in words its user acts on: another program (the game) holding
// the file open and a name or path too long for the system are said as such, with what to
// do; any other fault in the system's own words.
[[nodiscard]] std::string file_fault_reason(const std::filesystem::path& file, const std::error_code& error);

}  // namespace missiongen
