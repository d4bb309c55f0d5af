// Writes one mission per map and game type from the shipped example with fixed seeds, or
// makes the same missions and compares them with a folder written before, perhaps by a
// build for another system:
//   sample_missions write <folder>
//   sample_missions compare <folder>
// Run from the source folder (or with MISSIONGEN_SOURCE_DIR naming it). The mission text
// files must agree byte for byte, the labels files too but for the briefing's creation
// time. Exit status 0 when all agree, 1 otherwise.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "support/run_fixture.h"

namespace {

using missiongen::testing::read_file;
using missiongen::testing::RunFixture;

constexpr std::string_view maps[] = {"Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Prokhorovka"};
constexpr std::string_view game_types[] = {"single", "cooperative", "dogfight"};

struct Sample {
  std::string mission;
  std::string labels;
};

std::string_view game_folder(std::string_view game_type) {
  if (game_type == "single") return "Missions";
  if (game_type == "dogfight") return "Multiplayer/Dogfight";
  return "Multiplayer/Cooperative";
}

Sample make_sample(std::string_view map, std::string_view game_type, std::uint64_t seed) {
  RunFixture fixture;
  fixture.set("map", map);
  fixture.set("game_type", game_type);
  // A single mission seats its player on one side.
  if (game_type == "single") fixture.set("side", "1");
  fixture.set("ai_flights", "True");
  fixture.set("fw_respawn", "True");
  // A single mission seats its player on one side.
  if (game_type == "single") fixture.set("side", "1");
  if (map == "Arras") {
    fixture.set("country_allied", "Great Britain WW1");
    fixture.set("country_axis", "Germany WW1");
  }
  (void)fixture.run({}, seed);
  return {read_file(fixture.output(".mission", game_folder(game_type))),
          read_file(fixture.output(".eng", game_folder(game_type)))};
}

// The labels bytes with the briefing's creation time ("Mission created: " and a date and
// time in UTF-16) blanked, for it is the one thing that differs between two runs.
std::string without_creation_time(std::string labels) {
  std::string marker;
  for (const char c : std::string_view("Mission created: ")) {
    marker += c;
    marker += '\0';
  }
  const auto at = labels.find(marker);
  if (at != std::string::npos) {
    const auto time = at + marker.size();
    for (std::size_t i = time; i < labels.size() && i < time + 2 * 16; ++i) labels[i] = '#';
  }
  return labels;
}

// The first line at which two texts differ, with both lines, or empty when they agree.
std::string first_difference(std::string_view mine, std::string_view reference) {
  if (mine == reference) return {};
  std::size_t at = 0;
  std::size_t line = 1;
  while (at < mine.size() && at < reference.size() && mine[at] == reference[at]) {
    if (mine[at] == '\n') ++line;
    ++at;
  }
  const auto line_at = [&](std::string_view text) {
    const auto start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const auto from = start == std::string_view::npos || at == 0 ? 0 : start + 1;
    return std::string(text.substr(from, text.find('\n', from) - from));
  };
  return "line " + std::to_string(line) + ": " + line_at(mine) + " | reference: " + line_at(reference);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "compare") {
    std::cerr << "usage: sample_missions write|compare <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  int differing = 0;
  try {
    if (mode == "write") std::filesystem::create_directories(folder);
    std::uint64_t seed = 1000;
    for (const std::string_view map : maps) {
      for (const std::string_view game_type : game_types) {
        const Sample sample = make_sample(map, game_type, ++seed);
        const auto name = folder / (std::string(map) + "_" + std::string(game_type));
        if (mode == "write") {
          missiongen::testing::write_file(std::filesystem::path(name).replace_extension(".mission"), sample.mission);
          missiongen::testing::write_file(std::filesystem::path(name).replace_extension(".eng"), sample.labels);
          continue;
        }
        const std::string mission_difference =
            first_difference(sample.mission, read_file(std::filesystem::path(name).replace_extension(".mission")));
        const bool labels_agree =
            without_creation_time(sample.labels) ==
            without_creation_time(read_file(std::filesystem::path(name).replace_extension(".eng")));
        if (!mission_difference.empty()) std::cout << name.filename().string() << ".mission differs at " << mission_difference << '\n';
        if (!labels_agree) std::cout << name.filename().string() << ".eng differs\n";
        if (!mission_difference.empty() || !labels_agree) ++differing;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "sample_missions: " << error.what() << '\n';
    return 1;
  }
  if (mode == "compare") {
    std::cout << (std::size(maps) * std::size(game_types) - static_cast<std::size_t>(differing)) << " of "
              << std::size(maps) * std::size(game_types) << " missions agree with " << folder.string() << '\n';
  }
  return differing == 0 ? 0 : 1;
}
