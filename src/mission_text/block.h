#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/position.h"

namespace missiongen {

// The pose of the object named `name`: the first plain occurrence of `name` in the text,
// then for each of XPos, YPos, ZPos, XOri, YOri, ZOri the first such field after it.
// An absent name, an absent field or a value that is not a number stops the run; the
// message names the point and, when given, `where` it was looked for.
[[nodiscard]] Position get_coords(std::string_view text, std::string_view name, std::string_view where = {});
// The same pose when the first occurrence of `name` is known to start at `at` (not_found:
// the name is absent).
[[nodiscard]] Position get_coords_at(std::string_view text, std::size_t at, std::string_view name,
                                     std::string_view where = {});

// The text with the first XPos, YPos, ZPos, XOri, YOri, ZOri after the first plain
// occurrence of `name` set to the pose, each with three decimals (angles as held, not
// reduced). An absent name leaves the text unchanged; an absent field is left out.
[[nodiscard]] std::string set_coords(std::string_view text, const Position& pose, std::string_view name);

// The group with each object's entity (the block whose Index is the object's LinkTrId and
// whose MisObjID names the object) standing where the object stands: the entity's XPos,
// YPos and ZPos set to the object's, its orientation kept. Objects without an entity in
// the group, or with a position that does not read, are left as they are.
[[nodiscard]] std::string entities_on_their_objects(std::string_view group);

// One child block of a group: its text and the pose read from it. The pose is moved and
// turned with the inherited operations; the text catches up when text_form() is taken.
class Block : public Position {
 public:
  // Reads the first XPos, YPos, ZPos, XOri, YOri, ZOri of the text. A missing key or a
  // value that is not a number stops the run, naming the key and the block's Name.
  explicit Block(std::string block_text);

  // The block text as last stored.
  [[nodiscard]] const std::string& text() const { return text_; }

  // Rewrites all six pose values (changed or not) with three decimals, stores the result
  // as the block text and returns it.
  const std::string& text_form();
  // What text_form() would store, appended to `out` and not stored: a group rebuilt from
  // its blocks takes them straight into its own text.
  void append_text_form(std::string& out) const;

  // "Block located at: (x, y, z)", each cut towards zero; for diagnostics only.
  [[nodiscard]] std::string diagnostic() const;

  // Where each pose key first stands in the text (npos when it does not) and where its
  // value ends (its ";", or npos), in the order XPos, YPos, ZPos, XOri, YOri, ZOri: found
  // once when the text is read, so that rewriting the pose does not search for them again.
  struct PoseSpans {
    std::array<std::size_t, 6> key{};
    std::array<std::size_t, 6> value_end{};
  };

 private:
  std::string text_;
  PoseSpans spans_;
};

// The texts of the group's children in order, each from its keyword line (indentation
// included) through its closing brace, its line end and one more line end. The number
// of children taken is the number of " Index = " after the group's own; a group whose
// only "{" is its own has none. A child whose braces never close stops the run.
[[nodiscard]] std::vector<std::string> group_blocks(std::string_view group);

// The centre of the children's bounding box (min + (max - min) / 2 per axis), angles 0.
// A group without children stops the run.
[[nodiscard]] Position get_group_coords(std::string_view group);
// The same centre, or nothing for a group without children.
[[nodiscard]] std::optional<Position> group_centre(std::string_view group);

// The group rebuilt with its bounding-box centre on `target` and turned about that
// centre by target.ry; every child heading gains target.ry, reduced. A group without
// children stops the run.
[[nodiscard]] std::string position_group(std::string_view group, const Position& target);

// The group rebuilt with every child shifted by `shift` (x, y, z only) and then, when
// `pivot` is not the all-zero pose, turned about it by pivot.ry.
[[nodiscard]] std::string move_group(std::string_view group, const Position& shift,
                                     const Position& pivot = Position());

}  // namespace missiongen
