/*
 * Checks the lookup from side, theatre and country to a country code, and the parsing of theatre
 * names. Valid combinations are compared through code_text; refused ones are compared by their
 * whole message, so the wording and the order of the offered countries are fixed here too.
 */
#include "data/countries.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include "base/generation_error.h"

namespace missiongen {
namespace {

std::string country_error(std::string_view side, std::string_view theatre, std::string_view country) {
  return error_of([&] { (void)country_named(side, theatre, country); });
}

TEST(CountryCode, GivesTheCodeOfTheSideAndTheatre) {
  struct Case {
    const char* side;
    const char* theatre;
    const char* country;
    const char* code;
  };
  // The theatre is part of the lookup: "Great Britain" in WW2_WEST is 102, while "Great Britain
  // WW1" in WW1 is 302.
  for (const Case& c : {Case{"allied", "WW2_EAST", "Russia", "101"}, Case{"allied", "WW2_WEST", "Great Britain", "102"},
                        Case{"allied", "WW2_WEST", "United States", "103"}, Case{"axis", "WW2_EAST", "Italy", "202"},
                        Case{"axis", "WW2_WEST", "Germany", "201"}, Case{"allied", "WW1", "France WW1", "301"},
                        Case{"allied", "WW1", "Great Britain WW1", "302"}, Case{"axis", "WW1", "Germany WW1", "401"}}) {
    EXPECT_EQ(code_text(country_named(c.side, c.theatre, c.country)), c.code) << c.side << " " << c.theatre << " " << c.country;
  }
}

// Names match exactly, case included. An unknown or empty name gives no value here, whereas
// country_named stops with an error for an unknown theatre.
TEST(Theatre, NamedAsTheMapWritesIt) {
  EXPECT_EQ(theatre_named("WW1"), Theatre::ww1);
  EXPECT_EQ(theatre_named("WW2_EAST"), Theatre::ww2_east);
  EXPECT_EQ(theatre_named("WW2_WEST"), Theatre::ww2_west);
  EXPECT_EQ(theatre_named("ww1"), std::nullopt);
  EXPECT_EQ(theatre_named(""), std::nullopt);
}

// With "WW3" the message speaks of the theatre and not of the country, as there is no list of
// countries to offer for it.
TEST(CountryCode, UnknownTheatreAndUnofferedCountryStopWithDifferentMessages) {
  EXPECT_EQ(country_error("allied", "WW3", "Russia"), "theatre \"WW3\" is not one of \"WW2_EAST\", \"WW2_WEST\", \"WW1\"");
  // The message lists what the side's theatre offers; a country of the other side, and a
  // name in the wrong case, are not offered either.
  EXPECT_EQ(country_error("allied", "WW1", "Russia"),
            "country: \"Russia\" is not a country of the allied side in theatre \"WW1\", which offers "
            "\"Great Britain WW1\", \"France WW1\"");
  // The country is on the right side but in the wrong theatre, so the side alone is not enough.
  EXPECT_EQ(country_error("allied", "WW2_EAST", "France WW1"),
            "country: \"France WW1\" is not a country of the allied side in theatre \"WW2_EAST\", which offers "
            "\"Russia\", \"Great Britain\", \"United States\"");
  EXPECT_EQ(country_error("axis", "WW2_WEST", "germany"),
            "country: \"germany\" is not a country of the axis side in theatre \"WW2_WEST\", which offers "
            "\"Germany\", \"Italy\"");
}

}  // namespace
}  // namespace missiongen
