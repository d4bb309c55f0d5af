// The settings reader and every kind of value it converts.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "settings/settings.h"

namespace missiongen {
namespace {

// Returns a view into `text`, so it lives no longer than the caller's buffer. Carriage returns
// count as blanks, which lets lines ending in CR LF match like the others. A blank line must leave
// early: substr would throw on a start of npos.
std::string_view strip(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The section and key of every key line, as written, so that lookups reach the values
// the input holds; a few fixed ones besides.
std::vector<std::pair<std::string, std::string>> collect_keys(std::string_view text) {
  // The limit of 200 counts these two as well, so at most 198 keys come from the input and one
  // input cannot take too long.
  std::vector<std::pair<std::string, std::string>> keys{{"DEFAULT", "il2_path"}, {"MISSION", "side"}};
  // Keys ahead of the first header are filed under this section.
  std::string section = "DEFAULT";
  for (std::size_t start = 0; start < text.size() && keys.size() < 200;) {
    auto end = text.find('\n', start);
    // A last line without a line feed runs to the end of the text; `start` then becomes size + 1
    // and the loop ends.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = strip(text.substr(start, end - start));
    start = end + 1;
    // Tested before the separator, so [a=b] is a section named a=b and not a key.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
    } else if (const auto separator = line.find_first_of("=:"); separator != std::string_view::npos) {
      // Cut at whichever separator comes first: "a = b:c" gives the key "a".
      keys.emplace_back(section, strip(line.substr(0, separator)));
    }
  }
  return keys;
}

}  // namespace
}  // namespace missiongen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  using fuzz::tolerate_stops;
  const std::string_view text = fuzz::as_text(data, size);
  std::optional<Settings> settings;
  // A stop while parsing leaves `settings` empty, and there is nothing to look up.
  tolerate_stops([&] { settings = Settings::parse(text); });
  if (!settings) return 0;
  for (const auto& entry : collect_keys(text)) {
    const std::string& section = entry.first;
    const std::string& key = entry.second;
    // Each reader has its own guard, so a value that one conversion refuses still reaches the
    // rest.
    tolerate_stops([&] { (void)settings->text(section, key); });
    tolerate_stops([&] { (void)settings->integer(section, key); });
    tolerate_stops([&] { (void)settings->choice(section, key, {"a", "low", "0"}); });
    tolerate_stops([&] { (void)settings->strict_flag(section, key, "0", "1"); });
    tolerate_stops([&] { (void)settings->loose_flag(section, key); });
    tolerate_stops([&] { (void)settings->aircraft_list(section, key); });
    tolerate_stops([&] { (void)settings->text_table(section, key); });
    tolerate_stops([&] { (void)settings->text_list(section, key, "texts", "a text"); });
  }
  return 0;
}
