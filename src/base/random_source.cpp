/*
 * Draws integers from one engine, which each draw moves on, so results depend on the seed and on
 * the order of the calls before. Sampling makes its draws through the same ranged call as single
 * numbers.
 */
#include "base/random_source.h"

#include <numeric>

namespace missiongen {

RandomSource RandomSource::from_platform() {
  std::random_device device;
  // Widened before the shift: a 32-bit value cannot be shifted by 32.
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  return RandomSource(seed);
}

int RandomSource::between(int low, int high) {
  if (low > high) throw GenerationError("empty range " + std::to_string(low) + " to " + std::to_string(high));
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

std::vector<int> RandomSource::sample(int low, int high, int count, std::string_view what) {
  // Counted in long long, as the full int range would overflow an int. For 0 to -1, an empty list,
  // this gives 0, and a count of 0 still passes.
  const long long available = static_cast<long long>(high) - low + 1;
  if (count < 0 || count > available) {
    throw GenerationError("cannot draw " + std::to_string(count) + " distinct entries from " +
                          std::string(what) + " of " + std::to_string(available < 0 ? 0 : available));
  }
  // Holds the whole range, so memory grows with the range and not with the count.
  std::vector<int> pool(static_cast<std::size_t>(available));
  std::iota(pool.begin(), pool.end(), low);
  // A partial Fisher-Yates shuffle: the first `count` places are the draw, in order.
  for (int i = 0; i < count; ++i) {
    // Starting at i leaves places already drawn untouched, which keeps the entries distinct; j may
    // equal i.
    const int j = between(i, static_cast<int>(pool.size()) - 1);
    std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
  }
  pool.resize(static_cast<std::size_t>(count));
  return pool;
}

}  // namespace missiongen
