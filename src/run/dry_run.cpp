#include "run/dry_run.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "data/countries.h"
#include "data/maps.h"
#include "base/numbers.h"
#include "base/text.h"
#include "run/coded_run.h"
#include "base/generation_error.h"
#include "run/platform.h"
#include "run/settings.h"
#include "run/start_settings.h"
#include "run/template_checks.h"
#include "run/text_files.h"

namespace missiongen {
namespace {

constexpr std::array<const char*, 3> game_types{"single", "cooperative", "dogfight"};
constexpr std::array<const char*, 3> start_types{"on the runway", "on the ramp", "in the air"};
constexpr std::array<const char*, 3> played_sides{"0", "1", "2"};

// One case of the dry run: the settings it replaces and the seed.
struct DryCase {
  std::vector<SettingOverride> overrides;
  std::uint64_t seed = 0;

  std::string describe() const {
    std::string text;
    for (const SettingOverride& change : overrides) {
      text += (text.empty() ? "" : ", ") + change.key + " = " + change.value;
    }
    return text + "; --seed " + std::to_string(seed);
  }
};

// The scenarios a map offers a side in a game type: the map's list, and the dogfight
// bombing only in dogfights.
std::vector<int> scenarios_of(const MapRecord& map, std::string_view game_type) {
  std::vector<int> scenarios = map.scenarios;
  if (game_type == "dogfight") scenarios.push_back(4);
  return scenarios;
}

// The countries a side may fly for in a theatre; none for a theatre no row names.
std::vector<std::string> countries_of(std::string_view side, std::string_view theatre) {
  std::vector<std::string> countries;
  for (const CountryRow& row : COUNTRIES) {
    if (row.side == side && row.theatre == theatre) countries.emplace_back(row.country_name);
  }
  return countries;
}

// Every scenario of each side once per game type, paired with the next one for the
// other side; the seeds walk through every start type, played side and country of the
// map's theatre (the countries configured for one theatre are no use on another).
std::vector<DryCase> cases_of(const Settings& settings, const MapRecord& map, unsigned seeds) {
  std::array<std::vector<std::string>, 2> countries;
  try {
    const std::string theatre = settings.text(map.name, "theatre");
    countries = {countries_of("allied", theatre), countries_of("axis", theatre)};
  } catch (const GenerationError&) {
    // The runs stop at the missing theatre and report it.
  }
  std::vector<DryCase> cases;
  for (const char* game_type : game_types) {
    const auto scenarios = scenarios_of(map, game_type);
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      for (unsigned seed = 1; seed <= seeds; ++seed) {
        const auto start_allied = start_types[seed % start_types.size()];
        const auto start_axis = start_types[(seed + 1) % start_types.size()];
        const auto side = played_sides[(seed / start_types.size()) % played_sides.size()];
        const std::string section(mission_section);
        cases.push_back({{{section, "map", std::string(map.name)},
                          {section, "game_type", game_type},
                          {section, "scenario_allied", std::to_string(scenarios[s])},
                          {section, "scenario_axis", std::to_string(scenarios[(s + 1) % scenarios.size()])},
                          {section, "plane_start_allied", start_allied},
                          {section, "plane_start_axis", start_axis},
                          {section, "side", side}},
                         seed});
        for (std::size_t i = 0; i < countries.size(); ++i) {
          if (countries[i].empty()) continue;
          cases.back().overrides.push_back(
              {section, i == 0 ? "country_allied" : "country_axis", countries[i][seed % countries[i].size()]});
        }
      }
    }
  }
  return cases;
}

// The period letters of the map's front-line table and the configured one, each once.
std::vector<std::string> periods_of(const Settings& settings, const MapRecord& map) {
  std::vector<std::string> periods;
  const auto add = [&](const std::string& letter) {
    if (letter != "X" && std::find(periods.begin(), periods.end(), letter) == periods.end()) periods.push_back(letter);
  };
  for (const auto& [month, letter] : settings.text_table(map.name, "lines")) add(letter);
  const std::string configured = settings.text(mission_section, "period");
  if (map_offers_period(map, configured)) add(configured);
  return periods;
}

std::vector<std::string> target_types_of(const Settings& settings, std::string_view map) {
  return settings.text_list(map, "targets_aircraft", "target types", "a target type name");
}

// The template conventions of one map; a setting or file the check cannot read is a
// fault the runs have reported already.
std::vector<std::string> convention_faults(const Settings& settings, const RunContext& context, const MapRecord& map) {
  try {
    const std::string folder = settings.text(default_section, "template_path");
    const auto path = [&](const std::string& name) { return context.working_folder / native_path(folder + name); };
    const std::string location = read_mission_text(path(settings.text(map.name, "template") + ".mission"));
    const std::string generic = read_mission_text(path("CoopTemplate_GENERIC.group"));
    return check_template_conventions(
        {location, generic, periods_of(settings, map), target_types_of(settings, map.name)});
  } catch (const GenerationError&) {
    return {};
  }
}

}  // namespace

int dry_run_command(const CommandLine& line, std::ostream& console) {
  std::ostringstream discarded;
  RunContext context = context_for(line, discarded);
  context.write_output = false;
  context.started_as_program = false;
  const Settings settings =
      Settings::load(context.settings_file.empty() ? context.working_folder / "config.ini" : context.settings_file);

  std::vector<const MapRecord*> maps;
  for (const MapRecord& map : known_maps()) {
    if (settings.has_section(map.name)) maps.push_back(&map);
  }
  if (maps.empty()) {
    console << "Dry run: the settings name no map section (Moscow, Stalingrad, Kuban, Rhineland, Arras, Prokhorovka)\n";
    return 1;
  }

  std::size_t fault_count = 0;
  std::set<std::string> listed_template_faults;
  for (const MapRecord* map : maps) {
    // Distinct faults in the order met, each with the first case that showed it.
    std::map<std::string, std::size_t> seen;
    std::vector<std::pair<std::string, DryCase>> faults;
    const auto cases = cases_of(settings, *map, line.seeds);
    for (const DryCase& dry_case : cases) {
      RunContext case_context = context;
      case_context.overrides = dry_case.overrides;
      InputDigests inputs;
      discarded.str({});
      try {
        (void)coded_run(line, case_context, dry_case.seed, inputs);
      } catch (const std::exception& error) {
        if (seen.emplace(error.what(), faults.size()).second) faults.emplace_back(error.what(), dry_case);
      }
    }
    // The generic template serves every map: its faults are listed under the first.
    std::vector<std::string> conventions;
    for (std::string& message : convention_faults(settings, context, *map)) {
      if (listed_template_faults.insert(message).second) conventions.push_back(std::move(message));
    }
    console << map->name << ": " << cases.size() << " runs, " << faults.size()
            << (faults.size() == 1 ? " fault" : " faults") << ", " << conventions.size() << " template "
            << (conventions.size() == 1 ? "fault" : "faults") << '\n';
    for (const auto& [message, dry_case] : faults) {
      console << "  Fault: " << message << "\n    with " << dry_case.describe() << '\n';
    }
    for (const std::string& message : conventions) console << "  Template: " << message << '\n';
    fault_count += faults.size() + conventions.size();
  }
  console << (fault_count == 0
                  ? "Dry run: no faults found\n"
                  : "Dry run: " + std::to_string(fault_count) + (fault_count == 1 ? " fault" : " faults") + " found\n");
  return fault_count == 0 ? 0 : 1;
}

}  // namespace missiongen
