#pragma once

#include <string>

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

}  // namespace missiongen
