// Reading real editor missions into blocks. The missions lie beside the repository, in
// ../shared/real-missions; without them the benchmarks report an error and skip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "files/text_files.h"
#include "mission_model/mission_tree.h"
#include "review/mission_check.h"

namespace {

const std::filesystem::path real_missions = std::filesystem::path(MISSIONGEN_SHARED_DIR) / "real-missions";

// Whether the benchmark is skipped for want of `file` (a clone without ../shared).
bool skipped_without(benchmark::State& state, const std::filesystem::path& file) {
  if (std::filesystem::exists(file)) return false;
  state.SkipWithError(("missing " + file.string()).c_str());
  return true;
}

// The file from disk and read into blocks, as `check` and `picture` do.
void read_file_into_blocks(benchmark::State& state, const std::filesystem::path& file) {
  if (skipped_without(state, file)) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const missiongen::MissionTree tree = missiongen::read_mission(missiongen::read_file_bytes(file), "bench");
    bytes = tree.text().size();
    benchmark::DoNotOptimize(tree.root().children.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The text already in memory: the reader alone.
void read_text_into_blocks(benchmark::State& state, const std::filesystem::path& file) {
  if (skipped_without(state, file)) return;
  const std::string text = missiongen::read_file_bytes(file);
  for (auto _ : state) {
    const missiongen::MissionTree tree = missiongen::read_mission(text, "bench");
    benchmark::DoNotOptimize(tree.root().children.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The whole check of a mission, as a run does after writing it (no labels file).
void check_whole_mission(benchmark::State& state, const std::filesystem::path& file) {
  if (skipped_without(state, file)) return;
  const std::string text = missiongen::read_file_bytes(file);
  for (auto _ : state) {
    const missiongen::CheckReport report = missiongen::check_mission(text, "bench", std::nullopt, "bench.eng");
    benchmark::DoNotOptimize(report.problems.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// pontAerienRus: 4.1 MB, 183,088 CR LF lines; dogVelikie: 3.3 MB with LF line ends.
BENCHMARK_CAPTURE(read_file_into_blocks, pontAerienRus_4MB, real_missions / "coop-missions" / "pontAerienRus.Mission")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_text_into_blocks, pontAerienRus_4MB, real_missions / "coop-missions" / "pontAerienRus.Mission")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_file_into_blocks, dogVelikie_3MB_LF, real_missions / "dogfight-missions" / "dogVelikie.Mission")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(check_whole_mission, pontAerienRus_4MB, real_missions / "coop-missions" / "pontAerienRus.Mission")
    ->Unit(benchmark::kMillisecond);

}  // namespace
