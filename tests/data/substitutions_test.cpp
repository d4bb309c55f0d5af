#include "data/substitutions.h"

#include <gtest/gtest.h>

namespace missiongen {
namespace {

TEST(SubstitutionTables, BackslashesAreSingleCharacters) {
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[0].find, "\\blocks\\static_gazaa.");
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[0].replace, "\\buildings\\tentcart.");
  EXPECT_EQ(VEHICLES_US_WW2[4].find, "\\vehicles\\zis\\bm13");
  EXPECT_EQ(VEHICLES_GERMANY_WW1.back().replace, "\\searchlightww1ger");
}

// The river barges of the first-war tables: each model stands in its own folder.
TEST(SubstitutionTables, BargesBecomeTheGamesBargeModels) {
  const std::string ships =
      "Model = \"graphics\\ships\\rivergunshipa\\rivergunshipa.mgm\";\n"
      "Script = \"LuaScripts\\WorldObjects\\Ships\\rivergunshipa.txt\";\n"
      "Model = \"graphics\\ships\\landboata\\landboata.mgm\";\n"
      "Script = \"LuaScripts\\WorldObjects\\Ships\\landboata.txt\";\n";
  const std::string both =
      apply_substitutions(apply_substitutions(ships, VEHICLES_GREAT_BRITAIN_WW1), VEHICLES_GERMANY_WW1);
  EXPECT_EQ(both,
            "Model = \"graphics\\ships\\penichea\\penichea.mgm\";\n"
            "Script = \"LuaScripts\\WorldObjects\\Ships\\penichea.txt\";\n"
            "Model = \"graphics\\ships\\penicheb\\penicheb.mgm\";\n"
            "Script = \"LuaScripts\\WorldObjects\\Ships\\penicheb.txt\";\n");
}

TEST(ApplySubstitutions, RowsApplyInOrderEachSeeingTheEarlierResults) {
  const std::string text =
      "Model = \"graphics\\artillery\\maksim4-aa\\maksim4-aa.mgm\";\n"
      "Script = \"LuaScripts\\WorldObjects\\artillery\\maksim4-aa.txt\";\n"
      "Model = \"graphics\\artillery\\72k\\72k.mgm\";\n";
  // Row 11 turns both paths into "\vehicles\m2mg-aa" before row 12 could match the
  // longer one; row 1 rewrites "\72k" to itself, so row 14 still finds its text.
  EXPECT_EQ(apply_substitutions(text, VEHICLES_US_WW2),
            "Model = \"graphics\\vehicles\\m2mg-aa\\maksim4-aa.mgm\";\n"
            "Script = \"LuaScripts\\WorldObjects\\vehicles\\m2mg-aa.txt\";\n"
            "Model = \"graphics\\vehicles\\m16\\m16.mgm\";\n");
}

TEST(ApplySubstitutions, MatchesCaseSensitivelyAndEveryOccurrence) {
  const std::string text = "\\blocks\\static_zis. \\Blocks\\static_zis. \\BLOCKS\\static_zis. static_zis.";
  EXPECT_EQ(apply_substitutions(text, BLOCKS_GREAT_BRITAIN_WW1),
            "\\buildings\\tentcart. \\Blocks\\tentcart. \\BLOCKS\\tentcart. tentcart.");
  EXPECT_EQ(apply_substitutions("no objects here", BLOCKS_GERMANY_WW1), "no objects here");
}

TEST(ApplySubstitutions, FindsMatchesAnywhereWithoutOverlap) {
  struct Case {
    const char* text;
    Substitution row;
    const char* result;
  };
  for (const Case& c : {Case{"aaa", {"aa", "b"}, "ba"}, Case{"aaaa", {"aa", "aaa"}, "aaaaaa"},
                        // The rare "Q" sits at the end of the find text and also at the start of the text.
                        Case{"Qab abQ abQab", {"abQ", "-"}, "Qab - -ab"}, Case{"abQ", {"abQ", ""}, ""},
                        Case{"ab", {"abQ", "-"}, "ab"}, Case{"", {"x", "y"}, ""}}) {
    EXPECT_EQ(apply_substitutions(c.text, std::span(&c.row, 1)), c.result) << c.text;
  }
}

}  // namespace
}  // namespace missiongen
