/*
 * Checks the aircraft table and its lookups against literal expected values: skins by country and
 * by season, loadouts by payload kind, transport payloads, and the way back from a display name to
 * an id. Most tests pass an id straight to a lookup; the loadout tests first fetch a record with
 * plane() and then select from it with loadout_of(). A missing skin or transport payload is an
 * ordinary std::nullopt, while an unknown id or display name is an error whose text error_of()
 * captures. The tests keep nothing for one another, so their order does not matter.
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
  // Every file is one the game has for the type (data/game's skin lists); a country with
  // none of its own has no skin.
  for (const Case& c : {Case{"p39l1", Country::great_britain, "p39l1_blank_04.dds"},
                        Case{"p39l1", Country::united_states, "p39l1_blank_05.dds"},
                        Case{"p39l1", Country::russia, std::nullopt}, Case{"a20b", Country::russia, std::nullopt},
                        Case{"a20b", Country::united_states, "a20b_skin_13.dds"},
                        Case{"p51d15", Country::great_britain, std::nullopt},
                        Case{"p51d15", Country::united_states, "p51d15_skin_02.dds"},
                        Case{"bf109k4", Country::italy, std::nullopt},
                        Case{"bf109k4", Country::germany, "bf109k4_skin_02.dds"},
                        Case{"a20b", Country::great_britain, "a20b_blank_03.dds"},
                        Case{"b25draf", Country::great_britain, "b25draf_blank_04.dds"},
                        Case{"b25draf", Country::united_states, "b25draf_blank_01.dds"},
                        Case{"p40e1", Country::united_states, "p40e1_blank_06.dds"},
                        Case{"spitfiremkvb", Country::united_states, std::nullopt},
                        Case{"spitfiremkixe", Country::united_states, std::nullopt},
                        Case{"tempestmkvs2", Country::great_britain, "tempestmkvs2_skin_01.dds"},
                        Case{"p38j25", Country::united_states, "p38j25_skin_01.dds"},
                        Case{"p47d28", Country::united_states, "p47d28_skin_01.dds"},
                        Case{"p47d28", Country::great_britain, std::nullopt},
                        Case{"bf109g14", Country::germany, "bf109g14_skin_02.dds"},
                        Case{"fw190a8", Country::germany, "fw190a8_skin_01.dds"},
                        Case{"fw190d9", Country::germany, "fw190d9_skin_03.dds"},
                        Case{"me262a", Country::germany, "me262a_skin_01.dds"},
                        Case{"me262a", Country::italy, std::nullopt},
                        Case{"bf109g6", Country::germany, std::nullopt}, Case{"u2vs", Country::russia, std::nullopt}}) {
    // All rows share this line, so the streamed id and country tell which one failed; EXPECT lets
    // the remaining rows run.
    EXPECT_EQ(country_skin(c.id, c.country), c.skin) << c.id << " " << code_text(c.country);
  }
}

// Loadouts the payload lists of data/game prove: the first-war two-seaters' bombs (the
// radio was their attack loadout, their bombing id does not exist), bombs for the LaGG-3's
// and the MC.202's bombing and attack, and the He 111 H-16's empty load for transports.
TEST(Payload, LoadoutsCarryWhatTheirKindDrops) {
  struct Case {
    const char* id;
    Payload payload;
    int payload_id;
    // A plain decimal int, not a binary literal: 1000001 is a little over a million.
    int mod_mask;
  };
  // The bristolf2b rows expect one loadout for both kinds, while mc202s8 expects 1 with 101 for
  // attack but 2 with 1001 for bombing.
  for (const Case& c : {Case{"bristolf2bf2", Payload::attack, 2, 1000001}, Case{"bristolf2bf2", Payload::bombing, 2, 1000001},
                        Case{"bristolf2bf3", Payload::attack, 2, 1000001}, Case{"bristolf2bf3", Payload::bombing, 2, 1000001},
                        Case{"halberstadtcl2", Payload::attack, 1, 10000001},
                        Case{"halberstadtcl2", Payload::bombing, 1, 10000001},
                        Case{"halberstadtcl2au", Payload::attack, 1, 10000001},
                        Case{"halberstadtcl2au", Payload::bombing, 1, 10000001},
                        Case{"lagg3s29", Payload::bombing, 14, 10001}, Case{"mc202s8", Payload::attack, 1, 101},
                        Case{"mc202s8", Payload::bombing, 2, 1001}}) {
    // The loadout is read after this statement, so it must not refer into a record that dies with
    // it.
    const Loadout& loadout = loadout_of(plane(c.id), c.payload);
    EXPECT_EQ(loadout.payload_id, c.payload_id) << c.id << " " << name_of(c.payload);
    EXPECT_EQ(loadout.mod_mask, c.mod_mask) << c.id << " " << name_of(c.payload);
  }
  EXPECT_EQ(transport_payload("he111h16"), "6");
}

// Winter skins are files the game has in winter; a type with none wears no winter skin.
TEST(WinterSkin, IsAnAttestedWinterFileOrNone) {
  EXPECT_EQ(winter_skin("bf109f4"), "bf109f4_skin_01.dds");
  EXPECT_EQ(winter_skin("la5fns2"), "la5fns2_skin_10.dds");
  EXPECT_EQ(winter_skin("bf109g6"), "bf109g6_skin_10.dds");
  EXPECT_EQ(winter_skin("a20b"), "a20b_skin_06.dds");
  // p39l1, fw190d9 and me262a do have country skins above, so winter_skin() must not fall back to
  // those.
  for (const char* id : {"p39l1", "spitfiremkixe", "bf109k4", "fw190d9", "me262a", "mc202s8", "sopcamel"}) {
    EXPECT_EQ(winter_skin(id), std::nullopt) << id;
  }
}

TEST(Payload, PicksTheLoadoutAndItsName) {
  const PlaneRecord& pe2 = plane("pe2s35");
  // The two kinds have different ids here, 8 and 5, so a swapped selection would fail.
  EXPECT_EQ(loadout_of(pe2, Payload::attack).payload_id, 8);
  EXPECT_EQ(loadout_of(pe2, Payload::bombing).payload_id, 5);
  EXPECT_EQ(name_of(Payload::attack), "attack");
  EXPECT_EQ(name_of(Payload::bombing), "bombing");
}

TEST(Plane, LoadoutsWriteTheirDecimalDigits) {
  const PlaneRecord& fw190a8 = plane("fw190a8");
  EXPECT_EQ("PayloadId = " + std::to_string(fw190a8.attack.payload_id), "PayloadId = 35");
  EXPECT_EQ("WMMask = " + std::to_string(fw190a8.attack.mod_mask), "WMMask = 1100001");
  // Nine digits still fit a 32-bit int, whose largest value is 2147483647.
  EXPECT_EQ(std::to_string(plane("u2vs").attack.mod_mask), "100000001");
  // Exact equality holds only if the field has the same double as the literal; 0.6 stored as a
  // float would compare unequal.
  EXPECT_EQ(plane("he111h6").fuel_fraction, 0.6);
  EXPECT_EQ(plane("me262a").cruise_speed, 700);
  EXPECT_EQ(plane("ju523mg4e").parking_spacing, 30);
}

TEST(Plane, MissingIdsStopTheRunNamingThem) {
  // Ids are case-sensitive: "fw190a8" is found in the test above, its capitals are not.
  EXPECT_EQ(error_of([] { (void)plane("FW190A8"); }), "PLANES has no aircraft \"FW190A8\"");
  // An unknown id is an error even here, which keeps it distinct from a known type without a skin.
  EXPECT_EQ(error_of([] { (void)country_skin("spitfire", Country::great_britain); }), "PLANES has no aircraft \"spitfire\"");
}

TEST(PlaneIndex, MapsEveryDisplayNameBackToItsOwnRow) {
  const PlaneIndex index;
  std::set<std::string_view> names;
  for (const PlaneRecord& row : PLANES) {
    // insert() reports false in second when the name is already there; a shared name would leave
    // the reverse lookup with two possible rows.
    EXPECT_TRUE(names.insert(row.display_name).second) << "display name shared: " << row.display_name;
    EXPECT_EQ(index.id(row.display_name), row.id);
  }
  EXPECT_EQ(index.id("Yak-9 series 1"), "yak9s1");
  EXPECT_EQ(index.id("Yak-9T series 1"), "yak9ts1");
  // Only the capital S differs from the name found above, so display names must match exactly too.
  EXPECT_EQ(error_of([&] { (void)index.id("Yak-9 Series 1"); }),
            "PLANES has no aircraft with display name \"Yak-9 Series 1\"");
}

TEST(TransportPayload, IsAMembershipLookup) {
  // he111h16 expects "6" above, so the similar ids must not be confused.
  EXPECT_EQ(transport_payload("he111h6"), "13");
  EXPECT_EQ(transport_payload("a20b"), "6");
  // This aircraft is in the table, as its parking spacing above shows, yet having no transport
  // payload is no error.
  EXPECT_EQ(transport_payload("ju523mg4e"), std::nullopt);
}

}  // namespace
}  // namespace missiongen
