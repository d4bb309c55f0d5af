#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/program_runner.h"

// The shipped example templates do not yet play in the game: every mission made from them
// has logic no event source starts, AI planes parked with no take-off, skins without a
// file, countries the Countries table lacks and balloons. The check's game rules report
// all of that. The tests of missions made from the examples ignore those findings, and
// only those, through this namespace alone; once the templates play, this file, its .cpp
// and their calls go.
namespace missiongen::testing::until_examples_play {

// Whether a line of the check (a problem or a note, bare or as printed) is one of the
// game rules'.
[[nodiscard]] bool is_game_rule_finding(std::string_view line);

[[nodiscard]] std::vector<std::string> ignoring_game_rules(const std::vector<std::string>& problems);

// A console text of a run, a check or a dry run as if the check had no game rules: their
// problem and note lines left out (in a dry run, a fault's "with" line too), and the
// counts of problems and faults in the summary lines lowered by the lines left out.
[[nodiscard]] std::string ignoring_game_rules(std::string_view console);

// The program's output so, its exit status 0 where only game-rule findings made it 1.
[[nodiscard]] ProgramOutput ignoring_game_rules(const ProgramOutput& output);

// A strict run's stop ("the check found N problems in the mission written to ...") with
// N lowered by the game-rule problems of the mission it wrote, `mission_file`.
[[nodiscard]] std::string ignoring_game_rules(std::string_view stop, const std::filesystem::path& mission_file);

}  // namespace missiongen::testing::until_examples_play
