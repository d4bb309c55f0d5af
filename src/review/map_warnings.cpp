#include "review/map_warnings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "base/numbers.h"
#include "base/text.h"
#include "review/mission_map.h"
#include "review/nearby_grid.h"
#include "review/first_fields.h"

namespace missiongen {
namespace {

// The empty first entry lets a month number from 1 to 12 index the table directly.
constexpr std::string_view month_names[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                            "July", "August",  "September", "October", "November", "December"};

std::optional<double> number_of(const std::optional<MissionField>& field) {
  if (!field) return std::nullopt;
  std::string_view text = field->value;
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// number_of of a field whose value read_double has read already: the same but for blanks
// at its ends, which read_double passes over and number_of does not.
std::optional<double> number_of(const std::optional<MissionField>& field, const std::optional<double>& read) {
  if (!field) return std::nullopt;
  const std::string_view text = field->value;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  if (!text.empty() && (blank(text.front()) || blank(text.back()))) return std::nullopt;
  return read;
}

std::optional<double> number_of(const MissionBlock& block, std::string_view key) { return number_of(block.field(key)); }

// Looks texts up by a view, with no string made for the key.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Quotes come off only as a pair; a lone quote stays part of the value.
std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// Spellings that normalised_path maps to the same text count as equal.
bool same_text(std::string_view a, std::string_view b) {
  return normalised_path(a) == normalised_path(b);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The heading of a move, 0 to 360 degrees clockwise from north (+x).
double heading_of(double dx, double dz) {
  // North is the first axis, so dz comes first in atan2: a move of (0, 1) gives 90. One of (0, -1)
  // gives -90, which the next line turns into 270.
  const double heading = std::fmod(degrees(std::atan2(dz, dx)), 360.0);
  return heading < 0 ? heading + 360.0 : heading;
}

// How far a heading is turned from a runway's heading or its reverse, 0 to 90 degrees.
double turn_from(double heading, double runway_heading) {
  // The shift by 90 puts a perfect match in the middle of the 180-degree cycle, so both runway
  // directions and the wrap at north fall out of one formula. Heading 350 on runway 10 gives 430,
  // then 70, and so a turn of 20.
  const double difference = std::fmod(heading - runway_heading + 90.0, 180.0);
  return std::abs((difference < 0 ? difference + 180.0 : difference) - 90.0);
}

// Distance to the nearest point of the runway's centre line, not of its endless extension. From
// (0, 0) to (1000, 0), the point (1200, 50) projects to 1.2, is clamped to 1 and lies 206 m from
// the end. A runway of no length is treated as its start point, which avoids a division by zero.
double distance_to_runway(double x, double z, const AirfieldRow& runway) {
  const double dx = runway.end_x - runway.start_x, dz = runway.end_z - runway.start_z;
  const double length_squared = dx * dx + dz * dz;
  const double along =
      length_squared == 0 ? 0 : std::clamp(((x - runway.start_x) * dx + (z - runway.start_z) * dz) / length_squared, 0.0, 1.0);
  return std::hypot(x - (runway.start_x + along * dx), z - (runway.start_z + along * dz));
}

std::string metres(double value) { return format_fixed(value, 0); }

std::string label_of(const MissionBlock& block) {
  return std::string(block.type) + " " + quoted(unquoted(block.text("Name")));
}

// Where an object stands and which way it points, as the runway check judges it.
struct GroundPose {
  // For a Chart's runway, x and z are the midpoint between the end points and what is left empty.
  double x, z, heading;
  std::string what;  // the object, as the message names it
};

// The runway of an Airfield's Chart: its first and last runway point (Type 2), in the
// world. Chart points are local: X along the block's heading, Y to its right.
std::optional<GroundPose> chart_runway(const MissionBlock& airfield, double x, double z, double heading) {
  for (const MissionBlock& chart : airfield.children) {
    if (chart.type != "Chart") continue;
    std::vector<std::pair<double, double>> points;
    for (const MissionBlock& point : chart.children) {
      if (point.type != "Point" || point.text("Type") != "2") continue;
      const auto local_x = number_of(point, "X"), local_y = number_of(point, "Y");
      if (!local_x || !local_y) continue;
      // The point is turned into the world by adding its own angle to the block's heading and
      // keeping its reach. With heading 90, local (100, 0) lands 100 m east of the block.
      const double angle = radians(heading) + std::atan2(*local_y, *local_x), reach = std::hypot(*local_x, *local_y);
      points.emplace_back(x + reach * std::cos(angle), z + reach * std::sin(angle));
    }
    // A heading needs two points, so a Chart with fewer is passed over and the next one tried.
    if (points.size() < 2) continue;
    const auto [sx, sz] = points.front();
    const auto [ex, ez] = points.back();
    return GroundPose{(sx + ex) / 2, (sz + ez) / 2, heading_of(ex - sx, ez - sz), ""};
  }
  return std::nullopt;
}

std::vector<MapBox> runway_boxes(const std::vector<const AirfieldRow*>& runways) {
  std::vector<MapBox> boxes;
  boxes.reserve(runways.size());
  for (const AirfieldRow* row : runways) {
    boxes.push_back({std::min(row->start_x, row->end_x), std::min(row->start_z, row->end_z),
                     std::max(row->start_x, row->end_x), std::max(row->start_z, row->end_z)});
  }
  return boxes;
}

std::vector<MapBox> parking_boxes(const std::vector<const AirfieldRow*>& parkings) {
  std::vector<MapBox> boxes;
  boxes.reserve(parkings.size());
  for (const AirfieldRow* row : parkings) boxes.push_back({row->parking_x, row->parking_z, row->parking_x, row->parking_z});
  return boxes;
}

std::vector<const AirfieldRow*> rows_with(const MapData& map, bool (AirfieldRow::*has)() const) {
  std::vector<const AirfieldRow*> rows;
  for (const AirfieldRow& row : map.airfields) {
    if ((row.*has)()) rows.push_back(&row);
  }
  return rows;
}

// A map's runways and parking places, and their grids for a reach: the same for every
// mission on the map, so made once for all the checks of a batch or a dry run.
struct MapIndex {
  MapIndex(const MapData& map, double reach)
      : runways(rows_with(map, &AirfieldRow::has_runway)),
        parkings(rows_with(map, &AirfieldRow::has_parking)),
        runway_grid(runway_boxes(runways), reach),
        parking_grid(parking_boxes(parkings), reach) {}

  const std::vector<const AirfieldRow*> runways;
  const std::vector<const AirfieldRow*> parkings;  // the rows with a parking point
  const NearbyGrid runway_grid;                     // of runways, by their segments
  const NearbyGrid parking_grid;                    // of parkings
};

std::shared_ptr<const MapIndex> map_index(const MapData& map, double reach) {
  static std::mutex guard;
  // By the reach's bits: a reach that is no number is one key like any other.
  static std::map<std::pair<const MapData*, std::uint64_t>, std::shared_ptr<const MapIndex>> made;
  const std::pair key(&map, std::bit_cast<std::uint64_t>(reach));
  const std::lock_guard lock(guard);
  if (const auto found = made.find(key); found != made.end()) return found->second;
  auto index = std::make_shared<const MapIndex>(map, reach);
  // Bounded: a caller trying many reaches makes each index anew beyond the first few.
  constexpr std::size_t most_remembered = 64;
  if (made.size() < most_remembered) made.emplace(key, index);
  return index;
}

}  // namespace

class MapWarnings::MapCheck {
 public:
  MapCheck(std::string_view source, const MapData& map, const MissionMapNames& names,
           const CheckThresholds& thresholds, std::vector<std::string>& warnings)
      : source_(source),
        map_(map),
        names_(names),
        limits_(thresholds),
        warnings_(warnings),
        index_(map_index(map, thresholds.runway_distance_m)),
        runways_(index_->runways),
        parkings_(index_->parkings),
        runway_grid_(index_->runway_grid),
        parking_grid_(index_->parking_grid) {}

  // What the Options block says, before the blocks.
  void check_options() {
    check_names();
    check_season();
  }

  void check_block(const MissionBlock& block, const FirstFields& first) {
    check_position(block, first);
    check_path(block, "Model", first.model);
    check_path(block, "Script", first.script);
  }

 private:
  void warn(std::size_t line, const std::string& message) {
    warnings_.push_back(std::string(source_) + ":" + std::to_string(line) + ": warning: " + message);
  }

  // Every season name in the map's table for a column, for the messages.
  std::string listed(std::string_view MapSeason::*column) const {
    // Seasons may share a name; it is listed once, where it first occurs in the table.
    std::vector<std::string_view> seen;
    std::string text;
    for (const MapSeason& season : map_.seasons) {
      const std::string_view name = season.*column;
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
  }

  // The member pointer picks the column, so one loop serves landscape, GuiMap and SeasonPrefix.
  bool belongs(std::string_view MapSeason::*column, std::string_view name) const {
    for (const MapSeason& season : map_.seasons) {
      if (same_text(season.*column, name)) return true;
    }
    return false;
  }

  // Landscape, GuiMap and SeasonPrefix each of the map, and together one of its seasons.
  void check_names() {
    // Cleared by any single mismatch, so that the combined test below does not report the same
    // trouble again.
    bool all_belong = true;
    for (const auto& landscape : names_.landscapes) {
      // Agreement with HMap is tested first and exactly; the map's table is consulted only for a
      // landscape that passes, so each gets one warning at most.
      if (landscape.name.value != names_.landscape()) {
        warn(landscape.name.line, std::string(landscape.key) + " names the landscape " + std::string(landscape.name.value) +
                                      " and HMap " + std::string(names_.landscape()) + ": they do not belong together");
        all_belong = false;
      } else if (!belongs(&MapSeason::landscape, landscape.name.value)) {
        warn(landscape.name.line, std::string(landscape.key) + " names the landscape " +
                                      std::string(landscape.name.value) + ", which is not one of " +
                                      std::string(map_.name) + "'s (" + listed(&MapSeason::landscape) + ")");
        all_belong = false;
      }
    }
    const struct {
      const OptionsValue& value;
      std::string_view key;
      std::string_view MapSeason::*column;
    } named[] = {{names_.guimap, "GuiMap", &MapSeason::guimap},
                 {names_.season_prefix, "SeasonPrefix", &MapSeason::season_prefix}};
    for (const auto& name : named) {
      if (name.value.line == 0) continue;
      if (!belongs(name.column, name.value.value)) {
        warn(name.value.line, std::string(name.key) + " " + quoted(name.value.value) + " is not one of " +
                                  std::string(map_.name) + "'s (" + listed(name.column) + ")");
        all_belong = false;
      }
    }
    // Catches names that are each valid but come from different seasons, such as one season's
    // landscape with another's GuiMap. All three must be present, or an absent name would look
    // like a mismatch.
    if (all_belong && !names_.landscapes.empty() && names_.guimap.line != 0 && names_.season_prefix.line != 0 &&
        seasons_named().empty()) {
      warn(names_.guimap.line, std::string(names_.landscape()) + ", GuiMap " + quoted(names_.guimap.value) +
                                   " and SeasonPrefix " + quoted(names_.season_prefix.value) +
                                   " do not belong together: no season of " + std::string(map_.name) + " has them all");
    }
  }

  // The map's seasons with the mission's landscape, GuiMap and SeasonPrefix.
  std::vector<const MapSeason*> seasons_named() const {
    std::vector<const MapSeason*> seasons;
    for (const MapSeason& season : map_.seasons) {
      if (same_text(season.landscape, names_.landscape()) && same_text(season.guimap, names_.guimap.value) &&
          same_text(season.season_prefix, names_.season_prefix.value)) {
        // Several seasons can share all three names, so the search goes on after a match.
        seasons.push_back(&season);
      }
    }
    return seasons;
  }

  // The season's names on a date of another season (a month's margin at the season's edges).
  void check_season() {
    const std::optional<std::int32_t> date = mission_date(names_.date.value);
    const std::vector<const MapSeason*> seasons = seasons_named();
    if (!date || seasons.empty()) return;
    // Drops the last two digits and keeps the two before them: 19421119 gives 11.
    const int month = *date / 100 % 100;
    std::uint32_t months = 0;
    std::string season_names;
    for (const MapSeason* season : seasons) {
      // When the names fit several seasons, a month of any of them is accepted.
      months |= season->months;
      season_names += (season_names.empty() ? "" : ", ") + std::string(season->season);
    }
    for (int step = -limits_.season_margin_months; step <= limits_.season_margin_months; ++step) {
      // Wraps round the year: January with step -1 gives 119 % 12 + 1 = 12. Adding 120 keeps the
      // remainder from going negative for margins of up to 120 months.
      const int near = (month - 1 + step + 120) % 12 + 1;
      // Bit n of the mask stands for month n, so bit 0 is not used.
      if (months & (1U << near)) return;
    }
    const MapSeason* right = nullptr;
    for (const MapSeason& season : map_.seasons) {
      // This season only feeds the message's suggestion. The last match wins, and without one the
      // suggestion is left out.
      if (season.months & (1U << month)) right = &season;
    }
    std::string message = std::string(names_.landscape()) + " with GuiMap " + quoted(names_.guimap.value) + " is " +
                          std::string(map_.name) + "'s " + season_names + " map, but the date " +
                          std::string(names_.date.value) + " is in " + std::string(month_names[month]);
    if (right) {
      message += ", " + std::string(right->season) + " (" + std::string(right->landscape) + ", GuiMap " +
                 quoted(right->guimap) + ", SeasonPrefix " + quoted(right->season_prefix) + ")";
    }
    warn(names_.date.line, message);
  }

  void check_position(const MissionBlock& block, const FirstFields& first) {
    const auto x = number_of(first.x, first.x_number), z = number_of(first.z, first.z_number);
    if (!x || !z) return;
    if (*x < 0 || *x > map_.extent_x || *z < 0 || *z > map_.extent_z) {
      warn(block.line, label_of(block) + " at X=" + metres(*x) + " Z=" + metres(*z) + " is outside the map (" +
                           std::string(map_.name) + ": X 0 to " + metres(map_.extent_x) + ", Z 0 to " +
                           metres(map_.extent_z) + ")");
    }
    check_ground_start(block, first, *x, *z);
  }

  void check_ground_start(const MissionBlock& block, const FirstFields& first, double x, double z) {
    const std::string_view start =
        block.type == "Plane" && first.start_in_air ? first.start_in_air->value : std::string_view();
    const bool plane = start == "1" || start == "2";
    if ((!plane && block.type != "Airfield") || runways_.empty()) return;
    const double heading = number_of(first.heading).value_or(0);
    GroundPose pose{x, z, heading, label_of(block)};
    if (plane) pose.what += start == "1" ? " (runway start)" : " (parking start)";
    if (block.type == "Airfield") {
      if (const auto chart = chart_runway(block, x, z, heading)) {
        pose.x = chart->x;
        pose.z = chart->z;
        pose.heading = chart->heading;
        pose.what += " (its Chart's runway, heading " + format_fixed(chart->heading, 1) + ")";
      }
    }
    // The runways within reach are all listed in the grid's cell of the pose; the nearest
    // of all is looked for only when none is within reach (it is named in the warning).
    const AirfieldRow* nearest = nullptr;
    const AirfieldRow* straightest = nullptr;  // of the runways within reach, the least turned
    double nearest_distance = INFINITY, least_turn = INFINITY;
    for (const std::uint32_t i : runway_grid_.near(pose.x, pose.z)) {
      const AirfieldRow* runway = runways_[i];
      const double distance = distance_to_runway(pose.x, pose.z, *runway);
      const double turn = turn_from(pose.heading, runway->heading);
      if (distance <= limits_.runway_distance_m && turn < least_turn) {
        least_turn = turn;
        straightest = runway;
      }
    }
    if (!straightest) {
      for (const AirfieldRow* runway : runways_) {
        const double distance = distance_to_runway(pose.x, pose.z, *runway);
        if (distance < nearest_distance) {
          nearest_distance = distance;
          nearest = runway;
        }
      }
    }
    const auto runway_name = [](const AirfieldRow& runway) {
      return std::string(runway.airfield) + " runway " + std::to_string(runway.runway);
    };
    // A plane parked on an airfield's parking place stands where the map's parked planes
    // stand, however far that is from the runway and whichever way it faces.
    const auto [parking, parking_distance] =
        start == "2" ? nearest_parking(x, z) : std::pair<const AirfieldRow*, double>{nullptr, INFINITY};
    if (start == "2" && parking && parking_distance <= limits_.runway_distance_m) return;
    if (start == "2" && parking && !straightest) {
      warn(block.line, pose.what + " at X=" + metres(x) + " Z=" + metres(z) + " is " + metres(parking_distance) +
                           " m from the nearest parking place (" + std::string(parking->airfield) + "), and " +
                           metres(nearest_distance) + " m from the nearest runway (" + runway_name(*nearest) +
                           "), more than " + metres(limits_.runway_distance_m) + " m");
      return;
    }
    if (!straightest) {
      warn(block.line, pose.what + " at X=" + metres(x) + " Z=" + metres(z) + " is " + metres(nearest_distance) +
                           " m from the nearest runway (" + runway_name(*nearest) + "), more than " +
                           metres(limits_.runway_distance_m) + " m");
    } else if (least_turn > limits_.runway_turn_degrees) {
      warn(block.line, pose.what + " is turned " + format_fixed(least_turn, 1) + " degrees from the runway it stands on (" +
                           runway_name(*straightest) + ", heading " + format_fixed(straightest->heading, 1) + " or " +
                           format_fixed(std::fmod(straightest->heading + 180.0, 360.0), 1) + "), more than " +
                           format_fixed(limits_.runway_turn_degrees, 0) + " degrees");
    }
  }

  // The nearest parking place: from the grid's cell when one there is within reach (then
  // it is the nearest of all), else from all of them.
  std::pair<const AirfieldRow*, double> nearest_parking(double x, double z) const {
    const AirfieldRow* nearest = nullptr;
    double nearest_distance = INFINITY;
    const auto consider = [&](const AirfieldRow* row) {
      const double distance = std::hypot(x - row->parking_x, z - row->parking_z);
      if (distance < nearest_distance) {
        nearest_distance = distance;
        nearest = row;
      }
    };
    for (const std::uint32_t i : parking_grid_.near(x, z)) consider(parkings_[i]);
    if (nearest_distance <= limits_.runway_distance_m) return {nearest, nearest_distance};
    nearest = nullptr;
    nearest_distance = INFINITY;
    for (const AirfieldRow* row : parkings_) consider(row);
    return {nearest, nearest_distance};
  }

  void check_path(const MissionBlock& block, std::string_view key, const std::optional<MissionField>& field) {
    if (!field) return;
    const std::string_view path = unquoted(field->value);
    if (path.empty() || known(path)) return;
    warn(field->line, label_of(block) + " " + std::string(key) + " " + quoted(path) +
                          " is not a file the game has (nearest known: " + quoted(nearest_known_path(path)) + ")");
  }

  // Whether the game has the file: a mission names few paths many times over, each looked
  // up (and normalised) once per check.
  bool known(std::string_view path) {
    if (const auto seen = known_paths_.find(path); seen != known_paths_.end()) return seen->second;
    const bool is_known = is_known_path(path);
    if (known_paths_.size() < most_remembered_paths) known_paths_.emplace(std::string(path), is_known);
    return is_known;
  }

  // Bounded, so that a mission naming many different paths grows no large table.
  static constexpr std::size_t most_remembered_paths = 4096;

  std::string_view source_;
  const MapData& map_;
  const MissionMapNames& names_;
  const CheckThresholds& limits_;
  std::vector<std::string>& warnings_;
  const std::shared_ptr<const MapIndex> index_;
  const std::vector<const AirfieldRow*>& runways_;
  const std::vector<const AirfieldRow*>& parkings_;  // the rows with a parking point
  const NearbyGrid& runway_grid_;                     // of runways_, by their segments
  const NearbyGrid& parking_grid_;                    // of parkings_
  std::unordered_map<std::string, bool, TextHash, std::equal_to<>> known_paths_;
};

namespace {

std::string known_map_list() {
  std::string list;
  for (const MapData& map : all_map_data()) list += (list.empty() ? "" : ", ") + std::string(map.name);
  return list;
}

}  // namespace

MapWarnings::MapWarnings(const MissionMapNames& names, std::string_view source, const CheckThresholds& thresholds,
                         std::vector<std::string>& warnings, std::vector<std::string>& notes)
    : warnings_(warnings), before_(warnings.size()) {
  const MapData* map = mission_map(names);
  if (!map) {
    // A mission that names no map at all (a test fixture, a fragment) is on no map.
    if (!names.landscape().empty() || !names.guimap.value.empty()) {
      notes.push_back(std::string(source) + ": note: the map of landscape " + quoted(names.landscape()) +
                      " and GuiMap " + quoted(names.guimap.value) +
                      " is not one the program has facts for (it knows " + known_map_list() + "); no map checks");
    }
    return;
  }
  check_ = std::make_unique<MapCheck>(source, *map, names, thresholds, warnings);
  check_->check_options();
}

MapWarnings::~MapWarnings() = default;

void MapWarnings::take(const MissionBlock& block, const FirstFields& first) {
  if (check_) check_->check_block(block, first);
}

std::size_t MapWarnings::count() const { return warnings_.size() - before_; }

std::size_t check_against_map(const MissionTree& mission, const CheckThresholds& thresholds,
                              std::vector<std::string>& warnings, std::vector<std::string>& notes) {
  const MissionMapNames names = mission_map_names(mission);
  MapWarnings check(names, mission.source(), thresholds, warnings, notes);
  for_each_block(mission.root(), [&](const MissionBlock& block, int) { check.take(block, FirstFields::of(block)); });
  return check.count();
}

}  // namespace missiongen
