#include "pipeline/template_checks.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "base/numbers.h"
#include "data/objectives.h"
#include "base/text.h"
#include "mission_model/mission_tree.h"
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
  const std::string head = std::string(indent) + "Group\n" + std::string(indent) + "{\n";
  std::vector<std::string_view> groups;
  auto at = text.starts_with(head) ? 0 : text.find("\n" + head);
  while (at != not_found) {
    if (text[at] == '\n') ++at;
    const auto close = closing_brace(text, at + head.size());
    if (close == not_found) break;
    groups.push_back(text.substr(at, close + 1 - at));
    at = text.find("\n" + head, close);
  }
  return groups;
}

// The whole name around a plain match, for the message.
std::string_view name_around(std::string_view text, std::size_t at, std::size_t length) {
  std::size_t start = at;
  while (start > 0 && name_character(text[start - 1])) --start;
  std::size_t end = at + length;
  while (end < text.size() && (name_character(text[end]) || text[end] == ' ') && text[end] != '"') ++end;
  while (end > at + length && text[end - 1] == ' ') --end;
  return text.substr(start, end - start);
}

// The distinct non-empty names ("Name = \"...\"") of `group`, but those whose field stands
// where `skipped` says.
template <typename Skipped>
std::set<std::string_view> names_in(std::string_view group, const Skipped& skipped) {
  std::set<std::string_view> names;
  constexpr std::string_view name_field = "Name = \"";
  for (auto at = group.find(name_field); at != not_found; at = group.find(name_field, at + 1)) {
    const auto start = at + name_field.size();
    const auto end = group.find('"', start);
    if (end == not_found) break;
    if (end > start && !skipped(at)) names.insert(group.substr(start, end - start));
  }
  return names;
}

// The runs count a numbered series by the occurrences of its prefix and look its names up
// by a plain search from 1 (or 0) to that count: a series must run without a gap, or a
// lookup misses its name, or finds it only inside a longer one ("AAA_allied_3" inside
// "AAA_allied_30"). Series are the names ending in a number after "_" or a blank.
// A group's own names are those outside its child groups (whose keyword lines stand at
// `child_indent`): a child's series is its own.
void check_numbered_series(std::string_view group, std::string_view child_indent, std::string_view file_label,
                           std::set<std::string>& reported, std::vector<std::string>& faults) {
  const std::string group_name = find_substr(group, "Name = \"", "\"");
  const auto children = groups_at(group, child_indent);
  const auto in_child = [&](std::size_t at) {
    return std::any_of(children.begin(), children.end(), [&](std::string_view child) {
      const auto start = static_cast<std::size_t>(child.data() - group.data());
      return at >= start && at < start + child.size();
    });
  };
  std::set<std::string_view> names = names_in(group, in_child);
  names.erase(group_name);  // the group's own name belongs to the series of its parent
  std::map<std::string_view, std::map<long long, std::string_view>> series;  // prefix -> number -> name
  for (const std::string_view name : names) {
    std::size_t digits = name.size();
    while (digits > 0 && is_digit(name[digits - 1])) --digits;
    if (digits == 0 || digits == name.size() || name.size() - digits > 9) continue;
    if (name[digits - 1] != '_' && name[digits - 1] != ' ') continue;
    series[name.substr(0, digits)].emplace(std::stoll(std::string(name.substr(digits))), name);
  }
  for (const auto& [prefix, numbers] : series) {
    // The runs search the numbers from the first up to the count of names.
    const long long start = numbers.begin()->first == 0 ? 0 : 1;
    const long long last = start + static_cast<long long>(numbers.size()) - 1;
    // Written with leading zeros ("01"), the missing names are too.
    const std::size_t width = numbers.begin()->second.size() - prefix.size();
    for (long long k = start; k <= last; ++k) {
      if (numbers.contains(k)) continue;
      std::string number = std::to_string(k);
      if (number.size() < width) number.insert(0, width - number.size(), '0');
      const std::string missing = std::string(prefix) + number;
      if (!reported.insert(std::string(group_name) + '\n' + missing).second) continue;
      const std::string series_name = quoted(std::string(prefix) + "<n>");
      const auto at = group.find(missing);
      // A name that goes on after the number in another way ("wp_2_1") heads a series of
      // its own, which the search for "wp_2" was not meant to reach.
      const auto after = at == not_found ? not_found : at + missing.size();
      if (after != not_found && after < group.size() && !is_digit(group[after]) && group[after] != '"') continue;
      std::string message = std::string(file_label) + ", group " + quoted(group_name) + ": the series " + series_name +
                            " has no " + quoted(missing);
      if (at != not_found) {
        message += ", and the search for it finds " + quoted(name_around(group, at, missing.size())) + " instead";
      } else {
        message += " (it runs to " + quoted(numbers.rbegin()->second) + ")";
      }
      faults.push_back(std::move(message));
    }
  }
}

void check_group_names(std::string_view group, std::string_view file_label, std::set<std::string>& reported,
                       std::vector<std::string>& faults) {
  const std::string group_name = find_substr(group, "Name = \"", "\"");
  const std::set<std::string_view> names = names_in(group, [](std::size_t) { return false; });
  for (const std::string_view name : names) {
    // Numbered names are the ones the run looks up by a plain search ("AAA_allied_1",
    // "Blue 2", "wp_0"); a longer number or a longer name around it is found instead.
    if (!is_digit(name.back())) continue;
    const auto first = group.find(name);
    const bool joined_before = first > 0 && name_character(group[first - 1]);
    const bool joined_after = first + name.size() < group.size() && is_digit(group[first + name.size()]);
    if (!joined_before && !joined_after) continue;
    const std::string_view found = name_around(group, first, name.size());
    if (!reported.insert(std::string(name) + '\n' + std::string(found)).second) continue;
    faults.push_back(std::string(file_label) + ", group " + quoted(group_name) + ": the search for " + quoted(name) +
                     " finds " + quoted(found) + " first; put " + quoted(name) + " before it");
  }
}

// Collects the faults of one map's templates, each once.
class ConventionCheck {
 public:
  explicit ConventionCheck(const TemplateConventions& templates) : templates_(templates) {}

  std::vector<std::string> run() {
    for (const std::string& period : templates_.periods) check_period(period);
    return std::move(faults_);
  }

 private:
  void fault(std::string message) {
    if (reported_.insert(message).second) faults_.push_back(std::move(message));
  }

  // Messages for what the runs also meet say it in the runs' words, so that the dry run
  // counts such a fault once.
  std::optional<std::string> group_in(std::string_view text, const std::string& name, std::string_view where) {
    auto group = find_group(text, name);
    if (!group) fault(group_not_found_message(text, name, where));
    return group;
  }

  // A group of the joined templates: the location template's first, as in the run.
  std::optional<std::string> template_group(const std::string& name, bool required = true) {
    auto group = find_group(templates_.location_template, name);
    if (!group) group = find_group(templates_.generic_template, name);
    if (!group && required) fault("group " + quoted(name) + " missing from both templates");
    return group;
  }

  // `where`: the group as the run names it, group "<name>" of "<helper group>".
  void require_point(std::string_view group, std::string_view point, const std::string& where) {
    if (group.find(point) == not_found) fault("point " + quoted(point) + " not found in " + where);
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
      for (const char* suffix : airfield_suffixes) check_airfield(*helper, helper_name, pool, side, suffix);
      (void)group_in(*helper, "helpers_patrols", "group " + quoted(helper_name));
      const auto patrol_points = count_occurrences(*helper, "patrol_" + side + "_");
      if (patrol_points < 2) {
        fault("group " + quoted(helper_name) + " holds " + std::to_string(patrol_points) + " patrol points " +
              quoted("patrol_" + side + "_<n>") + "; a patrol needs two");
      }
    }
  }

  // A pool's groups each go to a different site drawn among the helper's.
  void compare_sites(std::string_view pool, const std::string& pool_name, const std::string& group_prefix,
                     std::string_view helper, const std::string& helper_name, const std::string& site_prefix) {
    const auto sites = count_occurrences(helper, site_prefix);
    const auto groups = count_occurrences(pool, group_prefix);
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
    if (!pool) return;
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
    const std::string type(placed_target_type(target_type, helper));
    const std::string prefix = "objective_" + type + "_" + side;
    if (const auto variants = template_group("Objectives_" + type)) {
      if (count_occurrences(*variants, prefix) == 0) {
        fault("group " + quoted("Objectives_" + type) + " holds no variant " + quoted(prefix + "_<n>"));
      }
    }
    const auto locations = count_occurrences(helper, prefix);
    if (locations == 0) fault("group " + quoted(helper_name) + " holds no location " + quoted(prefix + "_<n>"));
    for (std::size_t n = 1; n <= locations; ++n) {
      const std::string name = prefix + "_" + std::to_string(n);
      const auto location = group_in(helper, name, "group " + quoted(helper_name));
      if (!location) continue;
      const std::string where = "group " + quoted(name) + " of " + quoted(helper_name);
      require_point(*location, "primary_target", where);
      if (target_traits(type).has_route) require_point(*location, "WP1", where);
      for (int i = 1; i <= most_objectives; ++i) {
        check_defence_groups(*location, name, pool, side, "objective" + std::to_string(i) + "_" + side + "_");
      }
    }
  }

  void check_airfield(std::string_view helper, const std::string& helper_name, const std::optional<std::string>& pool,
                      const std::string& side, const char* suffix) {
    const std::string name = "helpers_airfield_" + side + "_" + suffix;
    const auto airfield = group_in(helper, name, "group " + quoted(helper_name));
    if (!airfield) return;
    for (const char* point : {"wp_0", "flight_takeoff", "blue_flight", "red_flight"}) {
      require_point(*airfield, point, "group " + quoted(name) + " of " + quoted(helper_name));
    }
    check_defence_groups(*airfield, name, pool, side, "airfield_" + side + "_");
  }

  const TemplateConventions& templates_;
  std::set<std::string> reported_;
  std::vector<std::string> faults_;
};

// The references the run renumbers in the generic template.
constexpr std::array<std::string_view, 6> renumbered_references{"Targets", "Objects", "MisObjID",
                                                               "TarId",   "CmdId",   "LinkTrId"};

void collect_indices(const MissionBlock& block, std::set<long long>& indices) {
  if (const auto index = block.field("Index")) {
    if (const auto number = read_int(index->value)) indices.insert(*number);
  }
  for (const MissionBlock& child : block.children) collect_indices(child, indices);
}

void collect_dangling(const MissionBlock& block, const std::set<long long>& indices, std::string_view file_label,
                      std::vector<DanglingReference>& found) {
  // 0 for a block without a readable Index, which no renumbered fault can be matched to.
  long long block_index = 0;
  if (const auto own_index = block.field("Index")) block_index = read_int(own_index->value).value_or(0);
  for (const MissionField& field : block.fields()) {
    if (std::find(renumbered_references.begin(), renumbered_references.end(), field.key) ==
        renumbered_references.end()) {
      continue;
    }
    const bool list = field.key == "Targets" || field.key == "Objects";
    std::vector<long long> numbers;
    if (list) {
      numbers = field_index_list(field, file_label);
    } else {
      numbers.push_back(field_integer(field, file_label));
    }
    for (const long long number : numbers) {
      if (number <= 0 || indices.contains(number)) continue;
      std::string described(block.type);
      if (block_index != 0) described += " " + std::to_string(block_index);
      found.push_back({std::string(file_label) + ":" + std::to_string(field.line) + ": " + std::string(field.key) +
                           " of " + described + " names " + std::to_string(number) + ", which is no Index in " +
                           std::string(file_label),
                       std::string(field.key), std::string(block.type), block_index, number});
    }
  }
  for (const MissionBlock& child : block.children) collect_dangling(child, indices, file_label, found);
}

// The decimal number at the start of `text`, and what follows it.
std::optional<std::pair<long long, std::string_view>> leading_number(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  const auto number = digits == 0 ? std::nullopt : read_int(text.substr(0, digits));
  if (!number) return std::nullopt;
  return std::pair{*number, text.substr(digits)};
}

}  // namespace

std::vector<DanglingReference> dangling_references(std::string_view generic, std::string_view file_label) {
  const MissionTree tree = read_mission_in_place(generic, file_label);
  // The root holds the top-level blocks and no fields of its own.
  std::set<long long> indices;
  for (const MissionBlock& block : tree.root().children) collect_indices(block, indices);
  std::vector<DanglingReference> found;
  for (const MissionBlock& block : tree.root().children) collect_dangling(block, indices, file_label, found);
  return found;
}

bool is_renumbered(std::string_view problem, const DanglingReference& reference) {
  // "<key> of <type> <index> names <number>, which is no Index"
  const std::string head = reference.key + " of " + reference.block_type + " ";
  constexpr std::string_view tail = ", which is no Index";
  if (!problem.starts_with(head) || !problem.ends_with(tail) || reference.block_index == 0) return false;
  const auto index = leading_number(problem.substr(head.size()));
  if (!index || !index->second.starts_with(" names ")) return false;
  const auto number = leading_number(index->second.substr(7));
  if (!number || number->second != tail) return false;
  // Both numbers moved by the same amount, past the generic template's own.
  const long long shift = index->first - reference.block_index;
  return shift >= 0 && number->first - shift == reference.number;
}

std::vector<std::string> check_shadowed_names(std::string_view text, std::string_view file_label) {
  std::vector<std::string> faults;
  std::set<std::string> reported;
  for (const std::string_view group : groups_at(text, "")) {
    check_group_names(group, file_label, reported, faults);
    check_numbered_series(group, "  ", file_label, reported, faults);
    for (const std::string_view child : groups_at(group, "  ")) {
      check_group_names(child, file_label, reported, faults);
      check_numbered_series(child, "    ", file_label, reported, faults);
    }
  }
  return faults;
}

std::vector<std::string> check_template_conventions(const TemplateConventions& templates) {
  std::vector<std::string> faults = ConventionCheck(templates).run();
  for (const auto& [text, label] : {std::pair{templates.location_template, std::string_view("location template")},
                                    std::pair{templates.generic_template, std::string_view("generic template")}}) {
    for (std::string& fault : check_shadowed_names(text, label)) faults.push_back(std::move(fault));
  }
  return faults;
}

}  // namespace missiongen
