#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace missiongen::testing {

// Checks `value` against a JSON Schema, with the keywords docs/report.md uses: type,
// enum, const, properties, required, additionalProperties, items, minItems, maxItems,
// minimum, maximum, oneOf and local "$ref"s to "#/$defs/<name>". Returns one line per
// violation, each with its JSON pointer; none when the value fits.
[[nodiscard]] std::vector<std::string> schema_violations(const nlohmann::json& schema, const nlohmann::json& value);

// The first ```json block of a Markdown text, parsed.
[[nodiscard]] nlohmann::json json_block_of(const std::string& markdown);

}  // namespace missiongen::testing
