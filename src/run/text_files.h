#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace missiongen {

// CR LF pairs and lone CRs become LF; every other byte passes unchanged.
[[nodiscard]] std::string normalize_line_ends(std::string_view text);
void normalize_line_ends_in_place(std::string& text);

// A file's bytes as they are, read whole. A file that cannot be read stops the run, naming it.
[[nodiscard]] std::string read_file_bytes(const std::filesystem::path& file);

// A mission text file: 8-bit bytes, read whole, line ends normalised. A file that cannot
// be read, whole, stops the run, naming it and the system's reason.
[[nodiscard]] std::string read_mission_text(const std::filesystem::path& file);

// A labels file: UTF-16 whose byte-order mark, where present, decides the byte order
// (little-endian without one). Held in memory as UTF-8 with LF line ends; unpaired
// surrogates are kept as their three-byte forms so that they are written back unchanged.
[[nodiscard]] std::string read_labels_text(const std::filesystem::path& file);
[[nodiscard]] std::string decode_labels(std::string_view bytes, std::string_view file_name);

// On-disk forms: the mission text with CR LF line ends; the labels text as UTF-16
// little-endian with the bytes FF FE first and CR LF line ends.
[[nodiscard]] std::string encode_mission(std::string_view text);
[[nodiscard]] std::string encode_labels(std::string_view text);

}  // namespace missiongen
