#pragma once

#include <ostream>

namespace missiongen {

// How much of a run the console shows: only the summary the command prints after it, the
// progress lines of every step, or those and the files the run reads.
enum class Verbosity { quiet, normal, verbose };

// A stream that takes every line and shows none, one per thread: a quiet run writes its
// progress there.
[[nodiscard]] std::ostream& discarding_stream();

// Where a step's lines go: its progress, and its warnings and notes (the error output of
// the program, the same console elsewhere).
struct RunStreams {
  std::ostream& progress;
  std::ostream& warnings;
};

}  // namespace missiongen
