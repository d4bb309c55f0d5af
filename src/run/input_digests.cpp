/*
 * Maps each input file to a label and a key, and reduces bytes to a 64-bit digest.
 */
#include "run/input_digests.h"

namespace missiongen {
namespace {

struct InputNames {
  std::string_view label;
  std::string_view key;
};

// The enum value is the index into this table, so the rows must keep the order of InputFile.
constexpr std::array<InputNames, input_file_count> input_names{{
    {"settings file", "settings"},
    {"location template", "location_template"},
    {"location template's labels", "location_labels"},
    {"generic template", "generic_template"},
    {"generic template's labels", "generic_labels"},
}};

}  // namespace

std::string_view input_file_label(InputFile file) { return input_names[static_cast<std::size_t>(file)].label; }

std::string_view input_file_key(InputFile file) { return input_names[static_cast<std::size_t>(file)].key; }

std::uint64_t digest_of(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and the
    // digest would depend on the platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace missiongen
