#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// What the run takes from a map's settings and templates and relies on by convention.
struct TemplateConventions {
  std::string_view location_template;  // as read
  std::string_view generic_template;
  std::vector<std::string> periods;       // every period letter the map's front-line table names
  std::vector<std::string> target_types;  // the map's targets_aircraft
};

// The template faults that a run meets only when its random draws hit them: groups and
// points a draw may need but the templates lack, fewer sites than a pool's groups, and
// names whose plain search finds a longer name first ("AAA_allied_10" before
// "AAA_allied_1") or that a numbered series lacks. One message per fault, naming the
// group, point or name; what a run would also meet is said in the run's own words
// (point "primary_target" not found in group "objective_bridge_allied_2" of "Helpers_A").
[[nodiscard]] std::vector<std::string> check_template_conventions(const TemplateConventions& templates);

// Only the name checks, for one text: every group at the top level or one level down, and
// every name declared inside it; and every numbered series of a group's own names (those
// outside its child groups) that has a gap, naming the missing name and what a search
// for it finds instead ("AAA_allied_30" for "AAA_allied_3").
[[nodiscard]] std::vector<std::string> check_shadowed_names(std::string_view text, std::string_view file_label);

}  // namespace missiongen
