/*
 * Checks the wording of the mission briefing and how it is put into the label text. stalingrad()
 * builds one fixed set of inputs, and the expected result is pieced together from a head and one
 * section per side, so the first test compares whole strings; a change of wording, spacing or tag
 * in the briefing must be repeated in those constants. The winter test alters a few options and
 * checks only the passages they affect. The last test hands a finished briefing to fill_labels.
 */
#include "compose/briefing.h"

#include <gtest/gtest.h>

#include <string>


namespace missiongen {
namespace {

// The worked example: Stalingrad, 15.09.1942 at 14:05, 12 degrees, scattered clouds at
// 1234 m in summer, wind 5 m/s drawn from 120.
struct Briefing {
  MissionFrame frame;
  OptionsResult options{};
  // Index 0 holds the allied plan and index 1 the axis plan, although the text puts the axis
  // section first.
  std::array<SidePlan, 2> plans;

  [[nodiscard]] std::string text(PlayedSides played, std::string_view created) const {
    return briefing_text(frame, options, played, plans, created);
  }
};

// Returns a new value on each call, so a test can change its own without touching another's. The
// aircraft records are pointers to the entries that plane() returns, not copies.
Briefing stalingrad() {
  Briefing b;
  b.frame.settings.mission_map = "Stalingrad";
  b.frame.date = read_mission_date("15.09.1942", "the test");
  b.options.time_of_day = "14:05";
  b.options.temperature = 12;
  b.options.cloud_type = CloudType::scattered;
  b.options.cloud_desc = "Scattered";
  b.options.cloud_level = 1234;
  b.options.season = Season::summer;
  b.options.wind_speed = 5;
  // The text gives the opposite direction: 120 + 180 = 300 degrees.
  b.options.wind_dir = 120;
  SidePlan& allied = b.plans[0];
  allied.settings.start.side = Side::allied;
  allied.attack.briefing = "Soviet bombers strike the bridge.";
  allied.aircraft.lead.record = &plane("pe2s35");
  allied.aircraft.escort.record = &plane("yak1s69");
  allied.started.sizes.escort = 4;
  allied.settings.start.plane_start = StartType::runway;
  SidePlan& axis = b.plans[1];
  axis.settings.start.side = Side::axis;
  axis.attack.briefing = "Patrol over the front.";
  axis.aircraft.lead.record = &plane("bf109f4");
  axis.aircraft.escort.record = &plane("bf109g2");
  // With no escort the axis section has no Red Flight item, even though an escort record is set.
  axis.started.sizes.escort = 0;
  // The air start is what adds the warning at the end of the axis section; the allied runway start
  // adds nothing.
  axis.settings.start.plane_start = StartType::air;
  return b;
}

// The literal is split after the degree sign because a hex escape takes in the hex digits that
// follow it, and the "C" would be read as one.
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
    "and then escort Blue Flight on its sortie.</li></ul>";

TEST(BriefingText, SectionsOfThePlayedSidesAxisFirst) {
  struct Case {
    PlayedSides played;
    std::string sections;
  };
  for (const Case& c : {Case{PlayedSides::both, AXIS_SECTION + ALLIED_SECTION},
                        Case{PlayedSides::allied_only, ALLIED_SECTION}, Case{PlayedSides::axis_only, AXIS_SECTION}}) {
    EXPECT_EQ(stalingrad().text(c.played, "2024-05-01 10:20"),
              STALINGRAD_HEAD + c.sections + "<br>Mission created: 2024-05-01 10:20")
        << "played sides " << static_cast<int>(c.played);
  }
}

TEST(BriefingText, ClearWinterSky) {
  Briefing b = stalingrad();
  b.frame.settings.mission_map = "Moscow";
  // A clear sky leaves out the "at 1234 m" part, although the cloud level is still set.
  b.options.cloud_type = CloudType::clear;
  b.options.cloud_desc = "Clear";
  b.options.season = Season::winter;
  b.options.temperature = -15;
  // 179 + 180 = 359, the last whole degree before a full turn.
  b.options.wind_dir = 179;
  const std::string text = b.text(PlayedSides::both, "");
  EXPECT_TRUE(text.starts_with("<b>Location: </b>Moscow area<br>")) << text;
  EXPECT_NE(text.find("<b>Weather: </b>-15 \xC2\xB0" "C, Clouds: Clear. Snow has fallen.<br>Wind strength is 5 m/s "
                      "from 359 degrees<br>"),
            std::string::npos)
      << text;
}

TEST(FillLabels, NameBriefingAndAuthor) {
  const std::string labels = "0:<name>\n1:<description>\n2:<author>\n3:<name> by <author>\n";
  const std::string briefing = stalingrad().text(PlayedSides::both, "2026-12-15 10:00");
  EXPECT_TRUE(briefing.ends_with(AXIS_SECTION + ALLIED_SECTION + "<br>Mission created: 2026-12-15 10:00"));
  // Placeholders are filled in order: a "<name>" that the briefing brings stays as it is.
  EXPECT_EQ(fill_labels(labels, "Evening raid", briefing),
            "0:Evening raid\n1:" + briefing + "\n2:Quenrith\n3:Evening raid by Quenrith\n");
  // These labels have no name slot, so the name "<author>" is not used, and the "<name>" that
  // comes in with the briefing is left alone.
  EXPECT_EQ(fill_labels("0:<description>\n", "<author>", "<name>"), "0:<name>\n");
}

}  // namespace
}  // namespace missiongen
