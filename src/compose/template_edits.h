#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// Edits that several stages make to a template group's text.

// How messages name a template group, by the first Name of its text (its own): group
// "Helpers_B". The same name may stand in several groups (one location per period), so a
// group inside another is named with both: group "objective_airfield_allied_1" of
// "Helpers_B".
[[nodiscard]] std::string group_label(std::string_view group);
[[nodiscard]] std::string group_label(std::string_view inner_name, std::string_view outer_group);

// How messages name a side's lead flight, whichever template group it was cut from:
// Blue Flight of the allied side.
[[nodiscard]] std::string lead_flight_label(std::string_view side);

// A field as the mission text writes it, without its ";": "AttackArea = 500". A switch
// is written 0 or 1.
[[nodiscard]] std::string field_text(std::string_view key, int value);
[[nodiscard]] std::string field_text(std::string_view key, bool on);

// `text` with the first `field` after the first `anchor` replaced by `replacement`; only
// the field's own text goes, what follows it (the ";") stays. An absent anchor or field
// stops the run: "<anchor>" not found in <where>, "<field>" not found after "<anchor>"
// in <where>.
[[nodiscard]] std::string replace_field_after(std::string_view text, std::string_view anchor, std::string_view field,
                                              std::string_view replacement, std::string_view where);

// The flight without its planes `<prefix><n>` for n above `count`, each with the entity
// block that refers to it by "MisObjID = <plane index>;". The planes are counted as the
// occurrences of `prefix` ("Blue " or "Red " in the player flights, "Plane_" in the AI
// flights); a count at or above them removes nothing, and a plane without an index is
// left alone.
[[nodiscard]] std::string trim_flight(std::string_view flight, std::string_view prefix, int count);

// The defences of a place: for each "AAA_" in `helpers` (numbered from 1 to their count),
// the group `pool_prefix` + number of `pool` positioned on the helper point "AAA_<number>",
// joined in that order. A missing pool group stops the run naming `pool_where`; a missing
// point, naming `helpers_where` when it is given.
[[nodiscard]] std::string place_defence_sites(std::string_view helpers, std::string_view helpers_where,
                                              std::string_view pool, std::string_view pool_prefix,
                                              std::string_view pool_where);

}  // namespace missiongen
