#include "compose/player_config.h"

#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view seat_field = "AILevel = 0;";
constexpr std::string_view script_field = "Script = \"";

// The Script value of the block around `at`: the last "Script = " before it that no brace
// separates from it, since a plane's script comes before its AI level.
std::string script_before(std::string_view flight, std::size_t at) {
  const auto script = flight.rfind(script_field, at);
  if (script == not_found) return {};
  if (flight.find_first_of("{}", script) < at) return {};
  const auto value = script + script_field.size();
  const auto end = flight.find('"', value);
  if (end == not_found || end > at) return {};
  return std::string(flight.substr(value, end - value));
}

}  // namespace

std::string player_plane_script(std::span<const std::string_view> flights) {
  for (const std::string_view flight : flights) {
    const auto seat = flight.find(seat_field);
    if (seat != not_found) return script_before(flight, seat);
  }
  return {};
}

std::string with_player_config(std::string_view options, std::string_view script) {
  if (script.empty()) return std::string(options);
  return replace_substr(options, "PlayerConfig = ", ";", quoted(script));
}

}  // namespace missiongen
