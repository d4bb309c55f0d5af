#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/run_fixture.h"

namespace missiongen::testing {

// The real editor missions kept beside the repository (../shared/real-missions), sorted;
// empty when they are not there.
inline std::vector<std::filesystem::path> real_missions() {
  const auto folder = source_dir().parent_path() / "shared" / "real-missions";
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".Mission") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace missiongen::testing
