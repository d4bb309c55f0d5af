#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// For a message about a settings value written in quotes ("Kuban" or 'Kuban'): a hint
// that settings values need none; empty for any other value.
[[nodiscard]] std::string quotes_hint(std::string_view value);

// `value` must be one of `accepted`, compared exactly; returns its position there, or
// stops the run with "<what>: "value" is not one of "a", "b", ..." (and the quotes hint).
[[nodiscard]] std::size_t choose_value(std::string_view value, const std::vector<std::string_view>& accepted,
                                       const std::string& what);

// choose_value for values read as text and converted later, named as setting "key".
[[nodiscard]] std::size_t choose(std::string_view value, const std::vector<std::string_view>& accepted,
                                 std::string_view key);

}  // namespace missiongen
