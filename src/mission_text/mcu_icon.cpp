/*
 * Writes a map icon as mission text, appending its fields in a fixed order to one string.
 */
#include "mission_text/mcu_icon.h"

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

std::string MCU_Icon::text_form() const {
  // Must come before front() below, which is undefined on an empty vector.
  if (targets.empty()) throw GenerationError("map icon of Index " + index + " has no target");
  std::string text;
  // The fixed text takes about 265 characters, leaving some 135 for the values; longer values only
  // cost a reallocation.
  text.reserve(400);
  text += "MCU_Icon\n{\n";
  text += "  Index = " + index + ";\n";
  // Targets "7" and "9" give "[7]".
  text += "  Targets = [" + targets.front() + "];\n";
  text += "  Objects = [];\n";
  text += "  XPos = " + format_fixed3(x) + ";\n";
  text += "  YPos = 0.00;\n";
  text += "  ZPos = " + format_fixed3(z) + ";\n";
  text += "  XOri = 0.00;\n";
  text += "  YOri = 0.00;\n";
  text += "  ZOri = 0.00;\n";
  text += "  Enabled = 1;\n";
  text += "  LCName = " + lcname + ";\n";
  text += "  LCDesc = " + lcdesc + ";\n";
  text += "  IconId = " + std::to_string(icon_id) + ";\n";
  text += "  RColor = " + std::to_string(color[0]) + ";\n";
  text += "  GColor = " + std::to_string(color[1]) + ";\n";
  text += "  BColor = " + std::to_string(color[2]) + ";\n";
  text += "  LineType = " + std::to_string(ltype) + ";\n";
  // No brackets are added here, unlike for Targets, so the value must bring its own.
  text += "  Coalitions = " + coalitions + ";\n";
  text += "}\n\n";
  return text;
}

}  // namespace missiongen
