#pragma once

#include <span>
#include <string>
#include <string_view>

namespace missiongen {

// The Script of the plane the player flies: the plane block of the first "AILevel = 0;" in
// `flights`, searched in their order; empty when no flight seats the player.
[[nodiscard]] std::string player_plane_script(std::span<const std::string_view> flights);

// The Options block with its "PlayerConfig" set to `script`: the game loads a single
// mission's player plane from there. Without the field, or without a script, the block
// stays as it is.
[[nodiscard]] std::string with_player_config(std::string_view options, std::string_view script);

}  // namespace missiongen
