#include "compose/briefing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace missiongen {
namespace {

// The worked example: Stalingrad, 15.09.1942 at 14:05, 12 degrees, scattered clouds at
// 1234 m in summer, wind 5 m/s drawn from 120.
RunState stalingrad() {
  RunState state;
  state.settings.mission_map = "Stalingrad";
  state.date = "15.09.1942";
  state.time_new = "14:05";
  state.temp = 12;
  state.cloud_type = 2;
  state.cloud_desc = "Scattered";
  state.cloud_level = 1234;
  state.season = "summer";
  state.wind_speed = 5;
  state.wind_dir = 120;
  SideState& allied = state.allied();
  allied.mission_objective_desc = "Soviet bombers strike the bridge.";
  allied.plane_name_blue = "Pe-2 Series 35";
  allied.plane_name_red = "Yak-1 Series 69";
  allied.fighter_count = 4;
  allied.plane_start = "on the runway";
  SideState& axis = state.axis();
  axis.mission_objective_desc = "Patrol over the front.";
  axis.plane_name_blue = "Bf 109 F-4";
  axis.plane_name_red = "Bf 109 G-2";
  axis.fighter_count = 0;
  axis.plane_start = "in the air";
  return state;
}

const std::string STALINGRAD_HEAD =
    "<b>Location: </b>Stalingrad area<br><br><b>Date: </b>15.09.1942<br><b>Time: </b>14:05<br><br>"
    "<b>Weather: </b>12 \xC2\xB0"
    "C, Clouds: Scattered at 1234 m. <br>Wind strength is 5 m/s from 300 degrees<br>";

const std::string AXIS_SECTION =
    "<br><b><u>Axis</u></b><br>Patrol over the front.<br><b>Your mission: </b><ul><li>Blue Flight, flying the "
    "Bf 109 F-4, is in the lead.</li></ul><br>WARNING: You will start in the air!<br>";

const std::string ALLIED_SECTION =
    "<br><b><u>Allies</u></b><br>Soviet bombers strike the bridge.<br><b>Your mission: </b><ul><li>Blue Flight, "
    "flying the Pe-2 Series 35, is in the lead.</li><li>Red Flight, flying the Yak-1 Series 69, will take off first "
    "and then escort Blue Flight on it's sortie.</li></ul>";

TEST(BriefingText, SectionsOfThePlayedSidesAxisFirst) {
  struct Case {
    int side_c;
    std::string sections;
  };
  for (const Case& c : {Case{0, AXIS_SECTION + ALLIED_SECTION}, Case{1, ALLIED_SECTION}, Case{2, AXIS_SECTION}}) {
    RunState state = stalingrad();
    state.settings.side_c = c.side_c;
    EXPECT_EQ(briefing_text(state, "2024-05-01 10:20"),
              STALINGRAD_HEAD + c.sections + "<br>Mission created: 2024-05-01 10:20")
        << "side " << c.side_c;
  }
}

TEST(BriefingText, ClearWinterSky) {
  RunState state = stalingrad();
  state.settings.mission_map = "Moscow";
  state.cloud_type = 0;
  state.cloud_desc = "Clear";
  state.season = "winter";
  state.temp = -15;
  state.wind_dir = 179;
  const std::string text = briefing_text(state, "");
  EXPECT_TRUE(text.starts_with("<b>Location: </b>Moscow area<br>")) << text;
  EXPECT_NE(text.find("<b>Weather: </b>-15 \xC2\xB0" "C, Clouds: Clear. Snow has fallen.<br>Wind strength is 5 m/s "
                      "from 359 degrees<br>"),
            std::string::npos)
      << text;
}

// Whether `text` is "YYYY-MM-DD HH:MM" with a month, day, hour and minute in range.
bool is_creation_time(const std::string& text) {
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return false;
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int month = number(5, 2), day = number(8, 2), hour = number(11, 2), minute = number(14, 2);
  return number(0, 4) >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59;
}

TEST(LocalCreationTime, FourDigitYearAndTwentyFourHourClock) {
  EXPECT_TRUE(is_creation_time(local_creation_time())) << local_creation_time();
  for (const char* wrong : {"2026-13-01 10:00", "2026-12-01 24:00", "2026-12-01 10:60", "26-12-01 10:00"}) {
    EXPECT_FALSE(is_creation_time(wrong)) << wrong;
  }
}

TEST(FillLabels, NameBriefingAndAuthor) {
  RunState state = stalingrad();
  state.settings.mission_name = "Evening raid";
  state.labels = "0:<name>\n1:<description>\n2:<author>\n3:<name> by <author>\n";
  Settings settings = Settings::parse("");
  RandomSource random(1);
  std::ostringstream console;
  PlaneIndex plane_index;
  Stage stage{state, settings, random, console, plane_index};
  fill_labels(stage);
  const std::string created_prefix = STALINGRAD_HEAD + AXIS_SECTION + ALLIED_SECTION + "<br>Mission created: ";
  const std::string head = "0:Evening raid\n1:" + created_prefix;
  ASSERT_TRUE(state.labels.starts_with(head)) << state.labels;
  // "YYYY-MM-DD HH:MM"
  const auto created_end = state.labels.find('\n', head.size());
  EXPECT_EQ(created_end - head.size(), 16U);
  EXPECT_EQ(state.labels.substr(created_end), "\n2:Quenrith\n3:Evening raid by Quenrith\n");
  EXPECT_TRUE(console.str().empty());
}

}  // namespace
}  // namespace missiongen
