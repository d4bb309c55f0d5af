#pragma once

#include <array>
#include <string_view>

namespace missiongen {

// The cloud types, numbered as the sky folders and the settings number them.
enum class CloudType { clear = 0, few = 1, scattered = 2, broken = 3, overcast = 4 };

[[nodiscard]] constexpr int cloud_number(CloudType type) { return static_cast<int>(type); }

// Broken and overcast skies hang lower and less deep.
[[nodiscard]] constexpr bool low_clouds(CloudType type) {
  return type == CloudType::broken || type == CloudType::overcast;
}

// What falls from the sky, numbered as the Options block's PrecType.
enum class Precipitation { none = 0, rain = 1, snow = 2 };

[[nodiscard]] constexpr int precipitation_number(Precipitation precipitation) {
  return static_cast<int>(precipitation);
}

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
