#pragma once

#include <array>
#include <string_view>

namespace missiongen {

// The words for the cloud types 0 to 4, as the briefing and the picture's title say them.
inline constexpr std::array<std::string_view, 5> CLOUD_DESCRIPTIONS = {"Clear", "Few", "Scattered", "Broken",
                                                                       "Overcast"};

// The sky folder names of the cloud types 0 to 4, less their last digit (CloudConfig =
// "<season>\<prefix><digit>\sky.ini"). The leading number is the cloud type.
inline constexpr std::array<std::string_view, 5> CLOUD_CONFIG_PREFIXES = {"00_clear_0", "01_Light_0", "02_Medium_0",
                                                                          "03_Heavy_0", "04_Overcast_0"};

// The Options block's WindLayers give the direction the wind blows towards; people are
// told where it blows from. Degrees 0 to 359.
[[nodiscard]] constexpr int wind_from_degrees(int towards) { return ((towards + 180) % 360 + 360) % 360; }

}  // namespace missiongen
