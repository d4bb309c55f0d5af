/*
 * Takes the findings of certain game rules out of check results, so that tests can judge what is
 * left. A finding is recognised by a phrase in its text. The overloads drop such findings from a
 * problem list, a console output or a program's result, or lower the count in a stop message, and
 * console text goes through filter in one pass over its lines.
 */
#include "support/until_examples_play.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "review/mission_check.h"
#include "support/run_fixture.h"

namespace missiongen::testing::until_examples_play {
namespace {

// A phrase of each game-rule problem and note.
constexpr std::string_view game_rule_phrases[] = {
    "which the game's editor does not write",
    "is not in the Countries table of Options",
    "(coalition 0) in the Countries table of Options",
    "(the editor writes \"\" or \"",
    "the logic never starts: ",
    "that no event source reaches through Targets can never fire",
    "and no take-off command (MCU_CMD_TakeOff)",
    "the mission is a single-player one (MissionType 0), but",
    "is not the Script of the player's plane",
    "left over, which nothing starts",
    " from its object (the first: ",
    " from their objects (the first: ",
    "is none of single (0), cooperative (1) and dogfight (2)",
    "note: PlayerConfig is empty",
};

bool is_note(std::string_view line) { return line.find("note: ") != std::string_view::npos; }

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string counted(long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

struct Filtered {
  std::string text;
  std::size_t dropped = 0;    // problems and faults left out
  std::size_t remaining = 0;  // problems and faults the summaries still count
};

Filtered filter(std::string_view console) {
  static const std::regex check_summary(R"(^(.*); (no problems|1 problem|(\d+) problems)$)");
  static const std::regex map_summary(R"(^(.*; \d+ runs, )(\d+) faults?(, (\d+) template faults?)$)");
  static const std::regex dry_run_end(R"(^Dry run: (no faults|(\d+) faults?) found$)");
  std::vector<std::string> kept;
  std::size_t map_line = 0;
  bool in_map = false;
  // A check summary follows its findings, so since_summary starts again after each one. A map's
  // summary comes before its faults, so its line is kept as it is and corrected by close_map when
  // the next map or the end is reached: with 5 faults stated and 2 dropped, it then says 3.
  std::size_t since_summary = 0, map_dropped = 0;
  Filtered result;
  const auto close_map = [&] {
    if (!in_map) return;
    std::smatch match;
    if (std::regex_match(kept[map_line], match, map_summary)) {
      const long faults = std::stol(match[2]) - static_cast<long>(map_dropped);
      // The match points into the very string being replaced; the new text is complete before the
      // assignment.
      kept[map_line] = match[1].str() + counted(faults, "fault", "faults") + match[3].str();
    }
    in_map = false;
  };
  const std::vector<std::string> lines = lines_of(console);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::smatch match;
    if (is_game_rule_finding(line)) {
      // Notes are dropped without being counted, so they lower no summary.
      if (!is_note(line)) {
        ++since_summary;
        ++map_dropped;
        ++result.dropped;
      }
      // The "with" line belongs to the fault just dropped and would otherwise stand under an
      // unrelated line.
      if (line.starts_with("  Fault: ") && i + 1 < lines.size() && lines[i + 1].starts_with("    with ")) ++i;
      continue;
    }
    if (std::regex_match(line, match, map_summary)) {
      close_map();
      in_map = true;
      // An index and not a reference, since kept grows and may move its strings.
      map_line = kept.size();
      map_dropped = 0;
      kept.push_back(line);
      continue;
    }
    if (std::regex_match(line, match, dry_run_end)) {
      close_map();
      // The closing line covers all maps, so it is lowered by everything dropped so far, not by
      // the last map's share.
      const long faults = match[2].matched ? std::stol(match[2]) - static_cast<long>(result.dropped) : 0;
      result.remaining += static_cast<std::size_t>(std::max(faults, 0L));
      kept.push_back(faults == 0 ? "Dry run: no faults found" : "Dry run: " + counted(faults, "fault", "faults") + " found");
      continue;
    }
    if (std::regex_match(line, match, check_summary)) {
      const long problems = match[3].matched ? std::stol(match[3]) - static_cast<long>(since_summary) : 0;
      since_summary = 0;
      result.remaining += static_cast<std::size_t>(std::max(problems, 0L));
      kept.push_back(match[1].str() + "; " + (problems == 0 ? "no problems" : counted(problems, "problem", "problems")));
      continue;
    }
    kept.push_back(line);
  }
  close_map();
  for (const std::string& line : kept) result.text += line + "\n";
  // Splitting into lines loses whether the last one ended in a newline; this restores the input's
  // form.
  if (!console.ends_with('\n') && !result.text.empty()) result.text.pop_back();
  return result;
}

}  // namespace

// The phrases are matched anywhere in the line, so names and numbers around them do not matter.
bool is_game_rule_finding(std::string_view line) {
  return std::ranges::any_of(game_rule_phrases,
                             [&](std::string_view phrase) { return line.find(phrase) != std::string_view::npos; });
}

std::vector<std::string> ignoring_game_rules(const std::vector<std::string>& problems) {
  std::vector<std::string> others;
  for (const std::string& problem : problems) {
    if (!is_game_rule_finding(problem)) others.push_back(problem);
  }
  return others;
}

std::string ignoring_game_rules(std::string_view console) { return filter(console).text; }

ProgramOutput ignoring_game_rules(const ProgramOutput& output) {
  const Filtered filtered = filter(output.out);
  ProgramOutput result = output;
  result.out = filtered.text;
  // Only status 1 is turned into success, and only when something was dropped and the summaries
  // count nothing more. Any other status stays, as does a 1 with no dropped finding.
  if (output.status == 1 && filtered.dropped > 0 && filtered.remaining == 0) result.status = 0;
  return result;
}

// The stop message gives only a number, so the mission file is checked again to learn how many of
// its problems are game-rule ones. With "found 5 problems" and 3 of them such, the result says "2
// problems". Text that does not match the pattern as a whole comes back unchanged, and the file is
// then not read.
std::string ignoring_game_rules(std::string_view stop, const std::filesystem::path& mission_file) {
  static const std::regex found(R"(^(.*the check found )(\d+) problems?( in the mission written to .*)$)");
  const std::string text(stop);
  std::smatch match;
  if (!std::regex_match(text, match, found)) return text;
  const std::string bytes = read_file(mission_file);
  const CheckReport report = check_mission(bytes, "mission", std::nullopt, "labels");
  const long game = static_cast<long>(report.problems.size() - ignoring_game_rules(report.problems).size());
  const long problems = std::stol(match[2]) - game;
  return match[1].str() + counted(problems, "problem", "problems") + match[3].str();
}

}  // namespace missiongen::testing::until_examples_play
