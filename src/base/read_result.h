#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/generation_error.h"

namespace missiongen {

// A value read from an input that may well not hold one, or why it does not: for faults
// a reader expects and its caller lists instead of stopping at (the check of a downloaded
// mission reports every field that does not read).
template <class T>
struct ReadResult {
  std::optional<T> value;  // none when the input does not read
  std::string fault;       // then why, naming where; empty while `value` holds

  [[nodiscard]] static ReadResult failed(std::string why) { return {std::nullopt, std::move(why)}; }
  [[nodiscard]] explicit operator bool() const { return value.has_value(); }
};

// The value, or a stop with the fault: for callers to whom a fault is no result.
template <class T>
[[nodiscard]] T value_or_stop(ReadResult<T>&& result) {
  if (!result.value) throw GenerationError(result.fault);
  return std::move(*result.value);
}

}  // namespace missiongen
