#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/input_digests.h"

namespace missiongen {

// What a mission code carries: the run's seed and a short hash of each thing that, with
// the seed, decides the mission: the program version, then the input files in order.
struct MissionCode {
  std::uint64_t seed = 0;
  std::array<std::uint16_t, 1 + input_file_count> hashes{};  // 10 bits each

  friend bool operator==(const MissionCode&, const MissionCode&) = default;
};

// The code of a run. An input the run never read hashes as an empty file.
[[nodiscard]] MissionCode mission_code_of(std::uint64_t seed, std::string_view version, const InputDigests& inputs);

// The written form, for example "3NZ8K1QD-4KQ2-7ZD1-XM0P-F": the seed in base 32
// (digits and letters without I, L, O, U), three groups of two hashes each, then one
// check symbol over everything before it.
[[nodiscard]] std::string format_mission_code(const MissionCode& code);

// Reads a written code. Case, blanks and hyphens do not matter, and O, I, L read as
// 0, 1, 1, so a code read aloud or retyped still works. A code with other characters,
// of the wrong length, with a seed beyond 64 bits or a wrong check symbol stops the run
// with a message naming the code.
[[nodiscard]] MissionCode parse_mission_code(std::string_view text);

// The same as a value: the code, or the message saying why the text is none.
struct MissionCodeRead {
  std::optional<MissionCode> code;
  std::string fault;
};
[[nodiscard]] MissionCodeRead read_mission_code(std::string_view text);

// One line for each of the version and the input files whose hash in `current` differs
// from the one in `replayed`; inputs the run has not read (hash of nothing) are left out.
[[nodiscard]] std::vector<std::string> replay_differences(const MissionCode& replayed, const MissionCode& current,
                                                          const InputDigests& read);

// A fresh seed from the platform, 40 bits so that codes stay short.
[[nodiscard]] std::uint64_t platform_seed();

}  // namespace missiongen
