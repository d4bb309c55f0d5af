#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "base/generation_error.h"

namespace missiongen {

// The one pseudo-random source of a run. Tests seed it; the program seeds it from the
// platform, so two runs with the same settings differ.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
  [[nodiscard]] static RandomSource from_platform();

  // An integer from `low` to `high`, both ends included. REQUIRES: low <= high.
  [[nodiscard]] int between(int low, int high);

  // A uniform choice; a value listed twice counts twice. An empty list stops the run,
  // naming `what`.
  template <class T>
  [[nodiscard]] const T& choice(const std::vector<T>& items, std::string_view what = "list") {
    if (items.empty()) throw GenerationError("cannot choose from an empty " + std::string(what));
    return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }

  // `count` distinct integers from `low` to `high` in random order; the order counts.
  // More than the range holds stops the run, naming `what`.
  [[nodiscard]] std::vector<int> sample(int low, int high, int count, std::string_view what = "range");

  // `count` distinct entries of `items` in random order.
  template <class T>
  [[nodiscard]] std::vector<T> sample(const std::vector<T>& items, int count, std::string_view what = "list") {
    std::vector<T> drawn;
    for (int position : sample(0, static_cast<int>(items.size()) - 1, count, what)) {
      drawn.push_back(items[static_cast<std::size_t>(position)]);
    }
    return drawn;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace missiongen
