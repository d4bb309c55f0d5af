#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace missiongen {

// A setting the run would take in silence although it is most likely a slip. Warnings
// change nothing the run makes and not its exit status.
struct SettingsWarning {
  std::string section;  // as the file writes it
  std::string key;      // in lower case; empty when the warning is about the whole section
  std::string message;  // the whole warning, without the "Warning: " of a console line
};

// The warnings of a settings file (sections, then keys in name order, then switches):
// - a section the run never opens, with the nearest section it does open;
// - a key that no part of the program reads in its section (nor names in a percent
//   reference), with the nearest key the section is read for ("did you mean mission_time?");
// - a switch of the MISSION section (historical, ai_flights, fw_respawn, mission_rain) whose
//   value is neither "True" nor "False", saying that the run reads it as off;
// - then the values taken although they do other than they seem to ask (value_warnings).
[[nodiscard]] std::vector<SettingsWarning> settings_warnings(const Settings& settings);

// Writes each warning as one line "Warning: <message>".
void print_settings_warnings(const std::vector<SettingsWarning>& warnings, std::ostream& console);

}  // namespace missiongen
