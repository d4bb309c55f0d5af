// Placing the captions of a map picture, and the whole picture, for missions of many
// icons: 100,000 icons in 40 clusters, as a generated mission of a large template holds
// them. The placement tests each caption's trial places against the boxes near them only,
// so the time grows with the number of icons, not its square (128,000 icons took 35 s when
// every box was tested).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "review/map_captions.h"
#include "review/map_picture.h"

namespace {

using namespace missiongen;

struct Icon {
  double x, z;  // metres
  std::string name;
};

// `count` icons around 40 centres on a 300 km square, each named with up to 11 letters and
// its number; the same icons every time.
std::vector<Icon> clustered_icons(std::size_t count) {
  std::mt19937_64 random(count);
  std::normal_distribution<double> spread(0, 3000);
  std::vector<Icon> icons;
  icons.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t centre = random() % 40;
    const double x = static_cast<double>(centre * 7919 % 300000) + spread(random);
    const double z = static_cast<double>(centre * 104729 % 300000) + spread(random);
    icons.push_back({x, z, "Target " + std::string(random() % 12, 'x') + std::to_string(i)});
  }
  return icons;
}

void place_captions_of_icons(benchmark::State& state) {
  const std::vector<Icon> icons = clustered_icons(static_cast<std::size_t>(state.range(0)));
  MapFrame frame;
  frame.north = 310000;
  frame.west = -10000;
  frame.span = 320000;
  frame.left = 40;
  frame.top = 60;
  frame.size = 880;
  std::vector<MapCaption> captions;
  std::vector<PicturePoint> symbols;
  for (const Icon& icon : icons) {
    symbols.push_back(frame.to_picture(icon.x, icon.z));
    captions.push_back({symbols.back(), icon.name, false});
  }
  for (auto _ : state) {
    const std::vector<CaptionPlace> places = place_captions(captions, symbols, frame);
    benchmark::DoNotOptimize(places.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A mission of nothing but the icons, with their labels, drawn as `picture` draws it.
void picture_of_icons(benchmark::State& state) {
  const std::vector<Icon> icons = clustered_icons(static_cast<std::size_t>(state.range(0)));
  std::string mission = "# Mission File Version = 1.0;\n\n";
  std::string labels;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const std::string name = std::to_string(2 * i + 1);
    mission += "MCU_Icon\n{\n  Index = " + std::to_string(i + 1) + ";\n  Targets = [];\n  Objects = [];\n  XPos = " +
               std::to_string(icons[i].x) + ";\n  YPos = 0.00;\n  ZPos = " + std::to_string(icons[i].z) +
               ";\n  Enabled = 1;\n  LCName = " + name + ";\n  LCDesc = " + std::to_string(2 * i + 2) +
               ";\n  IconId = 904;\n  RColor = 200;\n  GColor = 30;\n  BColor = 160;\n  LineType = 0;\n"
               "  Coalitions = [1];\n}\n\n";
    labels += name + ":" + icons[i].name + "\n" + std::to_string(2 * i + 2) + ":\n";
  }
  mission += "# end of file";
  const MissionTree tree = read_mission(mission, "bench.mission");
  const LabelTable table = read_label_table(labels, "bench.eng");
  PictureOptions options;
  options.map = false;
  options.mission_name = "bench";
  for (auto _ : state) {
    const MapPicture picture = draw_map_picture(tree, &table, options);
    benchmark::DoNotOptimize(picture.svg.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(place_captions_of_icons)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(picture_of_icons)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
