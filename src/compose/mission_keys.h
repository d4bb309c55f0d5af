#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// The keys of the settings' mission section as the stages read them: each one when a
// stage first needs it, so a key that a run never reaches may be absent or wrong. Every
// absent key and every value outside its kind stops the run with a message naming it.
class MissionKeys {
 public:
  virtual ~MissionKeys() = default;
  [[nodiscard]] virtual std::string text(std::string_view key) const = 0;
  // The value must be one of `accepted`, compared exactly; returns its position there.
  [[nodiscard]] virtual std::size_t choice(std::string_view key, const std::vector<std::string_view>& accepted) const = 0;
  [[nodiscard]] virtual long long integer(std::string_view key) const = 0;
};

}  // namespace missiongen
