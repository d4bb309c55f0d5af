/*
 * Reads what a mission's Options block says of its map and turns it into a map record or a numeric
 * date. mission_map_names collects the names, mission_map looks the record up from them, and
 * mission_date works on a date text alone. The result points into the mission tree and does not
 * own it, so the tree must outlive it.
 */
#include "review/mission_map.h"

#include <charconv>

namespace missiongen {
namespace {

std::string_view unquoted(std::string_view value) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

OptionsValue options_value(const MissionBlock& options, std::string_view key) {
  const std::optional<MissionField> field = options.field(key);
  return field ? OptionsValue{unquoted(field->value), field->line} : OptionsValue{};
}

// "LANDSCAPE_Stalin_s" of "graphics\LANDSCAPE_Stalin_s\height.hini" (either slash, any case).
std::string_view landscape_folder(std::string_view path) {
  constexpr std::string_view top = "graphics";
  if (path.size() <= top.size()) return {};
  for (std::size_t i = 0; i < top.size(); ++i) {
    // Setting bit 0x20 lowers an ASCII letter, so 'G' (0x47) compares as 'g' (0x67). The size test
    // above keeps path[i] in range.
    if ((path[i] | 0x20) != top[i]) return {};
  }
  std::size_t start = top.size();
  while (start < path.size() && (path[start] == '\\' || path[start] == '/')) ++start;
  if (start == top.size()) return {};
  const std::size_t end = path.find_first_of("\\/", start);
  // The folder must be closed by a slash: "graphics\LANDSCAPE_Stalin_s" with nothing after it
  // gives no folder.
  if (end == std::string_view::npos || end == start) return {};
  return path.substr(start, end - start);
}

int read_number(std::string_view text, bool& fine) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The flag is only ever cleared, so one bool can collect the outcome of several calls. Trailing
  // text ("8x"), an empty text and an overflow each clear it.
  fine = fine && !text.empty() && error == std::errc() && end == text.data() + text.size();
  return value;
}

}  // namespace

MissionMapNames mission_map_names(const MissionTree& mission) {
  MissionMapNames names;
  for (const MissionBlock& block : mission.root().children) {
    if (block.type == "Options") {
      names.options = &block;
      break;
    }
  }
  if (!names.options) return names;
  for (std::string_view key : {"HMap", "Textures", "Forests"}) {
    const OptionsValue path = options_value(*names.options, key);
    const std::string_view folder = landscape_folder(path.value);
    if (!folder.empty()) names.landscapes.push_back({key, {folder, path.line}});
  }
  names.guimap = options_value(*names.options, "GuiMap");
  names.season_prefix = options_value(*names.options, "SeasonPrefix");
  names.date = options_value(*names.options, "Date");
  return names;
}

const MapData* mission_map(const MissionMapNames& names) {
  if (!names.options) return nullptr;
  return map_of_names(names.landscape(), names.guimap.value);
}

std::optional<std::int32_t> mission_date(std::string_view date) {
  const std::size_t first = date.find('.');
  const std::size_t second = first == std::string_view::npos ? first : date.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  bool fine = true;
  const int day = read_number(date.substr(0, first), fine);
  // In "15.8.1942" the dots are at 2 and 4, so the month is the one character at 3. A third dot
  // would end up in the year text and fail there.
  const int month = read_number(date.substr(first + 1, second - first - 1), fine);
  const int year = read_number(date.substr(second + 1), fine);
  if (!fine || day < 1 || day > 31 || month < 1 || month > 12 || year < 1000 || year > 9999) return std::nullopt;
  // The ranges above keep each part within its own digits, so results sort by date: 19420000 + 800
  // + 15 = 19420815.
  return year * 10000 + month * 100 + day;
}

}  // namespace missiongen
