#include "pipeline/input_digests.h"

#include <string>

#include "settings/settings.h"

// Used header-only: nothing to link, and a cross-build needs only the one header.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace missiongen {
namespace {

struct InputNames {
  std::string_view label;
  std::string_view key;
};

constexpr std::array<InputNames, input_file_count> input_names{{
    {"settings file", "settings"},
    {"location template", "location_template"},
    {"location template's labels", "location_labels"},
    {"generic template", "generic_template"},
    {"generic template's labels", "generic_labels"},
}};

// A streamed digest of texts, each preceded by its length (8 bytes, little-endian), so
// that no two lists of texts feed the same bytes.
class TextListDigest {
 public:
  TextListDigest() { XXH3_64bits_reset(&state_); }

  void add(std::string_view text) {
    unsigned char length[8];
    for (std::size_t i = 0; i < sizeof length; ++i) length[i] = static_cast<unsigned char>(text.size() >> (8 * i));
    XXH3_64bits_update(&state_, length, sizeof length);
    XXH3_64bits_update(&state_, text.data(), text.size());
  }

  [[nodiscard]] std::uint64_t digest() const { return XXH3_64bits_digest(&state_); }

 private:
  XXH3_state_t state_;
};

}  // namespace

std::string_view input_file_label(InputFile file) { return input_names[static_cast<std::size_t>(file)].label; }

std::string_view input_file_key(InputFile file) { return input_names[static_cast<std::size_t>(file)].key; }

std::uint64_t digest_of(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

std::uint64_t settings_digest(const Settings& settings) {
  TextListDigest digest;
  settings.for_each_entry(
      [&](std::string_view section, std::size_t key_count) {
        digest.add(section);
        digest.add(std::to_string(key_count));
      },
      [&](std::string_view key, std::string_view value) {
        digest.add(key);
        digest.add(value);
      });
  return digest.digest();
}

}  // namespace missiongen
