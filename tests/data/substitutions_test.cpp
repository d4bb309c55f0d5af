#include "data/substitutions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text.h"

namespace missiongen {
namespace {

TEST(SubstitutionTables, BackslashesAreSingleCharacters) {
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[0].find, "\\blocks\\static_gazaa.");
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[0].replace, "\\buildings\\tentcart.");
  EXPECT_EQ(VEHICLES_US_WW2[3].find, "\\vehicles\\zis\\bm13");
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

// Rows the game's model lists prove wrong, mended: the A-20 static is static_a20b; the
// first-war tables write a first-war field's tent hangar for a parked second-war plane;
// no row replaces a text with itself.
TEST(SubstitutionTables, WriteModelsOfTheirWarAndNoRowReplacesItself) {
  EXPECT_EQ(BLOCKS_US_WW2[1].replace, "static_a20b");
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[11].replace, "af_hangartent1");
  EXPECT_EQ(BLOCKS_GREAT_BRITAIN_WW1[12].replace, "af_hangartent1");
  EXPECT_EQ(BLOCKS_GERMANY_WW1[9].replace, "af_hangartent1");
  EXPECT_EQ(BLOCKS_GERMANY_WW1[10].replace, "af_hangartent1");
  for (const auto table : {std::span<const Substitution>(BLOCKS_US_WW2), std::span<const Substitution>(VEHICLES_US_WW2),
                           std::span<const Substitution>(VEHICLES_GREAT_BRITAIN_WW2),
                           std::span<const Substitution>(VEHICLES_GREAT_BRITAIN_WW1),
                           std::span<const Substitution>(VEHICLES_GERMANY_WW1)}) {
    for (const Substitution& row : table) EXPECT_NE(row.find, row.replace);
  }
  EXPECT_EQ(apply_substitutions("\\artillery\\72k\\72k.mgm \\vehicles\\72k.txt", VEHICLES_US_WW2),
            "\\vehicles\\m16\\m16.mgm \\vehicles\\m16.txt");
}

// Great Britain's own guns, lorries and tanks where they differ from the United States';
// France's own tank in the first war; second-war balloons.
TEST(SubstitutionTables, EachNationGetsItsOwnVehicles) {
  const std::string soviet =
      "graphics\\artillery\\61k\\61k.mgm LuaScripts\\WorldObjects\\vehicles\\61k.txt "
      "graphics\\artillery\\72k\\72k.mgm graphics\\artillery\\dshk\\dshk.mgm "
      "graphics\\vehicles\\zis\\zis5.mgm LuaScripts\\WorldObjects\\vehicles\\zis5.txt "
      "graphics\\vehicles\\t70\\t70.mgm graphics\\artillery\\searchlightsu\\searchlightsu.mgm";
  const auto british = apply_substitutions(apply_substitutions(soviet, VEHICLES_GREAT_BRITAIN_WW2), VEHICLES_US_WW2);
  EXPECT_EQ(british,
            "graphics\\artillery\\qf37in\\qf37in.mgm LuaScripts\\WorldObjects\\vehicles\\qf37in.txt "
            "graphics\\artillery\\boforsl60\\boforsl60.mgm graphics\\artillery\\brenmki\\brenmki.mgm "
            "graphics\\vehicles\\bedfordqld\\bedfordqld.mgm LuaScripts\\WorldObjects\\vehicles\\bedfordqld.txt "
            "graphics\\vehicles\\m4a3\\m4a3.mgm graphics\\artillery\\searchlightuk\\searchlightuk.mgm");
  EXPECT_EQ(apply_substitutions(apply_substitutions("graphics\\vehicles\\t34-76stz-41\\t34-76stz-41.mgm",
                                                    VEHICLES_FRANCE_WW1),
                                VEHICLES_GREAT_BRITAIN_WW1),
            "graphics\\vehicles\\renaultft\\renaultft.mgm");
  EXPECT_EQ(apply_substitutions("LuaScripts\\WorldObjects\\Balloons\\drachen.txt graphics\\balloons\\caquot\\caquot.mgm",
                                BALLOONS_WW2),
            "LuaScripts\\WorldObjects\\Balloons\\m1-vla.txt graphics\\balloons\\m1-vla\\m1-vla.mgm");
}

TEST(ApplySubstitutions, RowsApplyInOrderEachSeeingTheEarlierResults) {
  const std::string text =
      "Model = \"graphics\\artillery\\maksim4-aa\\maksim4-aa.mgm\";\n"
      "Script = \"LuaScripts\\WorldObjects\\artillery\\maksim4-aa.txt\";\n"
      "Model = \"graphics\\artillery\\72k\\72k.mgm\";\n";
  // Row 10 turns both paths into "\vehicles\m2mg-aa" before row 11 could match the
  // longer one; no row before row 13 touches "\72k", so it still finds its text.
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
                        Case{"ab", {"abQ", "-"}, "ab"}, Case{"", {"x", "y"}, ""},
                        // Longer and shorter replacements at both ends and side by side.
                        Case{"xyxxyx", {"x", "long"}, "longylonglongylong"},
                        Case{"xyzxyz-xyzxy", {"xyz", "Q"}, "QQ-Qxy"}}) {
    EXPECT_EQ(apply_substitutions(c.text, std::span(&c.row, 1)), c.result) << c.text;
  }
}

// A row may match only in what an earlier row wrote, or across the seam an empty
// replacement left; rows that match nowhere still see the text as the rows before left it.
TEST(ApplySubstitutions, LaterRowsFindWhatEarlierRowsMade) {
  struct Case {
    const char* text;
    std::vector<Substitution> rows;
    const char* result;
  };
  const std::vector<Case> cases{
      {"abc", {{"ab", "x"}, {"xc", "Y"}}, "Y"},
      {"abcab", {{"ab", "xy"}, {"yc", "Z"}, {"yx", "!"}}, "xZxy"},
      {"abc", {{"b", ""}, {"ac", "Z"}}, "Z"},
      {"zabc", {{"xc", "Y"}, {"ab", "x"}}, "zxc"},
      {"a.b.a", {{"a", "b.a.b"}, {"b.b.a", "Q"}, {"Q", "R"}}, "b.a.b.R.b"},
      {"ab ab", {{"b a", "-"}, {"ab", "ba"}, {"aba", "!"}}, "a-b"},
  };
  for (const Case& c : cases) EXPECT_EQ(apply_substitutions(c.text, c.rows), c.result) << c.text;
}

// The tables as the nationality rewrite strings them together, on texts stitched from
// their own find and replace texts: every result equals applying the rows one by one.
TEST(ApplySubstitutions, RealTablesMatchApplyingEachRowInTurn) {
  const auto joined = [](std::initializer_list<std::span<const Substitution>> tables) {
    std::vector<Substitution> rows{{"Country = 101", "Country = 102"}, {"Country = 201", "Country = 202"}};
    for (const auto table : tables) rows.insert(rows.end(), table.begin(), table.end());
    return rows;
  };
  const std::vector<std::vector<Substitution>> tables{
      joined({BLOCKS_US_WW2, VEHICLES_US_WW2}),
      joined({BLOCKS_GREAT_BRITAIN_WW1, VEHICLES_GREAT_BRITAIN_WW1, BLOCKS_GERMANY_WW1, VEHICLES_GERMANY_WW1}),
  };
  std::mt19937 random(26);
  for (const auto& rows : tables) {
    std::vector<std::string_view> pieces{"\\", "\\", ".", "txt", "\"", "static_", "Country = 1", "01"};
    for (const Substitution& row : rows) {
      pieces.push_back(row.find);
      pieces.push_back(row.replace);
      pieces.push_back(row.find.substr(0, row.find.size() / 2));
      pieces.push_back(row.find.substr(row.find.size() / 2));
    }
    for (int round = 0; round < 3000; ++round) {
      std::string text;
      const auto count = 1 + random() % 8;
      for (std::size_t piece = 0; piece < count; ++piece) text += pieces[random() % pieces.size()];
      std::string expected = text;
      for (const Substitution& row : rows) expected = replace_all(expected, row.find, row.replace);
      ASSERT_EQ(apply_substitutions(text, rows), expected) << text;
    }
  }
}

}  // namespace
}  // namespace missiongen
