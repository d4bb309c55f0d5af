#pragma once

#include <filesystem>
#include <string>

namespace missiongen {

// A file's bytes as they are, read whole. A file that cannot be read stops the run, naming it.
[[nodiscard]] std::string read_file_bytes(const std::filesystem::path& file);

// A mission text file: 8-bit bytes, read whole, line ends normalised. A file that cannot
// be read, whole, stops the run, naming it and the system's reason.
[[nodiscard]] std::string read_mission_text(const std::filesystem::path& file);

// A labels file, read whole and decoded as decode_labels does (mission_text/text_encoding.h):
// UTF-8 in memory with LF line ends.
[[nodiscard]] std::string read_labels_text(const std::filesystem::path& file);

}  // namespace missiongen
