#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace missiongen {
namespace {

// The search answers what std::string_view::find answers, from every start, whichever byte
// of the needle it scans for: a capital, punctuation, or only common bytes.
TEST(TextSearch, FindsWhatAPlainSearchFinds) {
  const std::string text =
      "Block\n{\n  Name = \"fighters_allied_1\";\n  Index = 12;\n  XPos = 1.5;\n}\n"
      "  Name = \"fighters_allied_2\";\n  Index = 13;\nIIndex = x Index = ;";
  const std::vector<std::string_view> needles{" Index = ", "Index",           "fighters_allied_2", "\"",
                                              "XPos = ",   "= ",              "not there",         ";",
                                              "\n  Name", "allied_1\";\n  I", "x Index = ;"};
  for (const std::string_view needle : needles) {
    const TextSearch search(needle);
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      const std::size_t expected = from > text.size() ? std::string_view::npos : std::string_view(text).find(needle, from);
      EXPECT_EQ(search.find(text, from), expected) << '"' << needle << "\" from " << from;
    }
  }
  EXPECT_EQ(TextSearch("").find(text, 3), 3U);
  EXPECT_EQ(TextSearch("Name").find("Nam"), std::string_view::npos);
}

}  // namespace
}  // namespace missiongen
