#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "review/mission_check.h"

namespace missiongen {

// `missiongen check FILE`: checks the mission file and the labels file of the same name
// with the extension ".eng" beside it; prints the problems, the warnings and the summary
// on `out`. Returns 0 for a sound mission, 1 when there is a problem (with `strict_map`,
// also a map warning), and wrong_call_status (2) when a file cannot be read or the file
// is no mission text at all (a labels file, a binary file; reported on `err`). A file that
// ends in the middle of a line is a problem that names the block left open there.
[[nodiscard]] int run_check(const std::filesystem::path& mission_file, std::ostream& out, std::ostream& err,
                            const CheckThresholds& thresholds = {}, bool strict_map = false);

}  // namespace missiongen
