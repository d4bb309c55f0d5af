#pragma once

#include <nlohmann/json.hpp>

#include "serve/settings_document.h"
#include "settings/settings.h"

namespace missiongen {

// The page's form for a settings file: every key the file writes, as a field in a group
// (mission, weather, each side, files, then each further section), with its value and,
// for a closed set, the allowed values taken from the program's tables and from the
// settings themselves (the maps that have a section, the chosen map's theatre, targets and
// aircraft). `settings` is the document's text read by the settings reader; it decides the
// choices that depend on other values (the map, historical).
[[nodiscard]] nlohmann::json page_fields(const SettingsDocument& document, const Settings& settings);

}  // namespace missiongen
