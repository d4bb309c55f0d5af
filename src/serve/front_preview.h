#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace missiongen {

// A small picture of a map for the settings page: its towns, airfields and the front line
// of `day` (as 19420915), or of the first day of the period `letter` when
// the date is none ("random").
// None for a map the program or its map facts do not know.
[[nodiscard]] std::optional<std::string> front_preview_svg(std::string_view map_name, std::string_view letter,
                                                           std::string_view date);

}  // namespace missiongen
