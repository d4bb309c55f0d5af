#pragma once

// The one header a program that embeds the generator needs: it names no stage, setting or
// template type, only what to make and what was made.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "base/generation_error.h"

namespace missiongen {

// What to make.
struct EmbeddedRequest {
  std::filesystem::path folder = ".";                  // holds config.ini; the settings' relative paths start here
  std::optional<std::uint64_t> seed;                   // none: a seed from the platform
  std::optional<std::filesystem::path> output_folder;  // none: the game type's mission folder
  std::string date;                                    // "DD.MM.YYYY" or "random"; empty: as the settings say
};

// What was made: the two files, in place, and the check's line for them.
struct EmbeddedMission {
  std::filesystem::path mission_file, labels_file;
  std::string check_line;  // "<file>: 4 planes, 12 vehicles, ...; no problems"
};

// One mission, as the program makes it, with its progress lines and warnings on `console`;
// it never starts the converter nor removes the text file. Throws GenerationError for a
// stopping fault, before any file is written.
[[nodiscard]] EmbeddedMission generate_embedded_mission(const EmbeddedRequest& request, std::ostream& console);

}  // namespace missiongen
