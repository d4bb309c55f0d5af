#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// The facts about the game's maps, built into the program from data/game/*.csv (see
// data/game/CREDITS.md for their sources): seasons, extents, runways, front lines, places
// and the model and script paths the game has. Coordinates are metres, x to the north and
// z to the east; headings are degrees clockwise from north.

// One season of a map: the months it covers (bit m for month m) and the names the
// mission's Options block gives for it.
struct MapSeason {
  std::string_view season;
  std::uint32_t months;
  std::string_view landscape;  // the LANDSCAPE_... folder of HMap, Textures and Forests
  std::string_view guimap;
  std::string_view season_prefix;
};

// A runway (take-off run from start to end), or an airfield known by its point only
// (runway 0, the runway's numbers NaN).
struct AirfieldRow {
  std::string_view airfield;
  int runway;
  double start_x, start_z, end_x, end_z;
  double heading;
  double parking_x, parking_z, parking_heading;  // NaN where the row has no parking point
  double airfield_x, airfield_z;

  [[nodiscard]] bool has_runway() const { return runway > 0 && start_x == start_x && end_x == end_x; }
  [[nodiscard]] bool has_parking() const { return parking_x == parking_x && parking_z == parking_z; }
};

enum class FrontSide : std::uint8_t { allied, axis, border };

// A point of a front line. The points of one piece follow each other in the table.
struct FrontPoint {
  std::int32_t from;   // first day the line holds, as 19420815
  std::int32_t until;  // last day, 0 for "until the next line of its source"
  std::uint8_t source;
  FrontSide side;
  std::uint16_t piece;
  float x, z;
};

enum class PlaceKind : std::uint8_t { city, town, village, place };

struct PlaceRow {
  std::string_view name;
  PlaceKind kind;
  float x, z;
};

struct MapData {
  std::string_view name;
  double extent_x, extent_z;  // the map runs from 0 to these
  std::span<const MapSeason> seasons;
  std::span<const AirfieldRow> airfields;
  std::span<const FrontPoint> front;
  std::span<const PlaceRow> places;
};

// The six maps, and the model and script paths as first spelled by a source.
[[nodiscard]] std::span<const MapData> all_map_data();
[[nodiscard]] std::span<const std::string_view> known_model_paths();

// The map of that name (any case), or nullptr.
[[nodiscard]] const MapData* find_map_data(std::string_view name);

// The map whose seasons name this landscape or, failing that, this GuiMap (any case), or
// failing both, a landscape that begins with this one less its last "_" part; nullptr when
// none belongs to a map the facts cover.
[[nodiscard]] const MapData* map_of_names(std::string_view landscape, std::string_view guimap);

// A path in the form paths are compared in: lower case, one backslash between folders.
[[nodiscard]] std::string normalised_path(std::string_view path);

// Whether the game has this model or script path (case and slash direction ignored).
[[nodiscard]] bool is_known_path(std::string_view path);

// The known path nearest to `path` by edit distance (compared normalised), as first spelled.
[[nodiscard]] std::string_view nearest_known_path(std::string_view path);

// The front line of `map` nearest to a date (as 19420815): the line in force on the day
// (the latest to start, the source with more dates on a tie), else the line whose dates
// lie nearest. Its pieces in order, and the date the line starts.
struct FrontLine {
  std::int32_t date = 0;
  std::vector<std::vector<const FrontPoint*>> pieces;
};
[[nodiscard]] FrontLine front_line_for(const MapData& map, std::int32_t date);

}  // namespace missiongen
