#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/position.h"

namespace missiongen::testing {

// One block of template text, written as the mission editor writes it: the keyword and its
// braces, the fields two spaces deeper, a logic block ("MCU_...") with its Index before
// its Name and any other object with its Name first, the links before the pose, and an
// empty line after the closing brace. Fields left empty are not written; the pose is,
// unless `at` is none.
struct Block {
  std::string keyword{};
  std::string name{};
  std::optional<int> index{};
  std::optional<int> link{};                // "LinkTrId" of a plane or a vehicle
  std::string targets{}, objects{};         // the lists of a logic block, such as "[]"
  std::optional<Position> at = Position();  // the six pose fields, with three decimals
  std::vector<std::string> fields{};        // further fields, "Key = value", in their order
  std::string inner{};                      // blocks and fields after those, one level deeper
};

[[nodiscard]] std::string block(const Block& block);

// A group holding `children` (written at the outer level, indented one level here).
[[nodiscard]] std::string group(std::string_view name, std::string_view children, int index = 1);

// Every line of `text` moved `levels` levels (two spaces each) deeper; empty lines stay empty.
[[nodiscard]] std::string indented(std::string_view text, int levels = 1);

// Writes blocks and groups with fresh indices, counting up from `first_index`; a block that
// names its own Index keeps it.
class TemplateWriter {
 public:
  explicit TemplateWriter(int first_index = 1) : next_(first_index) {}

  [[nodiscard]] std::string block(Block block);
  // A waypoint: an "MCU_Waypoint" with its pose and fields.
  [[nodiscard]] std::string point(std::string name, const Position& at = {}, std::vector<std::string> fields = {});
  [[nodiscard]] std::string group(std::string_view name, std::string_view children);

  // The Index this writer handed out last.
  [[nodiscard]] int last_index() const { return next_ - 1; }

 private:
  int next_;
};

}  // namespace missiongen::testing
