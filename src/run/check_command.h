#pragma once

#include <filesystem>
#include <ostream>

#include "tools/mission_check.h"

namespace missiongen {

// `missiongen check FILE`: checks the mission file and the labels file of the same name
// with the extension ".eng" beside it; prints the problems, the warnings and the summary
// on `out`. Returns 0 for a sound mission, 1 when there is a problem or the mission file
// cannot be read (reported on `err`).
[[nodiscard]] int run_check(const std::filesystem::path& mission_file, std::ostream& out, std::ostream& err,
                            const CheckThresholds& thresholds = {});

}  // namespace missiongen
