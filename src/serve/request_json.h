#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace missiongen {

// How deep a request's JSON may nest: the page's own requests go three levels deep
// ({changes: [{section, key, value}]}). Deeper text is refused before any value of it is
// built, so that no recursive copy or comparison ever meets a deep value.
inline constexpr int request_json_depth = 32;

// A request body read as JSON: the value, or why it is refused.
struct RequestJson {
  std::optional<nlohmann::json> value;
  std::string refusal;
};

// An empty body reads as {}. Text that is not JSON, or nests deeper than `max_depth`
// levels, is refused.
[[nodiscard]] RequestJson read_request_json(std::string_view body, int max_depth = request_json_depth);

}  // namespace missiongen
