#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace missiongen {

class Settings;

// The files a run reads, in the order the mission code lists them.
enum class InputFile { settings, location_template, location_labels, generic_template, generic_labels };
inline constexpr std::size_t input_file_count = 5;

// How messages and the report name each input file.
[[nodiscard]] std::string_view input_file_label(InputFile file);
// Its key in the report: "settings", "location_template" and so on.
[[nodiscard]] std::string_view input_file_key(InputFile file);

// A 64-bit XXH3 digest: fast, and the same on every system and build.
[[nodiscard]] std::uint64_t digest_of(std::string_view bytes);
// The digest of what the settings say: each section, key and value, in the order of their
// names, so that comments, blank lines, spacing and the order of lines do not count.
[[nodiscard]] std::uint64_t settings_digest(const Settings& settings);

// The digest of each input file a run has read so far.
class InputDigests {
 public:
  void note(InputFile file, std::string_view text) { note_digest(file, digest_of(text)); }
  // For a digest taken once and shared by several runs.
  void note_digest(InputFile file, std::uint64_t digest) { digests_[index(file)] = digest; }
  [[nodiscard]] std::optional<std::uint64_t> of(InputFile file) const { return digests_[index(file)]; }

 private:
  static std::size_t index(InputFile file) { return static_cast<std::size_t>(file); }
  std::array<std::optional<std::uint64_t>, input_file_count> digests_;
};

}  // namespace missiongen
