/*
 * Gives a test its own working folder with the example settings and templates, edits config.ini
 * there as plain text and runs the generator in the same process. Each edit reads the whole file,
 * finds the key with key_line and the end of its value with value_end, and writes the file back,
 * so the settings live only on disk. The constructor needs the examples under source_dir; the
 * destructor removes the folder with all that the runs wrote into it.
 */
#include "support/run_fixture.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pipeline/generate_mission.h"

namespace missiongen::testing {
namespace {

// Returns the offset of the first line where the key is followed by optional spaces and '=', so
// "side" does not match "side_x = 1". With a section the scan starts at its head but runs on to
// the end of the file, so a key that section lacks may be found in a later one. Throws when
// nothing matches.
std::size_t key_line(const std::string& config, std::string_view key, std::string_view section) {
  std::size_t at = 0;
  if (!section.empty()) {
    at = config.find("\n[" + std::string(section) + "]\n");
    if (at == std::string::npos) throw std::runtime_error("config.ini has no section " + std::string(section));
    ++at;
  }
  while (at < config.size()) {
    const std::size_t end = config.find('\n', at);
    const std::string_view line(config.data() + at, (end == std::string::npos ? config.size() : end) - at);
    if (line.starts_with(key) && line.substr(key.size()).find_first_not_of(' ') != std::string_view::npos &&
        line[line.substr(key.size()).find_first_not_of(' ') + key.size()] == '=') {
      return at;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  throw std::runtime_error("config.ini has no key " + std::string(key));
}

}  // namespace

std::filesystem::path source_dir() {
  const char* dir = std::getenv("MISSIONGEN_SOURCE_DIR");
  return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RunFixture::RunFixture(ExampleSettings settings) {
  static std::atomic<int> counter{0};
  // The random number keeps test processes running at once apart, the counter the fixtures within
  // one process.
  folder_ = std::filesystem::temp_directory_path() /
            ("missiongen-test-" + std::to_string(std::random_device()()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  const auto examples = source_dir() / "examples";
  // Copies, not links: on Windows a file open through one link of a file blocks the
  // others, so tests running side by side would fail to read or remove templates.
  std::filesystem::copy(examples / "templates", folder_ / "templates");
  std::filesystem::copy_file(examples / "config.ini", folder_ / "config.ini");
  if (settings == ExampleSettings::fixed) {
    set("date", "15.09.1942", "MISSION");
    remove("aircraft_by_date", "MISSION");
    // Read only after set and remove, which rewrite the file themselves: an earlier copy would
    // undo them when written back.
    std::string text = config();
    for (const std::string_view key : {"country_allied = ", "country_axis = "}) {
      // The map sections' own countries; MISSION's stand before the first map section.
      const std::size_t maps = text.find("\n[Moscow]\n");
      for (std::size_t at = text.find(std::string("\n") + std::string(key), maps); at != std::string::npos;
           at = text.find(std::string("\n") + std::string(key), maps)) {
        // The line's newline stays, so a key on the following line can still be found by the
        // newline before it. Erasing happens only after the Moscow head, so that offset stays
        // valid.
        text.erase(at + 1, text.find('\n', at + 1) - at);
      }
    }
    write_config(text);
  }
  for (const char* game_folder : {"Missions", "Multiplayer/Cooperative", "Multiplayer/Dogfight"}) {
    std::filesystem::create_directories(folder_ / "IL-2" / "data" / game_folder);
  }
}

RunFixture::~RunFixture() {
  // With an error code remove_all does not throw out of the destructor; a folder left behind fails
  // the test instead.
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  EXPECT_FALSE(error) << "cannot remove " << folder_.string() << ": " << error.message();
}

std::string RunFixture::config() const { return read_file(folder_ / "config.ini"); }

void RunFixture::write_config(std::string_view text) { write_file(folder_ / "config.ini", text); }

namespace {

// The end of the key's value: its line and the indented lines that continue it.
std::size_t value_end(const std::string& config, std::size_t key_at) {
  // Stays npos when the value runs to the end of the file without a newline; both callers allow
  // for that.
  std::size_t end = config.find('\n', key_at);
  while (end != std::string::npos && end + 1 < config.size() && (config[end + 1] == ' ' || config[end + 1] == '\t')) {
    end = config.find('\n', end + 1);
  }
  return end;
}

}  // namespace

void RunFixture::set(std::string_view key, std::string_view value, std::string_view section) {
  std::string text = config();
  const std::size_t at = key_line(text, key, section);
  const std::size_t end = value_end(text, at);
  // The newline at the end is not replaced, so the next key keeps its own line; a value continued
  // over three lines becomes one.
  text.replace(at, end == std::string::npos ? std::string::npos : end - at,
               std::string(key) + " = " + std::string(value));
  write_config(text);
}

void RunFixture::remove(std::string_view key, std::string_view section) {
  std::string text = config();
  const std::size_t at = key_line(text, key, section);
  const std::size_t end = value_end(text, at);
  // One character more than in set: the newline goes too.
  text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
  write_config(text);
}

void RunFixture::append(std::string_view text) { write_config(config() + std::string(text)); }

std::string RunFixture::run(std::string_view date, std::uint64_t seed, bool as_program) {
  std::ostringstream console;
  RandomSource random(seed);
  RunContext context;
  context.working_folder = folder_;
  context.started_as_program = as_program;
  context.after_generation = after_generation;
  context.shared = shared;
  // Both streams are one object, so the returned text holds their output in the order written.
  // When the run throws, that text is lost with the local stream.
  generate_mission({console, console, random, clock}, context, date);
  return console.str();
}

// The folder comes from the argument, not from config.ini: a test that sets game_type to single
// must pass "Missions".
std::filesystem::path RunFixture::output(std::string_view extension, std::string_view game_folder) const {
  return folder_ / "IL-2" / "data" / game_folder / ("Generated_mission" + std::string(extension));
}

bool RunFixture::any_output_written() const {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "IL-2")) {
    if (entry.is_regular_file()) return true;
  }
  return false;
}

void drop_a_helpers_brace(const RunFixture& fixture) {
  const auto file = fixture.templates() / "Stalingrad_template.mission";
  std::string text = read_file(file);
  const auto brace = text.find("\r\n    }\r\n");
  if (brace == std::string::npos) throw std::runtime_error("the Stalingrad template has no child group to cut short");
  // Seven characters are the line end, four spaces and the brace; the CRLF after them stays to end
  // the line before.
  text.erase(brace, 7);
  std::filesystem::remove(file);  // a hard link to the shipped example: replace it, never write into it
  write_file(file, text);
}

}  // namespace missiongen::testing
