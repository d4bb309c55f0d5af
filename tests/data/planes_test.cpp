/*
 * Checks the aircraft table and the lookups over it: skins by country, loadouts by payload, ids by
 * display name, and transport payloads. Two kinds of miss are kept apart: an unknown aircraft
 * stops the run with an error naming it, while a known aircraft without a skin or transport
 * payload gives an empty optional.
 */
#include "data/planes.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <set>
#include <string>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(CountrySkin, IsKeyedByTheCountry) {
  struct Case {
    const char* id;
    Country country;
    std::optional<std::string_view> skin;
  };
  // The same aircraft can have a skin for one country and none for another: "a20b" has one for the
  // United States but not for Russia.
  for (const Case& c : {Case{"p39l1", Country::great_britain, "p39l1_skin_02.dds"},
                        Case{"p39l1", Country::united_states, "p39l1_skin_02.dds"},
                        Case{"p39l1", Country::russia, std::nullopt}, Case{"a20b", Country::russia, std::nullopt},
                        Case{"a20b", Country::united_states, "a20b_skin_13.dds"},
                        Case{"p51d15", Country::great_britain, "p51d15na_skin_07.dds"},
                        Case{"bf109k4", Country::italy, "bf109k4_skin_00.dds"},
                        Case{"bf109g6", Country::germany, std::nullopt}, Case{"u2vs", Country::russia, std::nullopt}}) {
    EXPECT_EQ(country_skin(c.id, c.country), c.skin) << c.id << " " << code_text(c.country);
  }
}

TEST(Payload, PicksTheLoadoutAndItsName) {
  const PlaneRecord& pe2 = plane("pe2s35");
  EXPECT_EQ(loadout_of(pe2, Payload::attack).payload_id, 8);
  EXPECT_EQ(loadout_of(pe2, Payload::bombing).payload_id, 5);
  EXPECT_EQ(name_of(Payload::attack), "attack");
  EXPECT_EQ(name_of(Payload::bombing), "bombing");
}

TEST(Plane, LoadoutsWriteTheirDecimalDigits) {
  const PlaneRecord& fw190a8 = plane("fw190a8");
  EXPECT_EQ("PayloadId = " + std::to_string(fw190a8.attack.payload_id), "PayloadId = 35");
  // The mask is stored as a decimal number whose digits are all ones and zeros. Stored as binary
  // 1100001 it would be 97, and to_string would write "97" into the mission text.
  EXPECT_EQ("WMMask = " + std::to_string(fw190a8.attack.mod_mask), "WMMask = 1100001");
  EXPECT_EQ(std::to_string(plane("u2vs").attack.mod_mask), "100000001");
  // An exact comparison works because the field must hold the same double as the literal 0.6.
  EXPECT_EQ(plane("he111h6").fuel_fraction, 0.6);
  EXPECT_EQ(plane("me262a").cruise_speed, 700);
  EXPECT_EQ(plane("ju523mg4e").parking_spacing, 30);
}

// Ids are case-sensitive: "fw190a8" exists, "FW190A8" does not.
TEST(Plane, MissingIdsStopTheRunNamingThem) {
  EXPECT_EQ(error_of([] { (void)plane("FW190A8"); }), "PLANES has no aircraft \"FW190A8\"");
  EXPECT_EQ(error_of([] { (void)country_skin("spitfire", Country::great_britain); }), "PLANES has no aircraft \"spitfire\"");
}

TEST(PlaneIndex, MapsEveryDisplayNameBackToItsOwnRow) {
  const PlaneIndex index;
  std::set<std::string_view> names;
  for (const PlaneRecord& row : PLANES) {
    // insert reports false for a name already seen. A shared display name could not lead back to
    // both rows, so uniqueness is what makes the index reversible.
    EXPECT_TRUE(names.insert(row.display_name).second) << "display name shared: " << row.display_name;
    EXPECT_EQ(index.id(row.display_name), row.id);
  }
  // These two names differ by a single letter and must still give different ids.
  EXPECT_EQ(index.id("Yak-9 series 1"), "yak9s1");
  EXPECT_EQ(index.id("Yak-9T series 1"), "yak9ts1");
  EXPECT_EQ(error_of([&] { (void)index.id("Yak-9 Series 1"); }),
            "PLANES has no aircraft with display name \"Yak-9 Series 1\"");
}

TEST(TransportPayload, IsAMembershipLookup) {
  EXPECT_EQ(transport_payload("he111h6"), "13");
  EXPECT_EQ(transport_payload("a20b"), "6");
  // This aircraft is in the table, as the loadout test shows, so the empty result means no
  // transport payload, not an unknown id.
  EXPECT_EQ(transport_payload("ju523mg4e"), std::nullopt);
}

}  // namespace
}  // namespace missiongen
