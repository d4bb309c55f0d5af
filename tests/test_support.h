#pragma once

#include <string>
#include <string_view>

#include "base/generation_error.h"

namespace missiongen {

// The message of the GenerationError that `call` throws, or "no error".
template <class Call>
std::string error_of(Call call) {
  try {
    call();
  } catch (const GenerationError& error) {
    return error.what();
  }
  return "no error";
}

// A u8"" literal as the UTF-8 text that the run works with.
inline std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

}  // namespace missiongen
