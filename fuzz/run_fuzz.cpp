// A whole run on mutated templates and settings with a seeded random source. The example
// files are read once; the input is a seed byte followed by patches, each replacing a
// stretch of one of the five files:
//   file (1 byte), offset (3 bytes), bytes cut (2 bytes), length n (1 byte), n bytes.
// Small inputs so reach every corner of the large templates while most of the text
// stays valid and the run gets far.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "base/generation_error.h"
#include "base/random_source.h"
#include "fuzz_input.h"
#include "pipeline/generate_mission.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 5> file_names{
    "config.ini", "templates/Stalingrad_template.mission", "templates/Stalingrad_template.eng",
    "templates/CoopTemplate_GENERIC.group", "templates/CoopTemplate_GENERIC.eng"};

std::string read_whole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_whole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The working folder and the example files as shipped.
struct Workspace {
  fs::path folder;
  std::array<std::string, file_names.size()> originals;
  std::array<bool, file_names.size()> changed{};

  Workspace() {
    folder = fs::temp_directory_path() / ("missiongen-fuzz-run-" + std::to_string(std::random_device()()));
    fs::remove_all(folder);
    fs::create_directories(folder / "templates");
    for (const char* game_folder : {"Missions", "Multiplayer/Cooperative", "Multiplayer/Dogfight"}) {
      fs::create_directories(folder / "IL-2" / "data" / game_folder);
    }
    const fs::path examples = MISSIONGEN_EXAMPLES;
    fs::copy(examples / "templates", folder / "templates", fs::copy_options::overwrite_existing);
    for (std::size_t i = 0; i < file_names.size(); ++i) {
      originals[i] = read_whole(examples / file_names[i]);
      write_whole(folder / file_names[i], originals[i]);
    }
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
};

unsigned number(std::string_view& input, int bytes) {
  unsigned value = 0;
  for (int i = 0; i < bytes && !input.empty(); ++i) {
    value = (value << 8) | static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
  }
  return value;
}

}  // namespace
}  // namespace missiongen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  static Workspace workspace;
  std::string_view input = fuzz::as_text(data, size);
  const unsigned seed = number(input, 1);

  std::array<std::string, file_names.size()> files = workspace.originals;
  std::array<bool, file_names.size()> patched{};
  while (!input.empty()) {
    const std::size_t file = number(input, 1) % files.size();
    std::string& text = files[file];
    // One field at a time: the order in which a call's arguments are read is not fixed.
    const std::size_t offset = number(input, 3) % (text.size() + 1);
    const std::size_t cut_asked = number(input, 2);
    const std::size_t cut = std::min(cut_asked, text.size() - offset);
    const std::size_t length_asked = number(input, 1);
    const std::size_t length = std::min(length_asked, input.size());
    text.replace(offset, cut, input.substr(0, length));
    input.remove_prefix(length);
    patched[file] = true;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (patched[i] || workspace.changed[i]) write_whole(workspace.folder / file_names[i], files[i]);
    workspace.changed[i] = patched[i];
  }

  std::ostringstream console;
  RandomSource random(seed);
  RunContext context;
  context.working_folder = workspace.folder;
  fuzz::tolerate_stops([&] { generate_mission({console, console, random, system_clock()}, context); });
  return 0;
}
