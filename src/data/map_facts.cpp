#include "data/map_facts.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "base/nearest_name.h"
#include "base/text.h"

namespace missiongen {
namespace {

// The known paths normalised and sorted, each with its row, and a set of them to look
// paths up in, built once.
struct PathIndex {
  std::vector<std::pair<std::string, std::size_t>> paths;
  std::unordered_set<std::string_view> known;  // views of the paths' texts

  PathIndex() {
    const auto model_paths = known_model_paths();
    paths.reserve(model_paths.size());
    for (std::size_t row = 0; row < model_paths.size(); ++row) paths.emplace_back(normalised_path(model_paths[row]), row);
    std::sort(paths.begin(), paths.end());
    known.reserve(paths.size());
    for (const auto& [path, row] : paths) known.insert(path);
  }
};

const PathIndex& path_index() {
  static const PathIndex index;
  return index;
}

using Days = std::chrono::sys_days;

Days days_of(std::int32_t date) {
  return Days(std::chrono::year_month_day(std::chrono::year(date / 10000),
                                          std::chrono::month(static_cast<unsigned>(date / 100 % 100)),
                                          std::chrono::day(static_cast<unsigned>(date % 100))));
}

// One dated line of one source, and the days it holds.
struct DatedLine {
  std::uint8_t source;
  std::int32_t from;
  Days first, last;
  std::size_t source_dates;  // how many dated lines its source gives
};

std::vector<DatedLine> dated_lines(const MapData& map) {
  std::map<std::pair<std::uint8_t, std::int32_t>, std::int32_t> untils;  // (source, from) -> until
  for (const FrontPoint& point : map.front) untils.emplace(std::pair(point.source, point.from), point.until);
  std::map<std::uint8_t, std::size_t> per_source;
  for (const auto& [key, until] : untils) ++per_source[key.first];
  std::vector<DatedLine> lines;
  for (auto it = untils.begin(); it != untils.end(); ++it) {
    const auto next = std::next(it);
    const auto [source, from] = it->first;
    Days last = Days::max();
    if (it->second != 0) {
      last = days_of(it->second);
    } else if (next != untils.end() && next->first.first == source) {
      last = days_of(next->first.second) - std::chrono::days(1);
    }
    lines.push_back({source, from, days_of(from), last, per_source[source]});
  }
  return lines;
}

}  // namespace

const MapData* find_map_data(std::string_view name) {
  for (const MapData& map : all_map_data()) {
    if (equal_ignoring_case(map.name, name)) return &map;
  }
  return nullptr;
}

const MapData* map_of_names(std::string_view landscape, std::string_view guimap) {
  for (const bool by_landscape : {true, false}) {
    const std::string_view name = by_landscape ? landscape : guimap;
    if (name.empty()) continue;
    for (const MapData& map : all_map_data()) {
      for (const MapSeason& season : map.seasons) {
        if (equal_ignoring_case(by_landscape ? season.landscape : season.guimap, name)) return &map;
      }
    }
  }
  // A misspelt season of a known landscape ("LANDSCAPE_Prokhor_s" for "LANDSCAPE_Prokhorovka",
  // "LANDSCAPE_Arras_s" for "LANDSCAPE_Arras_sp") still tells the map: the name without its
  // last "_" part begins a landscape of the map.
  constexpr std::string_view top = "LANDSCAPE_";
  const std::size_t cut = landscape.rfind('_');
  if (cut == std::string_view::npos || cut <= top.size()) return nullptr;
  const std::string_view stem = landscape.substr(0, cut);
  for (const MapData& map : all_map_data()) {
    for (const MapSeason& season : map.seasons) {
      if (season.landscape.size() >= stem.size() && equal_ignoring_case(season.landscape.substr(0, stem.size()), stem)) return &map;
    }
  }
  return nullptr;
}

std::string normalised_path(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/') c = '\\';
    if (c == '\\' && !out.empty() && out.back() == '\\') continue;
    out += ascii_lower(c);
  }
  return out;
}

bool is_known_path(std::string_view path) {
  return path_index().known.contains(normalised_path(path));
}

namespace {

std::string_view nearest_known_path_uncached(const std::string& key) {
  std::size_t best = std::numeric_limits<std::size_t>::max() - 1;
  std::size_t best_row = 0;
  for (const auto& [candidate, row] : path_index().paths) {
    const std::size_t length_gap = candidate.size() > key.size() ? candidate.size() - key.size()
                                                                 : key.size() - candidate.size();
    if (length_gap >= best) continue;
    const std::size_t distance = edit_distance(key, candidate, best);
    if (distance < best) {
      best = distance;
      best_row = row;
    }
  }
  return known_model_paths()[best_row];
}

}  // namespace

std::string_view nearest_known_path(std::string_view path) {
  // A dry run checks thousands of missions that name the same few unknown paths; the
  // search over every known path is done once per path, on whichever thread asks first.
  static std::mutex guard;
  static std::map<std::string, std::string_view, std::less<>> found;
  std::string key = normalised_path(path);
  {
    const std::lock_guard lock(guard);
    if (const auto hit = found.find(key); hit != found.end()) return hit->second;
  }
  const std::string_view nearest = nearest_known_path_uncached(key);
  // Bounded, so that a mission naming many different unknown paths grows no large table.
  constexpr std::size_t most_remembered = 4096;
  const std::lock_guard lock(guard);
  if (found.size() < most_remembered) found.emplace(std::move(key), nearest);
  return nearest;
}

FrontLine front_line_for(const MapData& map, std::int32_t date) {
  FrontLine result;
  const std::vector<DatedLine> lines = dated_lines(map);
  if (lines.empty()) return result;
  const Days day = days_of(date);
  const auto gap = [&](const DatedLine& line) -> long long {
    if (day < line.first) return (line.first - day).count();
    if (day > line.last) return (day - line.last).count();
    return 0;
  };
  // Better: nearer; on the same distance the later start; then the source with more dates.
  const auto better = [&](const DatedLine& a, const DatedLine& b) {
    if (gap(a) != gap(b)) return gap(a) < gap(b);
    if (gap(a) == 0 && a.from != b.from) return a.from > b.from;
    return a.source_dates > b.source_dates;
  };
  const DatedLine* chosen = &lines.front();
  for (const DatedLine& line : lines) {
    if (better(line, *chosen)) chosen = &line;
  }
  result.date = chosen->from;
  std::map<std::pair<FrontSide, std::uint16_t>, std::size_t> piece_of;
  for (const FrontPoint& point : map.front) {
    if (point.source != chosen->source || point.from != chosen->from) continue;
    const auto [at, added] = piece_of.emplace(std::pair(point.side, point.piece), result.pieces.size());
    if (added) result.pieces.emplace_back();
    result.pieces[at->second].push_back(&point);
  }
  return result;
}

}  // namespace missiongen
