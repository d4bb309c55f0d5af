#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "pipeline/generate_mission.h"
#include "pipeline/input_digests.h"

namespace missiongen {

// What the command line knows of a run beyond the run's own values.
struct RunFacts {
  std::string code;
  std::uint64_t seed = 0;
  std::string_view version;
  const InputDigests* inputs = nullptr;  // REQUIRES: set
  double seconds = 0;                    // the run's time
};

// The report of a finished run, read from the values the run left: the code, seed,
// version and input hashes, every choice in the order the run made it, the counts of
// what the mission holds and the run's time. docs/report.md describes every field.
[[nodiscard]] nlohmann::ordered_json mission_report(const RunResult& result, const RunFacts& facts);

// Where the report of a run goes: beside the mission, "<mission_name>.report.json".
[[nodiscard]] std::filesystem::path report_file(const RunResult& result);

}  // namespace missiongen
