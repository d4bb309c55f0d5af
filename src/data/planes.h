#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/countries.h"

namespace missiongen {

// A payload choice. The mod mask's decimal digits are each 0 or 1 and are written into
// the mission exactly as they read in decimal ("WMMask = 1100001").
struct Loadout {
  int payload_id;
  int mod_mask;
};

// One entry of an aircraft's skin map: country -> skin file.
struct CountrySkin {
  std::optional<Country> country;
  std::string_view file;
};

// At most two countries have a skin; an entry without a country is unused.
using CountrySkins = std::array<CountrySkin, 2>;

inline constexpr CountrySkins NO_SKINS{};

[[nodiscard]] constexpr CountrySkins skin(Country country, std::string_view file) {
  return {{{country, file}, {}}};
}

[[nodiscard]] constexpr CountrySkins skins(Country country_1, std::string_view file_1, Country country_2,
                                          std::string_view file_2) {
  return {{{country_1, file_1}, {country_2, file_2}}};
}

// An aircraft by the simulator's id, the stem of "WorldObjects\Planes\<id>.txt".
struct PlaneRecord {
  std::string_view id;
  std::string_view display_name;  // unique over PLANES
  Loadout attack;
  Loadout bombing;
  CountrySkins country_skins;
  double fuel_fraction;
  int cruise_speed;
  int parking_spacing;
};

inline constexpr auto PLANES = std::to_array<PlaneRecord>({
    // id, display name, attack loadout, bombing loadout, country skins, fuel fraction, cruise speed, parking spacing
    {"a20b", "A-20B", {1, 1}, {2, 1}, skins(Country::great_britain, "a20b_blank_03.dds", Country::united_states, "a20b_skin_13.dds"), 0.75, 400, 23},
    {"b25draf", "B-25D", {1, 1}, {3, 1}, skins(Country::great_britain, "b25draf_blank_04.dds", Country::united_states, "b25draf_blank_01.dds"), 0.75, 400, 23},
    {"u2vs", "U-2 vs", {14, 100000001}, {5, 1001}, NO_SKINS, 1.0, 200, 15},
    {"i16t24", "I-16 Type 24", {7, 101}, {2, 1001}, NO_SKINS, 1.0, 350, 15},
    {"il2m41", "IL-2 AM-38 (41)", {32, 1}, {16, 101}, NO_SKINS, 1.0, 350, 18},
    {"il2m42", "IL-2 AM-38 (42)", {44, 1}, {48, 101001}, NO_SKINS, 1.0, 350, 18},
    {"il2m43", "IL-2 AM-38F", {41, 1}, {25, 1}, NO_SKINS, 1.0, 350, 18},
    {"pe2s35", "Pe-2 Series 35", {8, 10001}, {5, 101}, NO_SKINS, 0.75, 400, 25},
    {"pe2s87", "Pe-2 Series 87", {8, 10001}, {5, 101}, NO_SKINS, 0.75, 400, 25},
    {"p40e1", "P-40E-1", {30, 11011}, {10, 100011}, skins(Country::great_britain, "p40e1_blank_08.dds", Country::united_states, "p40e1_blank_06.dds"), 0.75, 400, 15},
    {"p39l1", "P-39L-1", {13, 100101}, {12, 101}, skins(Country::great_britain, "p39l1_blank_04.dds", Country::united_states, "p39l1_blank_05.dds"), 1.0, 400, 15},
    {"la5s8", "La-5 Series 8", {2, 101}, {2, 101}, NO_SKINS, 1.0, 450, 15},
    {"la5fns2", "La-5FN Series 2", {2, 101}, {2, 101}, NO_SKINS, 1.0, 500, 15},
    {"lagg3s29", "LaGG-3 Series 29", {18, 10101}, {14, 10001}, NO_SKINS, 1.0, 400, 15},
    {"yak1s69", "Yak-1 Series 69", {5, 101}, {10, 10001}, NO_SKINS, 1.0, 400, 15},
    {"yak1s127", "Yak-1b Series 127", {2, 101}, {2, 101}, NO_SKINS, 1.0, 400, 15},
    {"yak7bs36", "Yak-7b Series 36", {2, 101}, {2, 101}, NO_SKINS, 1.0, 450, 15},
    {"mig3s24", "MiG-3 Series 24", {17, 100011}, {6, 101}, NO_SKINS, 1.0, 450, 15},
    {"spitfiremkvb", "Spitfire Mk.VB", {0, 11}, {0, 11}, skin(Country::great_britain, "spitfiremkvb_skin_05.dds"), 1.0, 400, 15},
    {"spitfiremkixe", "Spitfire Mk.IXE", {2, 100101}, {1, 100011}, skin(Country::great_britain, "spitfiremkixe_skin_13.dds"), 1.0, 400, 15},
    {"tempestmkvs2", "Tempest Mk.V", {1, 11}, {2, 101}, skin(Country::great_britain, "tempestmkvs2_skin_01.dds"), 1.0, 400, 15},
    {"yak9s1", "Yak-9 series 1", {0, 1}, {0, 1}, NO_SKINS, 1.0, 400, 15},
    {"yak9ts1", "Yak-9T series 1", {0, 1}, {0, 1}, NO_SKINS, 1.0, 400, 15},
    {"p38j25", "P-38J", {4, 101}, {6, 101}, skins(Country::great_britain, "p38j25_skin_13.dds", Country::united_states, "p38j25_skin_01.dds"), 0.75, 500, 18},
    {"p51d15", "P-51D", {4, 1001}, {8, 10001}, skin(Country::united_states, "p51d15_skin_02.dds"), 0.5, 500, 15},
    {"p47d28", "P-47D-28", {18, 10001}, {24, 10001}, skin(Country::united_states, "p47d28_skin_01.dds"), 0.75, 500, 15},
    {"ju87d3", "Ju 87 D-3", {5, 11}, {3, 11}, NO_SKINS, 1.0, 350, 18},
    {"he111h6", "He 111 H-6", {0, 111}, {3, 1}, NO_SKINS, 0.6, 375, 25},
    {"he111h16", "He 111 H-16", {3, 1}, {4, 1}, NO_SKINS, 0.6, 375, 25},
    {"ju88a4", "Ju 88 A-4", {2, 1}, {0, 1}, NO_SKINS, 0.6, 400, 23},
    {"hs129b2", "Hs 129 B-2", {16, 10001}, {4, 1}, NO_SKINS, 1.0, 350, 18},
    {"bf110e2", "Bf 110 E-2", {3, 1001}, {4, 10001}, NO_SKINS, 0.75, 400, 18},
    {"bf110g2", "Bf 110 G-2", {2, 1}, {4, 1001}, NO_SKINS, 0.75, 400, 18},
    {"bf109e7", "Bf 109 E-7", {2, 101}, {2, 101}, NO_SKINS, 1.0, 400, 15},
    {"bf109f2", "Bf 109 F-2", {2, 1001}, {2, 1001}, NO_SKINS, 1.0, 400, 15},
    {"bf109f4", "Bf 109 F-4", {2, 1001}, {2, 1001}, NO_SKINS, 1.0, 400, 15},
    {"bf109g2", "Bf 109 G-2", {2, 1001}, {2, 1001}, NO_SKINS, 1.0, 450, 15},
    {"bf109g4", "Bf 109 G-4", {2, 1001}, {2, 1001}, NO_SKINS, 1.0, 450, 15},
    {"bf109g6", "Bf 109 G-6", {2, 10001}, {2, 10001}, NO_SKINS, 1.0, 450, 15},
    {"bf109g14", "Bf 109 G-14", {1, 1001}, {2, 10001}, skin(Country::germany, "bf109g14_skin_02.dds"), 1.0, 500, 15},
    {"bf109k4", "Bf 109 K-4", {1, 101}, {2, 1001}, skin(Country::germany, "bf109k4_skin_02.dds"), 1.0, 500, 15},
    {"fw190a3", "Fw 190 A-3", {2, 101}, {3, 1001}, NO_SKINS, 1.0, 400, 15},
    {"mc202s8", "MC.202 Series VIII", {1, 101}, {2, 1001}, NO_SKINS, 1.0, 400, 15},
    {"fw190a5", "Fw 190 A-5", {8, 1000101}, {3, 1001}, NO_SKINS, 1.0, 450, 15},
    {"fw190a8", "Fw 190 A-8", {35, 1100001}, {35, 1100001}, skin(Country::germany, "fw190a8_skin_01.dds"), 1.0, 450, 15},
    {"fw190d9", "Fw 190 D-9", {1, 10000011}, {3, 10001001}, skin(Country::germany, "fw190d9_skin_03.dds"), 1.0, 500, 15},
    {"me262a", "Me 262 A", {3, 10000001}, {4, 10000001}, skin(Country::germany, "me262a_skin_01.dds"), 1.0, 700, 18},
    {"ju523mg4e", "Ju 52/3m", {1, 10101}, {1, 10101}, NO_SKINS, 0.6, 300, 30},
    {"sopcamel", "Sopwith Camel", {2, 10001}, {2, 10001}, NO_SKINS, 0.8, 170, 16},
    {"sopdolphin", "Sopwith Dolphin", {8, 1000101}, {2, 1000001}, NO_SKINS, 1.0, 170, 16},
    {"spad13", "SPAD XIII", {3, 100001}, {3, 100001}, NO_SKINS, 1.0, 175, 16},
    {"se5a", "SE.5a", {2, 10001}, {2, 10001}, NO_SKINS, 1.0, 175, 16},
    {"bristolf2bf2", "Bristol F.2B FII", {2, 1000001}, {2, 1000001}, NO_SKINS, 0.8, 170, 18},
    {"bristolf2bf3", "Bristol F.2B FIII", {2, 1000001}, {2, 1000001}, NO_SKINS, 0.8, 175, 18},
    {"albatrosd5", "Albatros D.V", {0, 1}, {0, 1}, NO_SKINS, 1.0, 165, 15},
    {"fokkerd7", "Fokker D.VII", {0, 1}, {0, 1}, NO_SKINS, 1.0, 170, 15},
    {"fokkerd7f", "Fokker D.VIIF", {0, 1}, {0, 1}, NO_SKINS, 1.0, 175, 15},
    {"fokkerdr1", "Fokker Dr.I", {0, 1}, {0, 1}, NO_SKINS, 1.0, 170, 15},
    {"pfalzd3a", "Pfalz D.IIIa", {0, 1}, {0, 1}, NO_SKINS, 1.0, 165, 15},
    {"halberstadtcl2", "Halberstadt CL.II", {1, 10000001}, {1, 10000001}, NO_SKINS, 1.0, 160, 18},
    {"halberstadtcl2au", "Halberstadt CL.IIau", {1, 10000001}, {1, 10000001}, NO_SKINS, 1.0, 165, 18},
});

// Aircraft id -> payload id (as text) of the transport scenario's loadout.
struct TransportPayloadRow {
  std::string_view id;
  std::string_view payload_id;
};

inline constexpr auto TRANSPORT_PAYLOAD = std::to_array<TransportPayloadRow>({
    // aircraft id, payload id
    {"ju88a4", "12"},
    {"he111h16", "6"},
    {"he111h6", "13"},
    {"a20b", "6"},
});

// Aircraft id -> the winter skin file AI flights wear in a winter mission: a file the game
// has for the type in winter (data/game/CREDITS.md); a type without one wears no winter skin.
struct WinterSkinRow {
  std::string_view id;
  std::string_view file;
};

inline constexpr auto WINTER_SKINS = std::to_array<WinterSkinRow>({
    {"a20b", "a20b_skin_06.dds"},
    {"u2vs", "u2vs_skin_01.dds"},
    {"i16t24", "i16t24_skin_01.dds"},
    {"il2m41", "il2m41_skin_01.dds"},
    {"il2m42", "il2m42_skin_01.dds"},
    {"il2m43", "il2m43_skin_01.dds"},
    {"pe2s35", "pe2s35_skin_01.dds"},
    {"pe2s87", "pe2s87_skin_01.dds"},
    {"p40e1", "p40e1_skin_01.dds"},
    {"la5s8", "la5s8_skin_01.dds"},
    {"la5fns2", "la5fns2_skin_10.dds"},
    {"lagg3s29", "lagg3s29_skin_01.dds"},
    {"yak1s69", "yak1s69_skin_01.dds"},
    {"yak1s127", "yak1s127_skin_01.dds"},
    {"yak7bs36", "yak7bs36_skin_01.dds"},
    {"mig3s24", "mig3s24_skin_01.dds"},
    {"spitfiremkvb", "spitfiremkvb_skin_03.dds"},
    {"ju87d3", "ju87d3_skin_01.dds"},
    {"he111h6", "he111h6_skin_01.dds"},
    {"he111h16", "he111h16_skin_01.dds"},
    {"ju88a4", "ju88a4_skin_01.dds"},
    {"hs129b2", "hs129b2_skin_01.dds"},
    {"bf110e2", "bf110e2_skin_01.dds"},
    {"bf110g2", "bf110g2_skin_01.dds"},
    {"bf109e7", "bf109e7_skin_01.dds"},
    {"bf109f2", "bf109f2_skin_01.dds"},
    {"bf109f4", "bf109f4_skin_01.dds"},
    {"bf109g2", "bf109g2_skin_01.dds"},
    {"bf109g4", "bf109g4_skin_01.dds"},
    {"bf109g6", "bf109g6_skin_10.dds"},
    {"fw190a3", "fw190a3_skin_01.dds"},
    {"fw190a5", "fw190a5_skin_01.dds"},
    {"ju523mg4e", "ju523mg4e_skin_01.dds"},
});

// The winter skin file of aircraft `id`, or nothing when it has none.
[[nodiscard]] std::optional<std::string_view> winter_skin(std::string_view id);

// Which of its two loadouts an aircraft carries.
enum class Payload { attack, bombing };

[[nodiscard]] constexpr const Loadout& loadout_of(const PlaneRecord& record, Payload payload) {
  return payload == Payload::attack ? record.attack : record.bombing;
}

// "attack" or "bombing".
[[nodiscard]] constexpr std::string_view name_of(Payload payload) {
  return payload == Payload::attack ? "attack" : "bombing";
}

// The record of aircraft `id`, or nothing for an id PLANES lacks: where the id came from
// names the fault.
[[nodiscard]] const PlaneRecord* find_plane(std::string_view id);

// "PLANES has no aircraft <id>": what a fault of an id from outside the table says.
[[nodiscard]] std::string no_plane_message(std::string_view id);

// The record of aircraft `id`; an id PLANES lacks stops the run.
[[nodiscard]] const PlaneRecord& plane(std::string_view id);

// The skin file of aircraft `id` flown for `country`, or nothing when the aircraft has no
// skin for that country. An id PLANES lacks stops the run.
[[nodiscard]] std::optional<std::string_view> country_skin(std::string_view id, Country country);

// The transport payload id of aircraft `id`, or nothing when it has none.
[[nodiscard]] std::optional<std::string_view> transport_payload(std::string_view id);

// Display name -> aircraft id over PLANES, built once at the start of a run. The views it
// hands out point into PLANES and stay valid for the whole program.
class PlaneIndex {
 public:
  PlaneIndex();

  // The id of the aircraft whose display name is exactly `display_name`; an unknown name
  // stops the run.
  [[nodiscard]] std::string_view id(std::string_view display_name) const;

  // The same, or nothing for an unknown name, which the setting it came from explains.
  [[nodiscard]] std::optional<std::string_view> find_id(std::string_view display_name) const;

 private:
  std::map<std::string_view, std::string_view, std::less<>> ids_;
};

}  // namespace missiongen
