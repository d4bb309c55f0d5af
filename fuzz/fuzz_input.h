#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/generation_error.h"

namespace missiongen::fuzz {

// The fuzzer's bytes as text.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every `separator` into at most `count` parts; missing parts are empty.
// One input then carries several texts (a template and its labels, a name and a text)
// while a mutation of one part leaves the others alone.
inline std::vector<std::string_view> split_parts(std::string_view input, std::string_view separator,
                                                 std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const auto at = input.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  parts.push_back(input);
  parts.resize(count);
  return parts;
}

// Runs `call`; a stopping fault is a proper outcome for a bad input, anything else is a
// finding and escapes to the fuzzer.
template <class Call>
void tolerate_stops(Call call) {
  try {
    call();
  } catch (const GenerationError&) {
  }
}

}  // namespace missiongen::fuzz
