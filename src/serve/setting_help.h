#pragma once

#include <string_view>

namespace missiongen {

// What the page shows for a settings key: a label in words and a line of help.
struct SettingHelp {
  std::string_view label;
  std::string_view help;
};

// The words for `key` (as the file writes it, any case; a per-side key by its prefix, the
// side added to the label) of section `section`: MISSION, DEFAULT, Custom or a map's own
// section. Empty words for a key the program does not read.
[[nodiscard]] SettingHelp setting_help(std::string_view section, std::string_view key);

}  // namespace missiongen
