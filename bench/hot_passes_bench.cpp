// Micro-benchmarks of the passes over whole templates. Each works on the shipped
// Stalingrad template grown with scenery to about 20 MB (half of it outside the front line).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "compose/nationality.h"
#include "mission_text/block.h"
#include "mission_text/merge.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"
#include "mission_text/text_encoding.h"

namespace missiongen {
namespace {

// Counted in the text with plain line feeds; the CR LF copy made from it is larger by one byte for
// each line.
constexpr std::size_t grown_size = 20'000'000;

// A file that cannot be opened raises nothing here: the stream iterator is at its end at once and
// the result is an empty string.
std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path example(std::string_view name) {
  return std::filesystem::path(MISSIONGEN_SOURCE_DIR) / "examples" / "templates" / name;
}

// A scenery block of each keyword in turn: even ones inside the area, odd ones beyond it.
std::string scenery_block(std::size_t n, long long index, const MissionArea& area) {
  static constexpr const char* keywords[] = {"Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"};
  // Positions come from n alone, so each run builds the same text. Modulo 1000 the two factors
  // step by 919 and 729, which share no divisor with 1000, so each fraction takes 1000 different
  // values before it repeats: n = 1 gives 0.919 and 0.729, n = 2 gives 0.838 and 0.458.
  const double fx = static_cast<double>((n * 7919) % 1000) / 1000.0;
  const double fz = static_cast<double>((n * 104729) % 1000) / 1000.0;
  double x = area.x_min + fx * (area.x_max - area.x_min);
  const double z = area.z_min + fz * (area.z_max - area.z_min);
  // Only x leaves the area, by at least 1000; z stays in range. For n = 1 x is x_max + 1000 +
  // 45950.
  if (n % 2 != 0) x = area.x_max + 1000 + fx * 50000;
  // Five keywords against two sides: n = 0 is a Block inside, n = 5 a Block outside, so each
  // keyword comes up on both sides within ten blocks.
  const std::string keyword = keywords[n % 5];
  return keyword + "\n{\n  Name = \"" + keyword + "\";\n  Index = " + std::to_string(index) +
         ";\n  LinkTrId = 0;\n  XPos = " + std::to_string(x) + ";\n  YPos = 12.500;\n  ZPos = " + std::to_string(z) +
         ";\n  XOri = 0.00;\n  YOri = 90.00;\n  ZOri = 0.00;\n  Model = \"graphics\\blocks\\house.mgm\";\n"
         "  Country = 0;\n  Desc = \"\";\n  Durability = 25000;\n}\n\n";
}

struct Grown {
  std::string crlf_file;  // as read from disk
  std::string text;       // line feeds, footer removed
  std::string front_lines;
  MissionArea area{};
};

// Built on the first call and shared by the benchmarks that ask for it. They call it ahead of
// their timing loop, so the cost of growing the text is not measured, and the reference stays
// valid until the program ends.
const Grown& grown() {
  static const Grown data = [] {
    Grown g;
    // The footer goes first because the scenery is appended at the end of this text.
    g.text = replace_all(normalize_line_ends(read_bytes(example("Stalingrad_template.mission"))), "# end of file", "");
    // The front line has to be cut out before the growth, as the scenery's coordinates are derived
    // from its area.
    g.front_lines = require_group(g.text, "Lines_A", "the example");
    g.area = mission_area(g.front_lines);
    // Numbering starts above the highest index in the template, so the added blocks clash neither
    // with it nor with each other.
    long long index = max_index(g.text) + 1;
    // The size is tested before each block, so the text ends at the target or past it by less than
    // one block; a template already that large would get no scenery.
    for (std::size_t n = 0; g.text.size() < grown_size; ++n) g.text += scenery_block(n, index++, g.area);
    // Made last, so that it holds the grown scenery too.
    g.crlf_file = replace_all(g.text, "\n", "\r\n");
    return g;
  }();
  return data;
}

// Call it after the timing loop, when iterations() holds the final count; `bytes` is the input
// size of a single pass.
void set_bytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_NormalizeLineEnds(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(normalize_line_ends(g.crlf_file));
  set_bytes(state, g.crlf_file.size());
}

void BM_CropScenery(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) {
    benchmark::DoNotOptimize(crop_scenery(g.text, g.area.x_min, g.area.x_max, g.area.z_min, g.area.z_max));
  }
  set_bytes(state, g.text.size());
}

void BM_MaxIndex(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(max_index(g.text));
  set_bytes(state, g.text.size());
}

void BM_MaxLabel(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(max_lcname(g.text));
  set_bytes(state, g.text.size());
}

void BM_Reindex(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(reindex_group(g.text, 100000, 500));
  set_bytes(state, g.text.size());
}

void BM_FindGroup(benchmark::State& state) {
  // The last of the template's own groups: a search walks past most of the text.
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(find_group(g.text, "Lines_C"));
  set_bytes(state, g.text.size());
}

void BM_MoveGroup(benchmark::State& state) {
  const auto& g = grown();
  // Cut out ahead of the loop, so the search is not timed; the throughput below therefore counts
  // the group's bytes and not the whole template's.
  const std::string helpers = require_group(g.text, "Helpers_A", "the example");
  for (auto _ : state) benchmark::DoNotOptimize(position_group(helpers, Position(1000, 0, 2000, 0, 45, 0)));
  set_bytes(state, helpers.size());
}

// The shipped template as it is: the byte mix of a real mission, without the grown scenery.
void BM_ApplyNationalityShipped(benchmark::State& state) {
  const std::string text =
      replace_all(normalize_line_ends(read_bytes(example("Stalingrad_template.mission"))), "# end of file", "");
  // The number given to Arg at registration, cast back to the enum; each Arg makes a separate run.
  const auto country = static_cast<Country>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(apply_nationality(text, country, Country::italy, false));
  set_bytes(state, text.size());
}

void BM_ApplyNationality(benchmark::State& state) {
  const auto& g = grown();
  for (auto _ : state) benchmark::DoNotOptimize(apply_nationality(g.text, Country::united_states, Country::italy, false));
  set_bytes(state, g.text.size());
}

BENCHMARK(BM_NormalizeLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropScenery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reindex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyNationality)->Unit(benchmark::kMillisecond);
// Timed in microseconds, unlike the others, since this text is not grown.
BENCHMARK(BM_ApplyNationalityShipped)
    ->Arg(static_cast<int>(Country::united_states))
    ->Arg(static_cast<int>(Country::great_britain_ww1))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace missiongen

