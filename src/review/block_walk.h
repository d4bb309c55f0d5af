#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mission_model/mission_grammar.h"
#include "mission_model/mission_tree.h"
#include "review/mission_survey.h"
#include "review/text_lines.h"

namespace missiongen {

// A large block as the walk gathers its own lines.
struct LargeShell {
  const LargeBlock* large = nullptr;
  std::string type;
  std::size_t line = 0;
  std::size_t body_line = 0;
  std::string body;
};

// The second walk: the text line by line again, each block that is not large read into
// blocks on its own (with its nested blocks), and each large one as its own fields, every
// block handed to `visit` in text order, parents first. A block read on its own is read in
// place where it lies in one piece, and copied only where it spans pieces.
class BlockWalk {
 public:
  BlockWalk(const MissionSurvey& survey, std::string_view name, std::function<void(const MissionBlock&)> visit)
      : survey_(survey), name_(name), grammar_(name), visit_(std::move(visit)) {}

  void take(std::string_view piece);
  void finish();
  // A fault met though the first walk met none: the file changed between the walks.
  [[nodiscard]] const std::string& fault() const { return fault_; }

 private:
  [[nodiscard]] bool in_unit() const { return unit_depth_ > 0 || unit_pending_; }

  // Adds a line to the block being read whole: in place while its lines follow each other
  // in the piece, else copied.
  void add_to_unit(std::string_view raw, bool first);

  SkipLines take_line(std::string_view raw, std::size_t number);

  // A block that ends in the piece where it starts is read there at once, its lines
  // taken by the reader alone: most blocks of a mission held whole.
  SkipLines read_in_place(std::string_view raw, std::size_t number);

  void visit_shell();
  void read_unit();

  const MissionSurvey& survey_;
  std::string name_;
  MissionGrammar grammar_;
  std::function<void(const MissionBlock&)> visit_;
  LineSplitter lines_;
  std::string_view piece_;  // the piece being walked
  std::string fault_;

  // The block being read whole: from its type word in the piece (unit_start_ to
  // unit_end_), or copied into unit_.
  const char* unit_start_ = nullptr;
  const char* unit_end_ = nullptr;
  std::string unit_;
  std::size_t unit_line_ = 0;
  std::size_t unit_depth_ = 0;  // the depth inside it; 0 before its "{" and outside any
  bool unit_pending_ = false;   // its type word is read, its "{" not yet

  std::optional<LargeShell> shell_;  // the large block whose own lines are being gathered
  std::size_t shell_depth_ = 0;
};

}  // namespace missiongen
