#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace missiongen {

// The closed sets of the run's choices, converted where the setting is read.

enum class Side { allied, axis };

inline constexpr std::array<Side, 2> both_sides{Side::allied, Side::axis};

// "allied" or "axis", as the template's group and setting names spell the side.
[[nodiscard]] const std::string& name_of(Side side);
[[nodiscard]] constexpr Side opposite(Side side) { return side == Side::allied ? Side::axis : Side::allied; }
[[nodiscard]] constexpr std::size_t index_of(Side side) { return side == Side::allied ? 0 : 1; }

// Who the people play, as the side setting numbers it.
enum class PlayedSides { both = 0, allied_only = 1, axis_only = 2 };

// Whether people fly `side` in a run that plays `played`.
[[nodiscard]] constexpr bool is_played(Side side, PlayedSides played) {
  return played == PlayedSides::both || (played == PlayedSides::allied_only) == (side == Side::allied);
}

// A side's mission. The numbers are those of the scenario_<side> setting and the map
// table; 0 draws one of the map's scenarios.
enum class Scenario { random = 0, patrol = 1, bombing = 2, attack = 3, dogfight_bombing = 4, transport = 5 };

[[nodiscard]] constexpr int scenario_number(Scenario scenario) { return static_cast<int>(scenario); }

// Every scenario but patrol and transport strikes a ground target.
[[nodiscard]] constexpr bool strikes(Scenario scenario) {
  return scenario == Scenario::bombing || scenario == Scenario::attack || scenario == Scenario::dogfight_bombing;
}

enum class GameType { single, cooperative, dogfight };

// The game_type setting's values, in the order of GameType.
inline constexpr std::array<std::string_view, 3> game_type_names{"single", "cooperative", "dogfight"};

[[nodiscard]] constexpr std::string_view name_of(GameType type) { return game_type_names[static_cast<int>(type)]; }

enum class StartType { runway, ramp, air };

// The plane_start_<side> setting's values, in the order of StartType.
inline constexpr std::array<std::string_view, 3> start_type_names{"on the runway", "on the ramp", "in the air"};

// The accepted values of the per-side settings read as closed sets, in the order of the
// numbers they stand for.
inline constexpr std::array<std::string_view, 3> altitude_names{"low", "medium", "high"};           // plane_altitude_
inline constexpr std::array<std::string_view, 3> gunner_names{"harmless", "competent", "dangerous"};  // aaa_gunners_
inline constexpr std::array<std::string_view, 3> chance_names{"low", "medium", "high"};  // intercept_chance_
inline constexpr std::array<std::string_view, 3> skill_names{"rookie", "regular", "veteran"};  // fighter_skill_
inline constexpr std::array<std::string_view, 3> start_location_names{"far behind", "not far behind",
                                                                      "close to"};  // start_location_
// A side's attack and patrol height, as plane_altitude_<side> names it.
enum class Altitude { low, medium, high };

// The plane_altitude_<side> setting, converted where it is read at the start. A value
// outside altitude_names stops the run only in the side's pass, where its height is first
// used, so it is kept as written for that stop's message.
struct AltitudeSetting {
  std::optional<Altitude> level;  // none for a value outside altitude_names
  std::string written;
};

[[nodiscard]] AltitudeSetting read_altitude(std::string written);

// The mission_target_<side> value that lets the run draw from the map's target types.
inline constexpr std::string_view any_target = "any target";
// An aircraft type setting: "Any" lets the run draw one from the map's list, anything else
// names an aircraft by its display name.
inline constexpr std::string_view any_aircraft = "Any";

[[nodiscard]] inline std::optional<std::string> named_aircraft(std::string_view setting) {
  if (setting == any_aircraft) return std::nullopt;
  return std::string(setting);
}

// The player_slot setting's seats: leader, second and last of Blue Flight, then of Red Flight.
inline constexpr std::array<std::string_view, 6> player_slot_names{"Blue leader", "Blue 2nd", "Blue last",
                                                                   "Red leader",  "Red 2nd",  "Red last"};

enum class Season { summer, winter };

// The season as the Options block's cloud configuration path names it.
[[nodiscard]] constexpr std::string_view name_of(Season season) {
  return season == Season::winter ? "winter" : "summer";
}

// A crew's skill, as the template's AI levels count: rookie 1 to veteran 3. The gunners'
// "harmless", "competent" and "dangerous" are the same three levels.
enum class Skill { rookie = 1, regular = 2, veteran = 3 };

[[nodiscard]] constexpr int ai_level(Skill skill) { return static_cast<int>(skill); }

}  // namespace missiongen
