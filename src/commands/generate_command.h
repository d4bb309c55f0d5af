#pragma once

#include <optional>
#include <ostream>

#include "commands/command_line.h"
#include "commands/made_missions.h"
#include "commands/mission_code.h"
#include "files/written_files.h"
#include "pipeline/input_digests.h"

namespace missiongen {

// The exit status of a run whose mission pair was written while a picture, page or report
// asked for beside it could not be.
inline constexpr int unwritten_status = 3;

// What a generation has to say when it stops, kept as it goes: the files it wrote (a
// batch's earlier missions, a mission the check rejected: they stay) and, for a replay,
// the inputs read so far, since a changed one may be why the replay fails. Whoever
// catches the stop prints it before the stop's message.
struct GenerationTrail {
  WrittenFiles written;
  std::optional<MissionCode> replayed;
  InputDigests inputs;  // those of the one mission; a batch's are its missions' own
};

// Says which inputs differ from the replayed code's, then where the files are.
void print_stopped_generation(const GenerationTrail& trail, std::ostream& console);

// One mission, or a batch with --count, as the command line asks; every mission's console
// lines end with "Mission code: <code>", and the command's with the full path of every
// file it wrote. Warnings and notes go to `warnings` (the console when null). Returns what
// it made, with the exit status; throws GenerationError for a stopping fault, leaving in
// `trail` what to say of it.
[[nodiscard]] GenerationOutcome generate_missions(const GenerateCommand& line, std::ostream& console,
                                                  std::ostream* warnings, GenerationTrail& trail);

}  // namespace missiongen
