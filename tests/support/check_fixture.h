#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace missiongen::testing {

// A small sound mission as held in memory (LF line ends): Options, a plane with its
// entity, a timer aimed at the entity and at a map icon of the allied side, started by the
// mission begin, and an axis icon 1.5 km north and 1.5 km east of it.
inline const std::string sound_mission =
    "# Mission File Version = 1.0;\n"
    "\n"
    "Options\n"
    "{\n"
    "  LCName = 0;\n"
    "  LCDesc = 1;\n"
    "  LCAuthor = 2;\n"
    "  Time = 12:30:0;\n"
    "  Date = 15.9.1942;\n"
    "  CloudLevel = 1200;\n"
    "  CloudConfig = \"summer\\02_Medium_00\\sky.ini\";\n"
    "  Temperature = 7;\n"
    "  WindLayers\n"
    "  {\n"
    "    0 :     164 :     7;\n"
    "  }\n"
    "  Countries\n"
    "  {\n"
    "    101 : 1;\n"
    "    201 : 2;\n"
    "  }\n"
    "}\n"
    "\n"
    "Plane\n"
    "{\n"
    "  Name = \"Blue 1\";\n"
    "  Index = 10;\n"
    "  LinkTrId = 11;\n"
    "  XPos = 10000.000;\n"
    "  YPos = 0.000;\n"
    "  ZPos = 20000.000;\n"
    "  Country = 101;\n"
    "}\n"
    "\n"
    "MCU_TR_Entity\n"
    "{\n"
    "  Index = 11;\n"
    "  Name = \"Plane entity\";\n"
    "  Targets = [];\n"
    "  Objects = [];\n"
    "  Enabled = 1;\n"
    "  MisObjID = 10;\n"
    "}\n"
    "\n"
    "MCU_Timer\n"
    "{\n"
    "  Index = 12;\n"
    "  Name = \"timer\";\n"
    "  Targets = [13];\n"
    "  Objects = [11];\n"
    "}\n"
    "\n"
    "MCU_TR_MissionBegin\n"
    "{\n"
    "  Index = 15;\n"
    "  Name = \"begin\";\n"
    "  Targets = [12];\n"
    "  Objects = [];\n"
    "  Enabled = 1;\n"
    "}\n"
    "\n"
    "MCU_Icon\n"
    "{\n"
    "  Index = 13;\n"
    "  Targets = [0];\n"
    "  Objects = [];\n"
    "  XPos = 10000.000;\n"
    "  YPos = 0.00;\n"
    "  ZPos = 20000.000;\n"
    "  Enabled = 1;\n"
    "  LCName = 3;\n"
    "  LCDesc = 4;\n"
    "  IconId = 904;\n"
    "  RColor = 200;\n"
    "  GColor = 30;\n"
    "  BColor = 160;\n"
    "  LineType = 14;\n"
    "  Coalitions = [1];\n"
    "}\n"
    "\n"
    "MCU_Icon\n"
    "{\n"
    "  Index = 14;\n"
    "  Targets = [];\n"
    "  Objects = [];\n"
    "  XPos = 11500.000;\n"
    "  YPos = 0.00;\n"
    "  ZPos = 21500.000;\n"
    "  Enabled = 1;\n"
    "  LCName = 5;\n"
    "  LCDesc = 4;\n"
    "  IconId = 901;\n"
    "  RColor = 20;\n"
    "  GColor = 180;\n"
    "  BColor = 40;\n"
    "  LineType = 0;\n"
    "  Coalitions = [2];\n"
    "}\n"
    "\n"
    "# end of file";

inline const std::string sound_labels =
    "0:Test mission\n1:<b>Situation:</b> calm<br>Take off & look around.\n2:Tester\n3:Home field\n4:\n5:Axis point\n";

// The line on which `marker` first stands in `text`, counted from 1.
inline std::size_t line_of(std::string_view text, std::string_view marker) {
  const auto at = text.find(marker);
  std::size_t line = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// "m.mission:<line>: ", the start of a problem the check reports on the line of `marker`.
inline std::string at_line(std::string_view text, std::string_view marker) {
  return "m.mission:" + std::to_string(line_of(text, marker)) + ": ";
}

// `text` with the first `from` made `to`; a fixture that lacks `from` stops the test.
inline std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string_view::npos) throw std::runtime_error("fixture lacks " + std::string(from));
  return std::string(text.substr(0, at)) + std::string(to) + std::string(text.substr(at + from.size()));
}

}  // namespace missiongen::testing
