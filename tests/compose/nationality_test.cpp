/*
 * Checks how `apply_nationality` rewrites a mission text for the two chosen countries by comparing
 * the whole result, so a row that changes too much fails as surely as one that changes nothing.
 * Most cases share `MISSION`, which holds objects of both sides; the later ones use short texts
 * that isolate the tower, the hangar and the balloon. The last argument is true in the cases with
 * first war countries and false in the others.
 */
#include "compose/nationality.h"

#include <gtest/gtest.h>

#include "data/countries.h"

namespace missiongen {
namespace {

// Objects of both sides, with types from the allied and the axis tables.
const std::string MISSION =
    "  Model = \"graphics\\blocks\\static_zis.mgm\";\n  Country = 101;\n  Coalitions = [1];\n"
    "  Model = \"graphics\\vehicles\\dshk.txt\";\n"
    "  Model = \"graphics\\blocks\\arf_tower_2.mgm\";\n"
    "  Model = \"graphics\\blocks\\static_opel.mgm\";\n  Country = 201;\n  Coalitions = [2];\n"
    "  Script = \"LuaScripts\\WorldObjects\\vehicles\\mg34.txt\";\n"
    "  Model = \"graphics\\blocks\\static_il2.mgm\";\n";

// The text already carries 101 and 201, the codes these two countries stand for, so the result has
// to equal the input byte for byte.
TEST(ApplyNationality, DefaultCountriesLeaveTheTextAlone) {
  EXPECT_EQ(apply_nationality(MISSION, Country::russia, Country::germany, false),
            MISSION);
}

// Codes change on both sides, 101 to 103 and 201 to 202, but only the truck, machine gun and plane
// of the allied side get new types. The opel, the mg34 and the tower stay.
TEST(ApplyNationality, UnitedStatesWithItalyRewritesOnlyTheAlliedTypes) {
  EXPECT_EQ(apply_nationality(MISSION, Country::united_states, Country::italy, false),
            "  Model = \"graphics\\blocks\\static_gmc-cckw.mgm\";\n  Country = 103;\n  Coalitions = [1];\n"
            "  Model = \"graphics\\vehicles\\m2mg.txt\";\n"
            "  Model = \"graphics\\blocks\\arf_tower_2.mgm\";\n"
            "  Model = \"graphics\\blocks\\static_opel.mgm\";\n  Country = 202;\n  Coalitions = [2];\n"
            "  Script = \"LuaScripts\\WorldObjects\\vehicles\\mg34.txt\";\n"
            "  Model = \"graphics\\blocks\\static_a20b.mgm\";\n");
}

TEST(ApplyNationality, FirstWorldWarSidesApplyBothTableSetsAndMoveCoalitions) {
  // The British tables take the tower first, so the German row for it finds nothing.
  EXPECT_EQ(apply_nationality(MISSION, Country::france_ww1, Country::germany_ww1, true),
            "  Model = \"graphics\\buildings\\tentcart.mgm\";\n  Country = 301;\n  Coalitions = [3];\n"
            "  Model = \"graphics\\vehicles\\hotchkissmle14.txt\";\n"
            "  Model = \"graphics\\buildings\\millitarytower1.mgm\";\n"
            "  Model = \"graphics\\buildings\\tentcart.mgm\";\n  Country = 401;\n  Coalitions = [4];\n"
            "  Script = \"LuaScripts\\WorldObjects\\vehicles\\mg08.txt\";\n"
            "  Model = \"graphics\\blocks\\af_hangartent1.mgm\";\n");
}

// Russia keeps code 101 here, yet the ju87 still becomes a hangar tent: rows match on the model
// path, not on the country written next to it.
TEST(ApplyNationality, GermanTablesAloneTakeTheTowerAndAxisRowsReachAlliedObjects) {
  const std::string text = "\\blocks\\arf_tower_2.mgm Country = 101; \\blocks\\static_ju87.mgm";
  EXPECT_EQ(apply_nationality(text, Country::russia, Country::germany_ww1, true),
            "\\buildings\\millitarytower1.mgm Country = 101; \\blocks\\af_hangartent1.mgm");
}

// Outside the first war the balloons are the second war's, whatever the countries.
TEST(ApplyNationality, SecondWarMissionsFlySecondWarBalloons) {
  const std::string balloon = "Model = \"graphics\\balloons\\caquot\\caquot.mgm\";";
  EXPECT_EQ(apply_nationality(balloon, Country::russia, Country::germany, false),
            "Model = \"graphics\\balloons\\m1-vla\\m1-vla.mgm\";");
  // The same balloon has to pass through unchanged when the flag is true.
  EXPECT_EQ(apply_nationality(balloon, Country::great_britain_ww1, Country::germany_ww1, true), balloon);
}

TEST(CountryLine, NamesCodeAndCountry) {
  EXPECT_EQ(country_line(Country::united_states, "United States"), "Country: 103 (United States)");
}

}  // namespace
}  // namespace missiongen
