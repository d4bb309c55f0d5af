#pragma once

#include <optional>
#include <type_traits>

#include "base/generation_error.h"

namespace missiongen {

// What `read` returns, or nothing when the value cannot be read. The warnings look at
// settings before the run does, and a fault in them is the run's to report with its stop,
// when it reads the key; a warning is only given for a value that reads.
template <class Read>
[[nodiscard]] auto readable_value(Read read) -> std::optional<std::invoke_result_t<Read>> {
  try {
    return read();
  } catch (const GenerationError&) {  // expected here: the run stops on this fault itself
    return std::nullopt;
  }
}

}  // namespace missiongen
