#pragma once

#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/mission_keys.h"
#include "compose/templates.h"

namespace missiongen {

// The numbered groups object_name + "1", "2", ... of the group `group_name` of
// `mission_template` (any text holding that group, the group itself included), each put
// on its own random helper point site_name + number. Every
// "XPos = ", "YPos = " and "ZPos = " value of a copy becomes the text of the point's
// first such field, copied as written; orientations are left alone, so all objects of a
// group stand on the one point. Copies are joined in object order.
// Stops the run when the group is missing, when it holds more objects than the helper
// group has sites, or when a drawn site or one of its position fields is missing.
[[nodiscard]] std::string create_simple_sites(std::string_view mission_template, std::string_view helper_group,
                                              std::string_view group_name, std::string_view object_name,
                                              std::string_view site_name, RandomSource& random);

// The smoke groups of "Smoke" on the helper points "smoke_pos_<n>".
[[nodiscard]] std::string place_smoke(const Templates& templates, RandomSource& random);

// Both sides' defence groups with their gunners set, and those of them placed on sites.
struct GroundDefences {
  std::string defence_pool;  // "AAA_allied" then "AAA_axis", for every later placement
  std::string placed;        // the flak, machine-gun and balloon groups on their sites
};

// Sets the gunners of "AAA_allied" and "AAA_axis" to the level of the setting
// aaa_gunners_<side> (read allied first), keeps both groups as the defence pool and
// places the pool's flak, machine-gun and balloon groups on random helper sites: allied,
// then axis. A side without sites of a kind places none of that kind.
// Stops the run on a missing group or point, on more groups of a kind than sites, and on
// a gunner setting outside "harmless", "competent", "dangerous".
[[nodiscard]] GroundDefences place_ground_defences(const MissionKeys& keys, const Templates& templates,
                                                   RandomSource& random);

}  // namespace missiongen
