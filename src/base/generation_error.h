#pragma once

#include <stdexcept>
#include <string>

namespace missiongen {

// The one error that stops a run. Raised where the fault is met, caught once at the
// top; its message names the key, section, group, point, file or value at fault.
class GenerationError : public std::runtime_error {
 public:
  explicit GenerationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace missiongen
