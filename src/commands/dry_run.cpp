#include "commands/dry_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "base/clock.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/coded_run.h"
#include "data/countries.h"
#include "data/maps.h"
#include "files/text_files.h"
#include "pipeline/shared_inputs.h"
#include "pipeline/template_checks.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_warnings.h"
#include "settings/start_settings.h"

namespace missiongen {
namespace {

constexpr std::array<const char*, 3> game_types{"single", "cooperative", "dogfight"};
constexpr std::array<const char*, 3> start_types{"on the runway", "on the ramp", "in the air"};
constexpr std::array<const char*, 3> played_sides{"0", "1", "2"};
// A single mission seats its player on one side.
constexpr std::array<const char*, 2> single_played_sides{"1", "2"};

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
    if (row.side == side && theatre_named(theatre) == row.theatre) countries.emplace_back(row.country_name);
  }
  return countries;
}

// A front-line period the dry run tries: the settings that select it and what the
// output calls it.
struct DryPeriod {
  std::string letter;
  std::vector<SettingOverride> overrides;  // period and date
  std::string shown;                       // "01.10.1942"
};

// Every period letter the map offers, each at the first, middle and last day of its
// range, selected by its letter so that the day tries that period's groups; the day is set
// where the run reads it (the map's section, where it sets its own date). A letter only the
// front-line table gives, with no range, is selected by name with the configured date.
std::vector<DryPeriod> periods_to_try(const Settings& settings, const MapRecord& map) {
  std::set<std::string> letters;
  // A table that does not read adds none: the runs stop at it and report it.
  if (const auto lines = settings.find_text_table(map.name, "lines")) {
    for (const auto& [month, letter] : *lines) letters.insert(letter);
  }
  for (const std::string_view letter : map.period_letters) letters.emplace(letter);
  letters.erase("X");
  const std::string section(mission_section);
  const std::string date_section = settings.writes(map.name, "date") ? std::string(map.name) : section;
  std::vector<DryPeriod> periods;
  for (const std::string& letter : letters) {
    const auto range = period_of(map, letter);
    if (!range) {
      periods.push_back({letter, {{section, "period", letter}}, "no date range"});
      continue;
    }
    const long middle = days_between(range->first, range->last) / 2;
    for (const std::int32_t day : {range->first, day_after(range->first, middle), range->last}) {
      const std::string date = date_text(day);
      periods.push_back({letter, {{section, "period", letter}, {date_section, "date", date}}, date});
    }
  }
  return periods;
}

std::vector<std::string> period_letters(const std::vector<DryPeriod>& periods) {
  std::vector<std::string> letters;
  for (const DryPeriod& period : periods) {
    if (letters.empty() || letters.back() != period.letter) letters.push_back(period.letter);
  }
  return letters;
}

// "A (01.08.1942, 31.08.1942, 30.09.1942), B (...)".
std::string periods_text(const std::vector<DryPeriod>& periods) {
  std::string text;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const bool first_of_letter = i == 0 || periods[i - 1].letter != periods[i].letter;
    const bool last_of_letter = i + 1 == periods.size() || periods[i + 1].letter != periods[i].letter;
    if (first_of_letter) text += (text.empty() ? "" : ", ") + periods[i].letter + " (";
    text += periods[i].shown + (last_of_letter ? ")" : ", ");
  }
  return text;
}

// Every scenario of each side once per game type, paired with the next one for the
// other side; the seeds walk through every start type, played side and country of the
// map's theatre (the countries configured for one theatre are no use on another).
std::vector<DryCase> cases_of(const Settings& settings, const MapRecord& map, const DryPeriod& period,
                              unsigned seeds) {
  std::array<std::vector<std::string>, 2> countries;
  // Without a theatre no country is set: the runs stop at the missing theatre and report it.
  if (const auto theatre = settings.find_text(map.name, "theatre")) {
    countries = {countries_of("allied", *theatre), countries_of("axis", *theatre)};
  }
  std::vector<DryCase> cases;
  for (const char* game_type : game_types) {
    const auto scenarios = scenarios_of(map, game_type);
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      for (unsigned seed = 1; seed <= seeds; ++seed) {
        const auto start_allied = start_types[seed % start_types.size()];
        const auto start_axis = start_types[(seed + 1) % start_types.size()];
        const auto turn = seed / start_types.size();
        const auto side = std::string_view(game_type) == "single"
                              ? single_played_sides[turn % single_played_sides.size()]
                              : played_sides[turn % played_sides.size()];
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
        for (const SettingOverride& change : period.overrides) cases.back().overrides.push_back(change);
      }
    }
  }
  return cases;
}

// The check's problem without its "file:line: ": the line moves from case to case.
std::string without_place(std::string_view problem) {
  const auto first = problem.find(": ");
  if (first == std::string_view::npos || first == 0) return std::string(problem);
  const auto colon = problem.rfind(':', first - 1);
  const std::string_view number = colon == std::string_view::npos ? "" : problem.substr(colon + 1, first - colon - 1);
  const bool line = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
  return std::string(line ? problem.substr(first + 2) : problem);
}

// What one case shows: its faults (a stop of the run, a problem of the check) and the
// check's warnings (sizes, the map's facts), each said the same way in every case that meets it.
struct CaseFindings {
  std::vector<std::string> faults;
  std::vector<std::string> warnings;
};

// Runs one case in memory and checks the mission it makes.
CaseFindings findings_of_case(const GenerateCommand& line, const Clock& clock, const RunContext& context,
                              const DryCase& dry_case) {
  std::ostringstream discarded;
  const CommandServices services{discarded, discarded, clock};
  RunContext case_context = context;
  case_context.overrides = dry_case.overrides;
  case_context.check_unwritten = true;
  InputDigests inputs;
  try {
    const CodedRun run = coded_run(line, services, case_context, dry_case.seed, inputs);
    CaseFindings findings;
    if (run.result.unwritten_check) {
      for (const std::string& problem : run.result.unwritten_check->problems) {
        findings.faults.push_back("the check of the mission: " + without_place(problem));
      }
      for (const std::string& warning : run.result.unwritten_check->warnings) {
        std::string text = without_place(warning);
        if (text.starts_with("warning: ")) text.erase(0, 9);
        findings.warnings.push_back(std::move(text));
      }
    }
    return findings;
  } catch (const std::exception& error) {
    return {{error.what()}, {}};  // what the dry run looks for: a case's stop is one of its findings
  }
}

std::vector<std::string> target_types_of(const Settings& settings, std::string_view map) {
  return settings.text_list(map, "targets_aircraft", "target types", "a target type name");
}

constexpr std::string_view generic_template_name = "CoopTemplate_GENERIC.group";

std::filesystem::path template_file(const Settings& settings, const RunContext& context, std::string_view name) {
  return context.working_folder / native_path(settings.text(default_section, "template_path") + std::string(name));
}

// The generic template's references to numbers it lacks, named in its own numbers and
// lines; a setting or file that cannot be read is a fault the runs report.
std::vector<DanglingReference> generic_dangling_references(const Settings& settings, const RunContext& context) {
  try {
    const std::string label = settings.text(default_section, "template_path") + std::string(generic_template_name);
    return dangling_references(read_mission_text(template_file(settings, context, generic_template_name)), label);
  } catch (const GenerationError&) {
    return {};  // expected: every run stops at it, and the runs' faults name it
  }
}

// The template conventions of one map; a setting or file the check cannot read is a
// fault the runs have reported already.
std::vector<std::string> convention_faults(const Settings& settings, const RunContext& context, const MapRecord& map) {
  try {
    const auto path = [&](const std::string& name) { return template_file(settings, context, name); };
    const std::string location = read_mission_text(path(settings.text(map.name, "template") + ".mission"));
    const std::string generic = read_mission_text(path(std::string(generic_template_name)));
    return check_template_conventions(
        {location, generic, period_letters(periods_to_try(settings, map)), target_types_of(settings, map.name)});
  } catch (const GenerationError&) {
    return {};  // expected: every run stops at it, and the runs' faults name it
  }
}

// The findings of each case, in the order of the cases. The cases are independent (the
// inputs they share no run changes), so they run on every core at once, the threads
// started once for all of them and taking the next case from one counter; what is listed
// does not depend on which finished first.
std::vector<CaseFindings> findings_of_cases(const GenerateCommand& line, const Clock& clock, const RunContext& context,
                                            const std::vector<DryCase>& cases) {
  std::vector<CaseFindings> findings(cases.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < cases.size(); i = next++) findings[i] = findings_of_case(line, clock, context, cases[i]);
  };
  const std::size_t threads = std::min<std::size_t>(usable_core_count(), cases.size());
  {
    std::vector<std::jthread> others;
    for (std::size_t t = 1; t < threads; ++t) others.emplace_back(work);
    work();
  }  // the others join here
  return findings;
}

// The cases of every map, run together, and where each map's stand among them.
struct MapCases {
  const MapRecord* map;
  std::vector<DryPeriod> periods;
  std::size_t first = 0, count = 0;  // of the cases
};

std::vector<MapCases> cases_of_maps(const Settings& settings, const std::vector<const MapRecord*>& maps,
                                    unsigned seeds, std::vector<DryCase>& cases) {
  std::vector<MapCases> of_maps;
  for (const MapRecord* map : maps) {
    MapCases map_cases{map, periods_to_try(settings, *map), cases.size(), 0};
    for (const DryPeriod& period : map_cases.periods) {
      for (DryCase& dry_case : cases_of(settings, *map, period, seeds)) cases.push_back(std::move(dry_case));
    }
    map_cases.count = cases.size() - map_cases.first;
    of_maps.push_back(std::move(map_cases));
  }
  return of_maps;
}

}  // namespace

DryRunOutcome dry_run(const DryRunCommand& line, std::ostream& console) {
  RunContext context = context_for(line.runs);
  context.write_output = false;
  context.started_as_program = false;
  // Every case reads the same settings and templates: once. The cases run at once on
  // several threads, so the clock is read once here (the system's local time is not safe
  // to read from two threads).
  SharedInputs shared;
  context.shared = &shared;
  const FixedClock clock(system_clock().creation_time());
  const auto loaded =
      shared.settings(context.settings_file.empty() ? context.working_folder / "config.ini" : context.settings_file,
                      !context.settings_file.empty());
  const Settings& settings = loaded->settings;

  std::vector<const MapRecord*> maps;
  for (const MapRecord& map : known_maps()) {
    if (settings.has_section(map.name)) maps.push_back(&map);
  }
  if (maps.empty()) {
    console << "Dry run: the settings name no map section (Moscow, Stalingrad, Kuban, Rhineland, Arras, Prokhorovka)\n";
    return {.status = 1, .fault_count = 0, .maps = {}};
  }

  print_settings_warnings(settings_warnings(settings), console);
  DryRunOutcome outcome;
  std::set<std::string> listed_template_faults;
  // The generic template serves every map, renumbered differently on each: its dangling
  // references are said once, in its own numbers, in place of the missions' faults.
  const std::vector<DanglingReference> generic_references = generic_dangling_references(settings, context);
  const auto renumbered_generic_fault = [&](std::string_view fault) {
    constexpr std::string_view checked = "the check of the mission: ";
    if (!fault.starts_with(checked)) return false;
    fault.remove_prefix(checked.size());
    return std::any_of(generic_references.begin(), generic_references.end(),
                       [&](const DanglingReference& reference) { return is_renumbered(fault, reference); });
  };
  std::vector<DryCase> cases;
  const std::vector<MapCases> of_maps = cases_of_maps(settings, maps, line.seeds, cases);
  const auto case_findings = findings_of_cases(line.runs, clock, context, cases);
  for (const auto& [map, periods, first, runs] : of_maps) {
    // Distinct faults in the order met, each with the first case that showed it.
    std::set<std::string> seen;
    std::vector<std::pair<std::string, DryCase>> faults, warnings;
    for (std::size_t i = first; i < first + runs; ++i) {
      for (const std::string& fault : case_findings[i].faults) {
        if (renumbered_generic_fault(fault)) continue;
        if (seen.insert(fault).second) faults.emplace_back(fault, cases[i]);
      }
      for (const std::string& warning : case_findings[i].warnings) {
        if (seen.insert(warning).second) warnings.emplace_back(warning, cases[i]);
      }
    }
    // The generic template serves every map: its faults are listed under the first. A
    // fault the runs met already is counted once, with them.
    std::vector<std::string> conventions;
    for (const DanglingReference& reference : generic_references) {
      if (listed_template_faults.insert(reference.message).second) conventions.push_back(reference.message);
    }
    for (std::string& message : convention_faults(settings, context, *map)) {
      if (seen.contains(message)) continue;
      if (listed_template_faults.insert(message).second) conventions.push_back(std::move(message));
    }
    DryRunMap found{std::string(map->name), periods_text(periods), runs, {}, std::move(conventions), {}};
    for (const auto& [message, dry_case] : faults) found.faults.push_back({message, dry_case.describe()});
    for (const auto& [message, dry_case] : warnings) found.warnings.push_back({message, dry_case.describe()});
    print_dry_run_map(found, console);
    outcome.fault_count += found.faults.size() + found.template_faults.size();
    outcome.maps.push_back(std::move(found));
  }
  const std::size_t fault_count = outcome.fault_count;
  console << (fault_count == 0
                  ? "Dry run: no faults found\n"
                  : "Dry run: " + std::to_string(fault_count) + (fault_count == 1 ? " fault" : " faults") + " found\n");
  outcome.status = fault_count == 0 ? 0 : 1;
  return outcome;
}

void print_dry_run_map(const DryRunMap& map, std::ostream& console) {
  console << map.name << ": periods " << map.periods << "; " << map.runs << " runs, " << map.faults.size()
          << (map.faults.size() == 1 ? " fault" : " faults") << ", " << map.template_faults.size() << " template "
          << (map.template_faults.size() == 1 ? "fault" : "faults") << '\n';
  for (const DryRunFinding& fault : map.faults) {
    console << "  Fault: " << fault.message << "\n    with " << fault.shown_with << '\n';
  }
  for (const std::string& message : map.template_faults) console << "  Template: " << message << '\n';
  // Warnings, as after a generation, change nothing in the exit status.
  for (const DryRunFinding& warning : map.warnings) {
    console << "  Warning: " << warning.message << "\n    with " << warning.shown_with << '\n';
  }
}

int dry_run_command(const DryRunCommand& line, std::ostream& console) { return dry_run(line, console).status; }

}  // namespace missiongen
