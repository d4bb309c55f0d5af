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

// A reference of the generic template, in its own numbers, to an Index the file lacks.
// The run renumbers the file past the location template's numbers, so the mission shows
// the same fault with other numbers on every map; this names it as the file has it.
struct DanglingReference {
  std::string message;  // "<file>:<line>: Targets of MCU_Timer 17 names 99999, which is no Index in <file>"
  std::string key;      // "Targets"
  std::string block_type;
  long long block_index = 0;  // the block's own Index
  long long number = 0;       // the number it names
};

// The references the run renumbers (Targets, Objects, MisObjID, TarId, CmdId, LinkTrId)
// that name no Index of `generic`; `file_label` names the file in the messages. A text the
// reader cannot take stops with its message.
[[nodiscard]] std::vector<DanglingReference> dangling_references(std::string_view generic, std::string_view file_label);

// Whether a problem of the mission's check ("Targets of MCU_Timer 1438 names 101420, which
// is no Index") is `reference` renumbered: the same key and block type, and the same
// distance between the block's Index and the number named.
[[nodiscard]] bool is_renumbered(std::string_view problem, const DanglingReference& reference);

}  // namespace missiongen
