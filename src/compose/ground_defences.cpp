#include "compose/ground_defences.h"

#include <array>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view pool_where = "the defence pool";

// `count` distinct site numbers from 1 to `sites` in random order; the i-th object goes
// to the i-th number. More objects than sites stops the run, naming both kinds.
std::vector<int> draw_sites(RandomSource& random, std::size_t count, std::size_t sites, std::string_view objects,
                            std::string_view site_name, std::string_view helpers) {
  if (count > sites) {
    throw GenerationError(std::to_string(count) + " groups " + quoted(std::string(objects) + "<n>") +
                          " but only " + std::to_string(sites) + " sites " +
                          quoted(std::string(site_name) + "<n>") + " in " + group_label(helpers));
  }
  return random.sample(1, static_cast<int>(sites), static_cast<int>(count));
}

// The text after the first `key` following `from`, up to the next ";", as written.
std::string position_text(std::string_view helper_group, std::size_t from, std::string_view key,
                          std::string_view point) {
  const auto at = helper_group.find(key, from);
  if (at == not_found) {
    throw GenerationError("no " + quoted(key) + " after point " + quoted(point) + " in " + group_label(helper_group));
  }
  return find_substr(helper_group, key, ";", at);
}

// Every gunner of an AAA group set to `level`: both template levels are rewritten, 2
// first, so a level of 1 or 2 written by the first pass is merely rewritten again.
std::string set_gunner_level(std::string_view group, int level) {
  const std::string field = "AILevel = " + std::to_string(level);
  return replace_all(replace_all(group, "AILevel = 2", field), "AILevel = 1", field);
}

int gunner_level(const MissionKeys& keys, std::string_view side) {
  const auto choice = keys.choice("aaa_gunners_" + std::string(side), {gunner_names.begin(), gunner_names.end()});
  return ai_level(static_cast<Skill>(choice + 1));
}

// Flak or machine guns: the pool groups pool_prefix + i, each centred on its drawn
// helper point and turned by that point's heading.
// The helper points are counted and found through `templates`, which remembers them for
// the runs after.
void place_sites(const Templates& templates, std::string_view pool, RandomSource& random,
                 std::string_view site_prefix, std::string_view pool_prefix, std::string& placed) {
  const std::string_view helpers = templates.helpers();
  const auto sites = templates.count_in_helpers(site_prefix);
  if (sites == 0) return;
  const auto groups = count_occurrences(pool, pool_prefix);
  const auto drawn = draw_sites(random, groups, sites, pool_prefix, site_prefix, helpers);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto group = require_group(pool, std::string(pool_prefix) + std::to_string(i + 1), pool_where);
    const std::string site_name = std::string(site_prefix) + std::to_string(drawn[i]);
    const auto site =
        get_coords_at(helpers, templates.find_in_helpers(site_name), site_name, group_label(helpers));
    placed += position_group(group, site);
  }
}

// Balloons: each group moved so that its "primary_objective" point lands on the site,
// then turned about the site by its heading.
void place_balloons(const Templates& templates, std::string_view pool, RandomSource& random, std::string_view side,
                    std::string& placed) {
  const std::string_view helpers = templates.helpers();
  const std::string site_prefix = "Balloon_" + std::string(side) + "_";
  const std::string pool_prefix = "balloon_" + std::string(side) + "_";
  const auto sites = templates.count_in_helpers(site_prefix);
  if (sites == 0) return;
  const auto groups = count_occurrences(pool, pool_prefix);
  const auto drawn = draw_sites(random, groups, sites, pool_prefix, site_prefix, helpers);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto group = require_group(pool, pool_prefix + std::to_string(i + 1), pool_where);
    const Position anchor = get_coords(group, "primary_objective");
    const std::string site_name = site_prefix + std::to_string(drawn[i]);
    const Position site = get_coords_at(helpers, templates.find_in_helpers(site_name), site_name, group_label(helpers));
    placed += move_group(group, site - anchor, site);
  }
}

}  // namespace

std::string create_simple_sites(std::string_view mission_template, std::string_view helper_group,
                                std::string_view group_name, std::string_view object_name,
                                std::string_view site_name, RandomSource& random) {
  const auto group = require_group(mission_template, group_name, joined_templates);
  const auto objects = count_occurrences(group, object_name);
  const auto sites = count_occurrences(helper_group, site_name);
  const auto drawn = draw_sites(random, objects, sites, object_name, site_name, helper_group);

  std::string result;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto copy = require_group(group, std::string(object_name) + std::to_string(i + 1),
                              "group " + quoted(group_name));
    const std::string point = std::string(site_name) + std::to_string(drawn[i]);
    const auto at = helper_group.find(point);
    if (at == not_found) throw GenerationError("point " + quoted(point) + " not found in " + group_label(helper_group));
    for (std::string_view key : {"XPos = ", "YPos = ", "ZPos = "}) {
      copy = replace_substr(copy, key, ";", position_text(helper_group, at, key, point), 0, false);
    }
    result += copy;
  }
  return result;
}

std::string place_smoke(const Templates& templates, RandomSource& random) {
  // The group is cut through the index first: the sites search only it, not the whole text.
  return create_simple_sites(templates.group("Smoke"), templates.helpers(), "Smoke", "smoke_", "smoke_pos_", random);
}

GroundDefences place_ground_defences(const MissionKeys& keys, const Templates& templates, RandomSource& random) {
  std::array<std::string, 2> aaa_all;  // the AAA group of each side, allied first
  for (const Side side : both_sides) aaa_all[index_of(side)] = templates.group("AAA_" + name_of(side));
  for (const Side side : both_sides) {
    aaa_all[index_of(side)] = set_gunner_level(aaa_all[index_of(side)], gunner_level(keys, name_of(side)));
  }
  GroundDefences defences;
  defences.defence_pool.reserve(aaa_all[0].size() + aaa_all[1].size());
  defences.defence_pool += aaa_all[0];
  defences.defence_pool += aaa_all[1];

  for (const Side side : both_sides) {
    const std::string suffix = name_of(side) + "_";
    place_sites(templates, defences.defence_pool, random, "AAA_" + suffix, "flak_" + suffix, defences.placed);
    place_sites(templates, defences.defence_pool, random, "MG_" + suffix, "mg_" + suffix, defences.placed);
    place_balloons(templates, defences.defence_pool, random, name_of(side), defences.placed);
  }
  return defences;
}

}  // namespace missiongen
