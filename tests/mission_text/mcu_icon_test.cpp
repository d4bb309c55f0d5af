/*
 * Pins the text that text_form() writes for an icon in a mission. One case compares a whole block
 * whose colour and line type are left to their defaults; the other fills in the targets after
 * construction and looks at the lines whose values were given.
 */
#include "mission_text/mcu_icon.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(MCUIcon, TextFormWithDefaultsWritesTheFirstTargetOnly) {
  // The numbers show the rounding: 1234.5678 becomes 1234.568, and -0.0001 becomes -0.000 with its
  // sign kept. The second target, 33, must not appear in the text.
  const MCU_Icon icon{.index = "31",
                      .targets = {"32", "33"},
                      .icon_id = 901,
                      .coalitions = "[1]",
                      .x = 1234.5678,
                      .z = -0.0001,
                      .lcname = "55",
                      .lcdesc = "56"};
  EXPECT_EQ(icon.text_form(),
            "MCU_Icon\n"
            "{\n"
            "  Index = 31;\n"
            "  Targets = [32];\n"
            "  Objects = [];\n"
            "  XPos = 1234.568;\n"
            "  YPos = 0.00;\n"
            "  ZPos = -0.000;\n"
            "  XOri = 0.00;\n"
            "  YOri = 0.00;\n"
            "  ZOri = 0.00;\n"
            "  Enabled = 1;\n"
            "  LCName = 55;\n"
            "  LCDesc = 56;\n"
            "  IconId = 901;\n"
            "  RColor = 100;\n"
            "  GColor = 0;\n"
            "  BColor = 0;\n"
            "  LineType = 14;\n"
            "  Coalitions = [1];\n"
            "}\n"
            "\n");
}

TEST(MCUIcon, TargetsAreSetAfterConstructionAndNeededForTheText) {
  MCU_Icon icon{.index = "40",
                .targets = {},
                .icon_id = 903,
                .coalitions = "[2]",
                .x = 0,
                .z = 0,
                .lcname = "1",
                .lcdesc = "2",
                .ltype = 0,
                .color = {0, 0, 100}};
  // With an empty target list there is no first target to write, so the call throws instead of
  // writing an empty list.
  EXPECT_THROW((void)icon.text_form(), GenerationError);
  icon.targets = {"41"};
  const auto text = icon.text_form();
  EXPECT_NE(text.find("  Targets = [41];\n"), std::string::npos);
  // One search string over four lines pins their order as well as their values.
  EXPECT_NE(text.find("  RColor = 0;\n  GColor = 0;\n  BColor = 100;\n  LineType = 0;\n"), std::string::npos);
}

}  // namespace
}  // namespace missiongen
