#pragma once

#include <array>
#include <string>
#include <vector>

namespace missiongen {

// One map icon of a flight plan, written as a top-level "MCU_Icon" block.
struct MCU_Icon {
  std::string index;                 // object number
  std::vector<std::string> targets;  // object numbers pointed at; only the first is written
  int icon_id;                       // kind of icon in the simulator's icon set
  std::string coalitions;                 // Coalitions value, written verbatim (brackets included)
  double x;
  double z;
  std::string lcname;        // label number of the caption
  std::string lcdesc;        // label number of the description
  int ltype;                 // line type
  std::array<int, 3> color;  // red, green, blue

  // `targets` may be filled in later, once all icons of a route exist.
  MCU_Icon(std::string index, std::vector<std::string> targets, int icon_id, std::string coalitions, double x, double z,
           std::string lcname, std::string lcdesc, int ltype = 14, std::array<int, 3> color = {100, 0, 0});

  // The block text: 21 lines, each ending in a line end, then one empty line. x and z
  // carry three decimals, the fixed height and angles "0.00". Stops the run when
  // `targets` is empty.
  [[nodiscard]] std::string text_form() const;
};

}  // namespace missiongen
