#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// For a message about a settings value written in quotes ("Kuban" or 'Kuban'): a hint
// that settings values need none; empty for any other value.
[[nodiscard]] std::string quotes_hint(std::string_view value);

// For a message about a value the program does not take: when it is one of `accepted` but
// for the case of its letters, a hint naming the right spelling; empty otherwise.
[[nodiscard]] std::string case_hint(std::string_view value, const std::vector<std::string_view>& accepted);

// `value` must be one of `accepted`, compared exactly; returns its position there, or
// stops the run with "<what>: "value" is not one of "a", "b", ..." (and the case and quotes hints).
[[nodiscard]] std::size_t choose_value(std::string_view value, const std::vector<std::string_view>& accepted,
                                       const std::string& what);

// choose_value for values read as text and converted later, named as setting "key".
[[nodiscard]] std::size_t choose(std::string_view value, const std::vector<std::string_view>& accepted,
                                 std::string_view key);

}  // namespace missiongen
