/*
 * Writes what the console shows of a run. print_mission_end prints the closing lines and, in quiet
 * mode, puts the lines of mission_summary_lines before them. Those are built from the choices the
 * run left: one headline, then one line from side_line for each side.
 */
#include "commands/mission_summary.h"

#include <cstdio>

#include "base/text.h"
#include "data/countries.h"
#include "data/scenarios.h"
#include "files/written_files.h"

namespace missiongen {
namespace {

// Falls back to the country's code text when COUNTRIES has no row for it.
std::string country_name(Country country) {
  for (const CountryRow& row : COUNTRIES) {
    if (row.country == country) return std::string(row.country_name);
  }
  return code_text(country);
}

std::string side_line(const RunChoices& choices, const SidePlan& plan) {
  const Scenario scenario = plan.settings.scenario();
  std::string line = name_of(plan.settings.side());
  // Relies on the side's name starting with a lower-case letter, which this shifts to its capital.
  line[0] = static_cast<char>(line[0] - 'a' + 'A');
  line += ": " + country_name(plan.country) + ", " +
          std::string(scenario_name(std::to_string(scenario_number(scenario))));
  // A patrol names no objective; another scenario names the first of its types, if it has one.
  if (scenario != Scenario::patrol && !plan.objectives.types.empty()) line += " of " + plan.objectives.types.front().name();
  // The AI bomber takes the place of the lead and escort aircraft only in a dogfight; in other
  // cases the pair is named.
  if (choices.frame.dogfight() && plan.aircraft.ai_bomber) {
    line += ", AI bomber " + std::string(plan.aircraft.ai_bomber->name());
  } else {
    line += ", " + std::string(plan.aircraft.lead.name()) + " with " + std::string(plan.aircraft.escort.name());
  }
  if (!is_played(plan.settings.side(), choices.played)) line += " (flown by no one)";
  return line;
}

// The briefing's cloud word as a phrase: "Few" is "few clouds", "Clear" a "clear sky".
std::string sky_text(std::string_view cloud_desc) {
  // Lower case first, so the two special words match however cloud_desc is capitalised.
  std::string word = ascii_lowered(cloud_desc);
  if (word == "clear") return "clear sky";
  if (word == "overcast") return word;
  return word + " clouds";
}

}  // namespace

std::vector<std::string> mission_summary_lines(const RunResult& result) {
  const RunChoices& choices = result.choices;
  const RunSettings& settings = choices.frame.settings;
  std::vector<std::string> lines{settings.mission_name + ": " + settings.mission_map + ", period " +
                                 choices.frame.period + ", " + std::string(name_of(settings.game_type)) + ", " +
                                 choices.frame.date.text + " " + choices.options.time_of_day + ", " +
                                 sky_text(choices.options.cloud_desc)};
  for (const SidePlan& plan : choices.sides) lines.push_back("  " + side_line(choices, plan));
  return lines;
}

void print_mission_end(const CodedRun& run, Verbosity verbosity, std::ostream& console) {
  if (verbosity == Verbosity::quiet) {
    for (const std::string& line : mission_summary_lines(run.result)) console << line << '\n';
  }
  for (const std::filesystem::path& file : run.removed) {
    console << "Removed " << full_path_text(file) << ", left by an earlier mission of this name\n";
  }
  if (verbosity == Verbosity::verbose) {
    char seconds[32];
    // Three decimals, so 1.5 is printed as 1.500.
    std::snprintf(seconds, sizeof seconds, "%.3f", run.seconds);
    console << "Seed: " << run.code.seed << ", made in " << seconds << " s\n";
  }
  console << "Mission code: " << run.code_text << '\n';
}

}  // namespace missiongen
