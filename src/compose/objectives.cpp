/*
 * Chooses a side's target types, puts one objective group per type on the map and derives the
 * flight's attack settings from the result. The types come from a list both sides share, so a type
 * taken for one side can be gone for the other. For each type a variant is cut from the templates,
 * moved onto a helper location and stored in type order, which makes the first entry the main
 * objective. The attack profile is built from those placed groups, so it has to come after the
 * placing. The Logic text is taken and returned by value, and a caller must carry each result into
 * the next step.
 */
#include "compose/objectives.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "data/objectives.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// In the logic group, the value of the first `field` after the first `name` becomes
// `value`; an absent name leaves the group as it is.
void switch_logic(std::string& logic, std::string_view name, std::string_view field, std::string_view value) {
  const auto at = logic.find(name);
  if (at != not_found) logic = replace_substr(logic, field, ";", value, at);
}

// The side's target types, main objective first. A configured type is taken out of the
// shared list before the draw, so the other side can no longer draw it.
std::vector<TargetType> draw_target_types(const MissionKeys& keys, RandomSource& random,
                                          std::vector<TargetType>& list, const SideSettings& side, int count) {
  std::string configured;
  // Neither a randomly configured side nor a patrol side reads its mission_target key, so the key
  // may be absent for them.
  const bool drawn_only = side.random_config() || side.scenario() == Scenario::patrol;
  if (!drawn_only) {
    configured = keys.text("mission_target_" + side.name());
    const auto listed = std::find(list.begin(), list.end(), configured);
    if (listed != list.end()) list.erase(listed);
  }
  // The size is checked after the configured type has left the list. With five types listed, one
  // of them configured, and a count of 2, four remain and two of those are drawn.
  if (list.size() < static_cast<std::size_t>(count)) {
    throw GenerationError("the map's target list (targets_aircraft) holds " + std::to_string(list.size()) +
                          " types, too few to draw " + std::to_string(count) + " objectives for " + side.name());
  }
  auto types = random.sample(list, count, "the map's target list");
  // The configured type replaces the first drawn one instead of being added, which keeps the
  // result at `count` entries with the main objective in front. The value any_target leaves the
  // draw as it came.
  if (!drawn_only && configured != any_target && !types.empty()) types.front() = TargetType(std::move(configured));
  return types;
}

// The location number nearest to `target` by its "primary_target" point; the lowest
// number wins a tie.
int nearest_location(std::string_view helper_group, const std::string& prefix, int locations,
                     const Position& target) {
  // Numbers start at 1, so 0 stands for "none yet" and makes the first location the best whatever
  // its distance. It would also be the result for no locations, which the caller rules out
  // beforehand.
  int best = 0;
  double best_distance = 0;
  for (int number = 1; number <= locations; ++number) {
    // Read in place: the point and its fields never reach into the group's own head or tail.
    const auto location =
        require_group_inside(helper_group, prefix + std::to_string(number), group_label(helper_group));
    const double distance =
        (get_coords(location, "primary_target", group_label(prefix + std::to_string(number), helper_group)) - target)
            .mag();
    // The strict comparison keeps the earlier number on a tie: distances 500, 300 and 300 give
    // location 2.
    if (best == 0 || distance < best_distance) {
      best = number;
      best_distance = distance;
    }
  }
  return best;
}

// The side's altitude setting; a value outside the three stops the run here, naming it.
Altitude altitude_level(const SideSettings& side) {
  const AltitudeSetting& setting = side.start.plane_altitude;
  // A level that is already resolved is used directly; the written text is only checked when there
  // is none, so a wrong setting does not stop the run before the altitude is needed.
  if (setting.level) return *setting.level;
  return static_cast<Altitude>(
      choose(setting.written, {altitude_names.begin(), altitude_names.end()}, "plane_altitude_" + side.name()));
}

}  // namespace

std::string set_patrol_switches(const SideSettings& side, std::string logic) {
  if (side.scenario() != Scenario::patrol) return logic;
  switch_logic(logic, "patrol_objective_" + side.name(), "Random = ", "100");
  switch_logic(logic, "attack_objective_" + side.name(), "Random = ", "0");
  return logic;
}

void print_scenario_lines(std::ostream& console, std::string_view time_of_day, const SideSettings& side) {
  console << "Scenario " << side.name() << " : " << scenario_number(side.scenario()) << '\n';
  console << "Time of day: " << time_of_day << '\n';
}

ObjectiveCount count_objectives(std::ostream& console, const MissionFrame& frame, const SideSettings& side,
                                std::string logic) {
  // For two objectives the logic is not edited, so the counter in the template stays as it is.
  int count = 2;
  if (frame.dogfight()) {
    count = 3;
    switch_logic(logic, "objective_total_" + side.name(), "Counter = ", "3");
  }
  console << "Number of objectives: " << count << '\n';
  return {count, std::move(logic)};
}

ObjectivesPlaced place_objectives(const ObjectiveSources& sources, const SideSettings& side, int count,
                                  std::vector<TargetType>& target_types,
                                  const std::optional<Position>& other_main_location, ObjectiveTexts texts) {
  RandomSource& random = sources.random;
  std::ostream& console = sources.console;
  const Templates& templates = sources.templates;
  ObjectivesPlaced made{{}, std::move(texts.logic), {}};
  PlacedObjectives& placed_objectives = made.objectives;
  placed_objectives.types = draw_target_types(sources.keys, random, target_types, side, count);
  // The flight plan's icons are needed later in the pass; a template without them stops
  // the run here, before anything of the side is placed.
  (void)templates.group_inside("Flight_Plan_" + side.name());
  const std::string_view helpers = templates.helpers();

  for (std::size_t i = 0; i < placed_objectives.types.size(); ++i) {
    const TargetType& target_type = placed_objectives.types[i];
    const std::string type(target_type.placed_name(helpers));
    const std::string prefix = "objective_" + type + "_" + side.name();

    // Read in place: a variant's name never reaches into the group's own head or tail.
    const std::string_view variants_group = templates.group_inside("Objectives_" + type);
    // The count serves as the highest variant number. Variants must therefore be numbered from 1
    // without gaps, and the prefix should occur once per variant: three occurrences allow the
    // numbers 1 to 3, and a drawn name without a group stops the run below.
    const auto variants = count_occurrences(variants_group, prefix);
    if (variants == 0) {
      throw GenerationError("group " + quoted("Objectives_" + type) + " holds no variant " + quoted(prefix + "_<n>"));
    }
    const std::string name = prefix + "_" + std::to_string(random.between(1, static_cast<int>(variants)));
    const auto variant = require_group(variants_group, name, "group " + quoted("Objectives_" + type));
    console << "Objective type: " << type << '\n';

    const auto locations = static_cast<int>(templates.count_in_helpers(prefix));
    if (locations == 0) {
      throw GenerationError(group_label(helpers) + " holds no location " + quoted(prefix + "_<n>"));
    }
    // Only the main objective follows the other side's main location, and then no location number
    // is drawn. Later objectives are placed at random even when that location is known.
    const int number = i == 0 && other_main_location
                           ? nearest_location(helpers, prefix + "_", locations, *other_main_location)
                           : random.between(1, locations);
    const std::string location_name = prefix + "_" + std::to_string(number);
    const auto location = require_group(helpers, location_name, group_label(helpers));

    const Position target = get_coords(location, "primary_target", group_label(location_name, helpers));
    const Position anchor = get_coords(variant, "primary_objective");
    // The shift is the difference between the two points, so the variant's own "primary_objective"
    // lands on the target: an anchor at x 1200 and a target at x 5000 move the group by 3800.
    std::string placed = move_group(variant, target - anchor, target);
    // The waypoint is set after the move, because its place comes from the location and must not
    // be shifted along with the variant.
    if (target_type.traits().has_route) {
      placed = set_coords(placed, get_coords(location, "WP1", group_label(location_name, helpers)), "WP1");
    }
    if (sources.frame.settings.enemy_objective_visible) placed = with_icons_enabled(placed);
    placed_objectives.groups.push_back(std::move(placed));
    console << "Objective id: " << name << '\n';
    console << "Objective location index:  " << number << '\n';

    if (i == 0) {
      Position centre = get_group_coords(location);
      // The icon takes the centre's position only; the location's orientation is cleared.
      centre.rx = centre.ry = centre.rz = 0;
      placed_objectives.objective_centre = centre;
      placed_objectives.main_target = target;
      // The icon is looked up through its caption in the labels, then moved in the logic already
      // edited so far.
      const auto icon = find_icon_index(texts.labels, made.logic, "Objective_" + side.name());
      made.logic = set_coords(made.logic, centre, icon);
    }

    // Defence names count objectives from 1 while the loop counts from 0, so the main objective
    // uses the groups starting with "objective1_".
    made.defences += place_defence_sites(location, {}, texts.defence_pool,
                                         "objective" + std::to_string(i + 1) + "_" + side.name() + "_",
                                         "the defence pool");
  }
  return made;
}

AttackProfile choose_attack_profile(RandomSource& random, const MissionFrame& frame, const SideSettings& side,
                                    const PlacedObjectives& objectives) {
  // Both lists are read with front() below, which needs at least one entry.
  if (objectives.types.empty() || objectives.groups.empty()) {
    throw GenerationError("side " + side.name() + " has no objectives");
  }
  const TargetType& main_type = objectives.types.front();
  AttackProfile profile;
  profile.payload = side.scenario() == Scenario::attack ? Payload::attack : Payload::bombing;

  const bool patrol = side.scenario() == Scenario::patrol;
  const auto& situations = patrol ? objective_desc("patrol").situations : main_type.situations();
  // The draw is 0 or 1, so each list of situations must hold at least two texts.
  const auto situation = situations[static_cast<std::size_t>(random.between(0, 1))];
  std::string text = "<b>Situation: </b>";
  text += situation;
  text += "<br><b>Your orders: </b>";
  if (patrol) {
    text += "Patrol the lines between the two waypoints indicated on the map.<br>";
  } else {
    text += "Complete the " + main_type.name() +
            " objective as marked on the map. A secondary objective is also shown on the map.<br>";
  }
  profile.briefing = std::move(text);

  constexpr std::array<double, 3> bases{450.0, 1800.0, 3250.0};
  const double factor = frame.first_war() ? 1.0 : 1.6;
  // The level is the index into the bases, so the enumerators must keep the order of that array. A
  // base of 1800 with a draw of 150 gives 1950 in the first war and 3120 otherwise.
  profile.altitude = (bases[static_cast<std::size_t>(altitude_level(side))] + random.between(0, 300)) * factor;

  // The point is read from the moved group, so it lies at the real target; its y is then
  // overwritten with the attack altitude.
  profile.strike_point = get_coords(objectives.groups.front(), "primary_objective");
  profile.strike_point.y = profile.altitude;
  return profile;
}

// One pass: an icon whose first field is one already written (an icon without its own
// field, or one inside a value already replaced) needs nothing more.
std::string with_icons_enabled(std::string_view objective) {
  constexpr std::string_view icon = "MCU_Icon";
  constexpr std::string_view field = "Enabled = ";
  std::string result;
  result.reserve(objective.size());
  // Everything before `copied` has been written to the result or replaced; the text from there on
  // is still to be copied.
  std::size_t copied = 0;
  for (auto at = objective.find(icon); at != not_found; at = objective.find(icon, at + icon.size())) {
    if (at < copied) continue;
    const auto key = objective.find(field, at);
    // With no field after this icon there can be none after a later one, so the search ends and
    // the tail is copied unchanged.
    if (key == not_found) break;
    const auto value = key + field.size();
    const auto end = objective.find(';', value);
    result.append(objective, copied, value - copied);
    result += '1';
    // Copying resumes at the semicolon, which is kept. A value without one runs to the end of the
    // text and is replaced whole.
    copied = end == not_found ? objective.size() : end;
  }
  result.append(objective, copied);
  return result;
}

}  // namespace missiongen
