#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/read_result.h"
#include "platform/platform_files.h"

namespace missiongen {

// How much of a file a reader takes, and what the file is called in the message that
// refuses a larger one.
struct ReadLimit {
  std::uint64_t bytes;
  std::string_view what;  // "a settings file", ...
};

// The settings are typed by hand: far below the templates, yet room for long aircraft lists.
inline constexpr ReadLimit settings_limit{std::uint64_t{16} << 20, "a settings file"};
// Templates and their labels, which the generator reads whole and works on.
inline constexpr ReadLimit template_limit{std::uint64_t{256} << 20, "a template or labels file"};
// A mission for `check`, which only counts and follows its blocks.
inline constexpr ReadLimit checked_mission_limit{std::uint64_t{1} << 30, "a mission for the check"};
// A mission for `picture`: whatever `check` takes (the drawing holds one mark per object,
// far less than the mission's text).
inline constexpr ReadLimit pictured_mission_limit{checked_mission_limit.bytes, "a mission for the picture"};
// A labels file beside a mission.
inline constexpr ReadLimit labels_limit{std::uint64_t{256} << 20, "a labels file"};

// Why a file of this kind is not read: "it is a folder, not a file", ...
[[nodiscard]] std::string_view refusal_text(FileKind kind);

// "256 MiB", "15 TiB", "812 bytes" (whole units, rounded down).
[[nodiscard]] std::string size_text(std::uint64_t bytes);
// The message of a file refused for its size: "it holds 16777217 bytes (16 MiB), more than
// the 16 MiB a settings file may hold".
[[nodiscard]] std::string too_large_text(std::uint64_t size, const ReadLimit& limit);

// A regular file's bytes as they are, read whole. A file that cannot be read, a folder, a
// named pipe or a device, a file larger than the limit and one there is no memory for stop
// the run with a message naming the file (and the limit).
[[nodiscard]] std::string read_file_bytes(const std::filesystem::path& file, const ReadLimit& limit = template_limit);
// read_file_bytes with a file that does not read as a result: its fault is the message
// read_file_bytes stops with. For the commands that say so as a wrong call.
[[nodiscard]] ReadResult<std::string> read_file_bytes_or_fault(const std::filesystem::path& file,
                                                               const ReadLimit& limit);
// The file handed to `take` piece by piece, in order (see read_regular_file_in_pieces); why
// it was not read whole, in read_file_bytes's words, or "" when it was.
[[nodiscard]] std::string read_file_in_pieces(const std::filesystem::path& file, const ReadLimit& limit,
                                              const std::function<void(std::string_view)>& take);

// A mission text file: 8-bit bytes, read whole, line ends normalised. A file that cannot
// be read, whole, stops the run, naming it and the system's reason.
[[nodiscard]] std::string read_mission_text(const std::filesystem::path& file,
                                            const ReadLimit& limit = template_limit);

// A labels file, read whole and decoded as decode_labels does (mission_text/text_encoding.h):
// UTF-8 in memory with LF line ends.
[[nodiscard]] std::string read_labels_text(const std::filesystem::path& file, const ReadLimit& limit = template_limit);

}  // namespace missiongen
