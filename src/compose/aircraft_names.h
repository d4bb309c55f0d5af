#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// Why the type setting `key` of the MISSION section stops the run when its `value` is no
// aircraft's display name: the nearest display name, and what the setting takes, "Any" or a
// display name such as those of the aircraft list `list_key` of section [`map`]
// (`list_ids`, plane ids; one that is no aircraft is left out).
[[nodiscard]] std::string unknown_aircraft_message(std::string_view key, std::string_view value,
                                                   const std::vector<std::string>& list_ids,
                                                   std::string_view list_key, std::string_view map);

}  // namespace missiongen
