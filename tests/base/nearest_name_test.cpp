#include "base/nearest_name.h"

#include <gtest/gtest.h>

#include <limits>

namespace missiongen {
namespace {

// With a limit, a distance within it is exact and one past it is limit + 1, so that a
// search over many names can skip the far ones early without missing the nearest.
TEST(EditDistance, IsExactWithinTheLimitAndLimitPlusOneBeyond) {
  constexpr std::size_t none = std::numeric_limits<std::size_t>::max() - 1;
  struct Case {
    const char* a;
    const char* b;
    std::size_t limit;
    std::size_t expected;
  };
  for (const Case& c : {Case{"kitten", "sitting", none, 3}, Case{"kitten", "sitting", 3, 3},
                        Case{"kitten", "sitting", 2, 3}, Case{"kitten", "sitting", 0, 1}, Case{"", "abc", none, 3},
                        Case{"abc", "", 1, 2}, Case{"abc", "abc", 0, 0}, Case{"flaw", "lawn", none, 2}}) {
    EXPECT_EQ(edit_distance(c.a, c.b, c.limit), c.expected) << c.a << " / " << c.b << " within " << c.limit;
  }
}

}  // namespace
}  // namespace missiongen
