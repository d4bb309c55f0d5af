#pragma once

#include <optional>
#include <string_view>

#include "base/numbers.h"
#include "mission_model/mission_tree.h"

namespace missiongen {

// The first field of each key the check's rules look up in a block, gathered on the one
// walk over its fields: looked up one by one, each key was searched through the block's
// text again, and a key the block lacks through all of it.
struct FirstFields {
  std::optional<MissionField> index, object, x, y, z, heading, model, script, start_in_air;
  // The values of x, y and z read as numbers (read_double), read once for all the rules.
  std::optional<double> x_number, y_number, z_number;

  // Keeps `field` when it is the first of its key.
  void take(const MissionField& field) {
    std::optional<MissionField>* slot = nullptr;
    const std::string_view key = field.key;
    switch (key.size()) {
      case 4:
        if (key == "XPos") slot = &x;
        else if (key == "YPos") slot = &y;
        else if (key == "ZPos") slot = &z;
        else if (key == "YOri") slot = &heading;
        break;
      case 5:
        if (key == "Index") slot = &index;
        else if (key == "Model") slot = &model;
        break;
      case 6:
        if (key == "Script") slot = &script;
        break;
      case 8:
        if (key == "MisObjID") slot = &object;
        break;
      case 10:
        if (key == "StartInAir") slot = &start_in_air;
        break;
      default:
        break;
    }
    if (!slot || *slot) return;
    *slot = field;
    if (slot == &x) x_number = read_double(field.value);
    else if (slot == &y) y_number = read_double(field.value);
    else if (slot == &z) z_number = read_double(field.value);
  }

  // Those of a block read on its own, in one walk over its fields.
  [[nodiscard]] static FirstFields of(const MissionBlock& block) {
    FirstFields first;
    for (const MissionField& field : block.fields()) first.take(field);
    return first;
  }
};

}  // namespace missiongen
