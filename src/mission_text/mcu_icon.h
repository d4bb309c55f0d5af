#pragma once

#include <array>
#include <string>
#include <vector>

namespace missiongen {

// One map icon of a flight plan, written as a top-level "MCU_Icon" block. Built with
// designated initialisers; `targets` may be filled in later, once all icons of a route exist.
struct MCU_Icon {
  std::string index;                 // object number
  std::vector<std::string> targets;  // object numbers pointed at; only the first is written
  int icon_id = 0;                   // kind of icon in the simulator's icon set
  std::string coalitions;            // Coalitions value, written verbatim (brackets included)
  double x = 0;
  double z = 0;
  std::string lcname;                      // label number of the caption
  std::string lcdesc;                      // label number of the description
  int ltype = 14;                          // line type
  std::array<int, 3> color = {100, 0, 0};  // red, green, blue

  // The block text: 21 lines, each ending in a line end, then one empty line. x and z
  // carry three decimals, the fixed height and angles "0.00". Stops the run when
  // `targets` is empty.
  [[nodiscard]] std::string text_form() const;
};

}  // namespace missiongen
