/*
 * Checks mission templates against the naming rules that lookups by name depend on, and returns
 * the faults as texts instead of stopping at the first. ConventionCheck goes through the periods:
 * it takes the period's helper group from the location template and compares the numbered points
 * in it with the groups of the pools, by side, target type and airfield. A separate check looks,
 * group by group, for a numbered name whose plain search would hit a longer name first.
 * check_template_conventions runs both, the second on each of the two templates.
 */
#include "run/template_checks.h"

#include <array>
#include <optional>
#include <set>

#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::array<const char*, 2> side_names{"allied", "axis"};
constexpr std::array<const char*, 3> airfield_suffixes{"01", "02", "03"};
constexpr int most_objectives = 3;  // a dogfight places three per side

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The groups of a text whose keyword line has exactly `indent` in front of it.
std::vector<std::string_view> groups_at(std::string_view text, std::string_view indent) {
  // The line break put before `head` in the searches pins the indent: with two spaces, a group
  // indented by four does not match. Only LF line ends match.
  const std::string head = std::string(indent) + "Group\n" + std::string(indent) + "{\n";
  std::vector<std::string_view> groups;
  auto at = text.starts_with(head) ? 0 : text.find("\n" + head);
  while (at != not_found) {
    if (text[at] == '\n') ++at;
    // Starts just behind the opening brace. Without a closing brace the scan ends and keeps the
    // groups found so far; the next search starts at `close`, so groups nested in this one are
    // passed over.
    const auto close = closing_brace(text, at + head.size());
    if (close == not_found) break;
    groups.push_back(text.substr(at, close + 1 - at));
    at = text.find("\n" + head, close);
  }
  return groups;
}

// The whole name around a plain match, for the message.
std::string_view name_around(std::string_view text, std::size_t at, std::size_t length) {
  // Backwards only name characters are taken, forwards blanks too, with trailing blanks cut off
  // again. A match of "Blue 2" in "Blue 21" gives "Blue 21", and one of "wp_1" in "old_wp_1" gives
  // "old_wp_1".
  std::size_t start = at;
  while (start > 0 && name_character(text[start - 1])) --start;
  std::size_t end = at + length;
  while (end < text.size() && (name_character(text[end]) || text[end] == ' ') && text[end] != '"') ++end;
  while (end > at + length && text[end - 1] == ' ') --end;
  return text.substr(start, end - start);
}

// Collects the distinct names in the group, nested ones included, then repeats for each numbered
// name the plain search for its first occurrence. If that hit is part of something longer, the
// order in the file is reported. `reported` is shared by the calls for one text, since a child
// group's text is also part of its parent's.
void check_group_names(std::string_view group, std::string_view file_label, std::set<std::string>& reported,
                       std::vector<std::string>& faults) {
  const std::string group_name = find_substr(group, "Name = \"", "\"");
  std::set<std::string_view> names;
  constexpr std::string_view name_field = "Name = \"";
  for (auto at = group.find(name_field); at != not_found; at = group.find(name_field, at + 1)) {
    const auto start = at + name_field.size();
    const auto end = group.find('"', start);
    if (end == not_found) break;
    if (end > start) names.insert(group.substr(start, end - start));
  }
  for (const std::string_view name : names) {
    // Numbered names are the ones the run looks up by a plain search ("AAA_allied_1",
    // "Blue 2", "wp_0"); a longer number or a longer name around it is found instead.
    if (!is_digit(name.back())) continue;
    // Always finds something, as the name was taken from this group. If "wp_10" stands before
    // "wp_1", the search for "wp_1" hits "wp_10" and the following 0 sets joined_after; in the
    // other order the hit ends at the quote and passes.
    const auto first = group.find(name);
    const bool joined_before = first > 0 && name_character(group[first - 1]);
    const bool joined_after = first + name.size() < group.size() && is_digit(group[first + name.size()]);
    if (!joined_before && !joined_after) continue;
    const std::string_view found = name_around(group, first, name.size());
    // The key is the pair of searched and found name, so the same clash in another group is not
    // listed again.
    if (!reported.insert(std::string(name) + '\n' + std::string(found)).second) continue;
    faults.push_back(std::string(file_label) + ", group " + quoted(group_name) + ": the search for " + quoted(name) +
                     " finds " + quoted(found) + " first; put " + quoted(name) + " before it");
  }
}

// Collects the faults of one map's templates, each once.
class ConventionCheck {
 public:
  // Keeps a reference only, so the templates must outlive this object. run moves the faults out
  // and is meant for one call.
  explicit ConventionCheck(const TemplateConventions& templates) : templates_(templates) {}

  std::vector<std::string> run() {
    for (const std::string& period : templates_.periods) check_period(period);
    return std::move(faults_);
  }

 private:
  void fault(std::string message) {
    // Periods and sides look at some of the same groups, so the same message can arise several
    // times; only the first is kept, in order of discovery.
    if (reported_.insert(message).second) faults_.push_back(std::move(message));
  }

  std::optional<std::string> group_in(std::string_view text, const std::string& name, std::string_view where) {
    auto group = find_group(text, name);
    if (!group) fault("group " + quoted(name) + " missing from " + std::string(where));
    return group;
  }

  // A group of the joined templates: the location template's first, as in the run.
  std::optional<std::string> template_group(const std::string& name, bool required = true) {
    // The order decides which group is checked when both templates hold the name. Pass `required`
    // as false for a group that may be absent without a fault.
    auto group = find_group(templates_.location_template, name);
    if (!group) group = find_group(templates_.generic_template, name);
    if (!group && required) fault("group " + quoted(name) + " missing from both templates");
    return group;
  }

  void require_point(std::string_view group, std::string_view point, const std::string& group_name) {
    if (group.find(point) == not_found) fault("group " + quoted(group_name) + " has no point " + quoted(point));
  }

  void check_period(const std::string& period) {
    (void)group_in(templates_.location_template, "Lines_" + period, "the location template");
    const auto helper = group_in(templates_.location_template, "Helpers_" + period, "the location template");
    const auto transports = group_in(templates_.location_template, "Transports_" + period, "the location template");
    const std::string helper_name = "Helpers_" + period;
    if (transports) {
      for (const char* side : side_names) {
        const auto groups = count_occurrences(*transports, "transport_" + std::string(side));
        if (groups < 3) {
          fault("group " + quoted("Transports_" + period) + " holds " + std::to_string(groups) + " groups " +
                quoted("transport_" + std::string(side) + "_<n>") + ", fewer than the 3 a side needs");
        }
      }
    }
    // The checks below compare against the helper group's points; without it they would only add
    // faults that follow from the one already noted by group_in.
    if (!helper) return;
    if (const auto smoke = template_group("Smoke", false)) {
      compare_sites(*smoke, "Smoke", "smoke_", *helper, helper_name, "smoke_pos_");
    }
    for (const char* side_name : side_names) {
      const std::string side = side_name;
      const auto pool = template_group("AAA_" + side);
      if (pool) {
        compare_sites(*pool, "AAA_" + side, "flak_" + side + "_", *helper, helper_name, "AAA_" + side + "_");
        compare_sites(*pool, "AAA_" + side, "mg_" + side + "_", *helper, helper_name, "MG_" + side + "_");
        compare_sites(*pool, "AAA_" + side, "balloon_" + side + "_", *helper, helper_name, "Balloon_" + side + "_");
      }
      for (const std::string& type : templates_.target_types) check_target(*helper, helper_name, pool, side, type);
      for (const char* suffix : airfield_suffixes) check_airfield(*helper, pool, side, suffix);
      if (const auto patrols = group_in(*helper, "helpers_patrols", "group " + quoted(helper_name))) {
        if (count_occurrences(*patrols, "patrol_" + side + "_") < 2) {
          fault("group \"helpers_patrols\" of " + quoted(helper_name) + " holds fewer than two points " +
                quoted("patrol_" + side + "_<n>"));
        }
      }
    }
  }

  // A pool's groups each go to a different site drawn among the helper's.
  void compare_sites(std::string_view pool, const std::string& pool_name, const std::string& group_prefix,
                     std::string_view helper, const std::string& helper_name, const std::string& site_prefix) {
    const auto sites = count_occurrences(helper, site_prefix);
    const auto groups = count_occurrences(pool, group_prefix);
    // 5 groups for 4 sites is a fault, 4 for 4 is not. With no sites at all nothing is reported,
    // so a helper group may leave out a kind of site entirely.
    if (sites > 0 && groups > sites) {
      fault("group " + quoted(pool_name) + " holds " + std::to_string(groups) + " groups " +
            quoted(group_prefix + "<n>") + " but " + quoted(helper_name) + " only " + std::to_string(sites) +
            " sites " + quoted(site_prefix + "<n>"));
    }
  }

  // Each site point "AAA_<k>" of a helper group takes the pool group prefix + k.
  void check_defence_groups(std::string_view location, const std::string& location_name,
                            const std::optional<std::string>& pool, const std::string& side,
                            const std::string& pool_prefix) {
    // template_group has already reported the missing pool.
    if (!pool) return;
    // The count serves as the highest number: 3 sites in an allied location with the prefix
    // "objective1_allied_" ask the pool for "objective1_allied_1" to "objective1_allied_3".
    const auto sites = count_occurrences(location, "AAA_");
    for (std::size_t k = 1; k <= sites; ++k) {
      const std::string name = pool_prefix + std::to_string(k);
      if (!find_group(*pool, name)) {
        fault("group " + quoted(location_name) + " has " + std::to_string(sites) + " defence sites but group " +
              quoted("AAA_" + side) + " has no " + quoted(name));
      }
    }
  }

  void check_target(std::string_view helper, const std::string& helper_name, const std::optional<std::string>& pool,
                    const std::string& side, const std::string& target_type) {
    // Looks for ship locations of either side. Without any, "ships" is checked as "boats", so the
    // prefix becomes "objective_boats_allied"; with some for one side only, the other side is
    // reported as lacking its own.
    const bool ships_have_locations = helper.find("objective_ships_") != not_found;
    const std::string type = target_type == "ships" && !ships_have_locations ? "boats" : target_type;
    const std::string prefix = "objective_" + type + "_" + side;
    if (const auto variants = template_group("Objectives_" + type)) {
      if (count_occurrences(*variants, prefix) == 0) {
        fault("group " + quoted("Objectives_" + type) + " holds no variant " + quoted(prefix + "_<n>"));
      }
    }
    const auto locations = count_occurrences(helper, prefix);
    if (locations == 0) {
      fault(quoted(helper_name) + " holds no location " + quoted(prefix + "_<n>") + " for the target type " +
            quoted(target_type) + " of targets_aircraft");
    }
    // Numbers must run from 1 without gaps, because the count sets the range. Locations 1 and 3
    // count as 2, so 1 and 2 are looked up and 2 is reported missing; the count in the message
    // helps to spot this.
    for (std::size_t n = 1; n <= locations; ++n) {
      const std::string name = prefix + "_" + std::to_string(n);
      const auto location = group_in(
          helper, name,
          "group " + quoted(helper_name) + " (it counts " + std::to_string(locations) + " " + quoted(prefix) + ")");
      if (!location) continue;
      require_point(*location, "primary_target", name);
      if (type == "vehicles") require_point(*location, "WP1", name);
      // A location must be served whichever of the objective numbers it is given, so the pool
      // needs a full set of defence groups for each of them.
      for (int i = 1; i <= most_objectives; ++i) {
        check_defence_groups(*location, name, pool, side, "objective" + std::to_string(i) + "_" + side + "_");
      }
    }
  }

  // Called for each side with every suffix in airfield_suffixes, so a missing airfield is a fault
  // of its own; its points and defence groups are then not checked.
  void check_airfield(std::string_view helper, const std::optional<std::string>& pool, const std::string& side,
                      const char* suffix) {
    const std::string name = "helpers_airfield_" + side + "_" + suffix;
    const auto airfield = group_in(helper, name, "the helper group");
    if (!airfield) return;
    for (const char* point : {"wp_0", "flight_takeoff", "blue_flight", "red_flight"}) {
      require_point(*airfield, point, name);
    }
    check_defence_groups(*airfield, name, pool, side, "airfield_" + side + "_");
  }

  const TemplateConventions& templates_;
  std::set<std::string> reported_;
  std::vector<std::string> faults_;
};

}  // namespace

// Examines unindented groups and their children indented by two spaces. Names nested deeper are
// still covered, as part of the text of the groups around them.
std::vector<std::string> check_shadowed_names(std::string_view text, std::string_view file_label) {
  std::vector<std::string> faults;
  std::set<std::string> reported;
  for (const std::string_view group : groups_at(text, "")) {
    check_group_names(group, file_label, reported, faults);
    for (const std::string_view child : groups_at(group, "  ")) check_group_names(child, file_label, reported, faults);
  }
  return faults;
}

std::vector<std::string> check_template_conventions(const TemplateConventions& templates) {
  // These faults come first in the result, followed by the name clashes of the location template
  // and then of the generic one.
  std::vector<std::string> faults = ConventionCheck(templates).run();
  for (const auto& [text, label] : {std::pair{templates.location_template, std::string_view("location template")},
                                    std::pair{templates.generic_template, std::string_view("generic template")}}) {
    for (std::string& fault : check_shadowed_names(text, label)) faults.push_back(std::move(fault));
  }
  return faults;
}

}  // namespace missiongen
