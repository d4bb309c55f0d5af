#include "review/map_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "data/map_facts.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "review/briefing_page.h"
#include "review/map_captions.h"
#include "review/map_layout.h"
#include "review/markup_text.h"
#include "support/check_fixture.h"
#include "support/png_pixels.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using testing::Rgb;

// Expected where nothing is drawn, and also the colour under a half-transparent icon when the
// fading is worked out below.
constexpr Rgb background{0xf3, 0xee, 0xdf};
// These two are the RColor, GColor and BColor values of the fixture's icons, so a change to the
// fixture's colours has to be repeated here.
constexpr Rgb allied_icon{200, 30, 160};
constexpr Rgb axis_icon{20, 180, 40};

// Replaces each occurrence of a non-empty `from`. A text without it comes back unchanged and
// without a complaint, so a pattern has to match the fixture letter by letter, spaces included.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text. That lets a replacement contain its own pattern,
  // as when blocks are put in front of "# end of file" and the marker is written again after them;
  // starting over from `at` would loop forever.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The sound mission on a first-war map: coalitions 3 and 4, the plane British (302), the
// Countries table left as the template has it.
std::string first_war(const std::string& mission) {
  // The new values 3 and 4 are not patterns of a later step, so the nesting cannot change a line
  // twice.
  return replaced(replaced(replaced(mission, "Coalitions = [1];", "Coalitions = [3];"), "Coalitions = [2];",
                           "Coalitions = [4];"),
                  "Country = 101;", "Country = 302;");
}

// Parses and draws afresh on each call, with the fixture's labels. The mission and labels are
// local and end with the call, so tests work on what the returned picture holds itself. The `map`
// option keeps its default.
MapPicture picture_of(const std::string& mission_text, PictureSide side, bool objects = false) {
  const MissionTree mission = read_mission(mission_text, "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  PictureOptions options;
  options.side = side;
  options.objects = objects;
  return draw_map_picture(mission, &labels, options);
}

// Each side is checked both ways: its own icon's name is there and the other side's is missing.
// The missing name is searched without its tags, so it may not turn up in a title or legend
// either.
TEST(MapPicture, EachSideSeesOnlyItsCoalitionsIconsInEitherWar) {
  struct Case {
    std::string mission;
    bool first_war;
  };
  // The same expectations run on both wars; just the coalition and country numbers differ.
  const Case cases[] = {{testing::sound_mission, false}, {first_war(testing::sound_mission), true}};
  for (const Case& c : cases) {
    const MapPicture allied = picture_of(c.mission, PictureSide::allied, true);
    EXPECT_EQ(allied.first_war, c.first_war);
    EXPECT_TRUE(allied.empty_reason.empty()) << allied.empty_reason;
    EXPECT_NE(allied.svg.find(">Home field</text>"), std::string::npos);
    EXPECT_EQ(allied.svg.find("Axis point"), std::string::npos);
    // The plane's country is allied in either war, though the Countries table lacks 302.
    EXPECT_NE(allied.svg.find(">allied object</text>"), std::string::npos) << c.first_war;
    EXPECT_EQ(allied.svg.find(">neutral object</text>"), std::string::npos) << c.first_war;
    const MapPicture axis = picture_of(c.mission, PictureSide::axis);
    EXPECT_NE(axis.svg.find(">Axis point</text>"), std::string::npos);
    EXPECT_EQ(axis.svg.find("Home field"), std::string::npos);
  }
  // A second-war side does not see a first-war coalition's icons: the picture says so.
  const MapPicture none = picture_of(replaced(testing::sound_mission, "Coalitions = [2];", "Coalitions = [4];"),
                                     PictureSide::allied);
  // One icon with coalition 4 turns the whole picture into a first-war one. Allied then means
  // coalition 3, so the icon still set to coalition 1 is left out too, and the reason text names
  // the 3.
  EXPECT_TRUE(none.first_war);
  EXPECT_EQ(none.empty_reason,
            "no map icon of the mission shows to the allied coalition (3, first war) and no allied airfield offers "
            "planes to spawn in");
  EXPECT_NE(none.svg.find(">Nothing of the allied side to draw</text>"), std::string::npos);
}

TEST(MapPicture, AnIconThatStartsDisabledIsDrawnLighterWithItsLegendEntry) {
  // The counter-check comes first: with both icons enabled the legend has no such entry, so
  // finding it later is due to the edit.
  EXPECT_EQ(picture_of(testing::sound_mission, PictureSide::axis).svg.find("shown during the mission"),
            std::string::npos);
  std::string disabled = testing::sound_mission;
  // Takes the last "Enabled = 1;" in the file, which has to be the axis icon's, and swaps its 12
  // characters for a text of the same length. An icon added behind it in the fixture would be
  // changed instead.
  disabled.replace(disabled.rfind("Enabled = 1;"), 12, "Enabled = 0;");
  const MapPicture picture = picture_of(disabled, PictureSide::axis);
  EXPECT_NE(picture.svg.find(">Axis point</text>"), std::string::npos);
  EXPECT_NE(picture.svg.find(">shown during the mission</text>"), std::string::npos);
  testing::RunFixture folder;
  const auto pixels = testing::rendered(picture.svg, folder.folder());
  // An empty result means the rendering tools are absent, so the test ends as skipped, not failed.
  // The text checks above have been made by then.
  if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
  // The icon's green, faded towards the background.
  const PicturePoint at = picture.frame.to_picture(11500, 21500);
  const Rgb seen = pixels->at(at.x, at.y);
  // Blends 40 percent of the icon over 60 percent of the background; the 0.5 turns the cut to int
  // into rounding. Red: 0.4 * 20 + 0.6 * 243 + 0.5 = 154.3, so 154. Green gives 215 and blue 150.
  const auto faded = [](int colour, int under) { return static_cast<int>(0.4 * colour + 0.6 * under + 0.5); };
  EXPECT_TRUE(testing::near(seen, Rgb{faded(20, 0xf3), faded(180, 0xee), faded(40, 0xdf)}, 8))
      << seen.red << "," << seen.green << "," << seen.blue;
}

// Spawn airfields of a dogfight: the axis rear field and air start (with planes), an
// allied field offering none.
const std::string spawn_mission = replaced(
    testing::sound_mission, "# end of file",
    "Airfield\n{\n  Name = \"Rear Airfield\";\n  Index = 30;\n  XPos = 40000.000;\n  ZPos = 60000.000;\n"
    "  Country = 201;\n  Planes\n  {\n    Plane\n    {\n      StartInAir = 2;\n    }\n  }\n}\n"
    "Airfield\n{\n  Name = \"Air Start\";\n  Index = 31;\n  XPos = 48000.000;\n  ZPos = 61000.000;\n"
    "  Country = 201;\n  Planes\n  {\n    Plane\n    {\n      StartInAir = 0;\n    }\n  }\n}\n"
    "Airfield\n{\n  Name = \"Idle field\";\n  Index = 32;\n  XPos = 42000.000;\n  ZPos = 60000.000;\n"
    "  Country = 101;\n  Planes\n  {\n  }\n}\n# end of file");

TEST(MapPicture, DrawsTheSidesSpawnsWithTheirNames) {
  // No icon at all: only the spawns show.
  std::string mission = spawn_mission;
  // Cuts from the block's name through the first closing brace at a line end, so an icon block
  // with a nested block would leave a remainder behind. The search begins again at the front
  // because the erased text no longer holds the name.
  for (auto at = mission.find("MCU_Icon"); at != std::string::npos; at = mission.find("MCU_Icon")) {
    mission.erase(at, mission.find("}\n", at) + 2 - at);
  }
  const MapPicture axis = picture_of(mission, PictureSide::axis);
  EXPECT_TRUE(axis.empty_reason.empty());
  // The two axis fields differ in StartInAir, 2 and 0, so both kinds of legend entry are due along
  // with the two names.
  for (const char* text : {">Rear Airfield</text>", ">Air Start</text>", ">spawn airfield</text>",
                           ">air start spawn</text>"}) {
    EXPECT_NE(axis.svg.find(text), std::string::npos) << text;
  }
  // The idle field is allied, so this proves just the side. That an empty Planes block offers no
  // spawn is proven by the allied picture below, which has nothing to draw.
  EXPECT_EQ(axis.svg.find("Idle field"), std::string::npos);
  const MapPicture allied = picture_of(mission, PictureSide::allied);
  EXPECT_EQ(allied.empty_reason,
            "no map icon of the mission shows to the allied coalition (1, second war) and no allied airfield "
            "offers planes to spawn in");

  testing::RunFixture folder;
  const auto pixels = testing::rendered(axis.svg, folder.folder());
  if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
  for (const auto& [x, z] : {std::pair{40000.0, 60000.0}, std::pair{48000.0, 61000.0}}) {
    const PicturePoint at = axis.frame.to_picture(x, z);
    const Rgb seen = pixels->at(at.x, at.y + 2);
    // The same blue is expected at both places, for the airfield and for the air start.
    EXPECT_TRUE(testing::near(seen, Rgb{0x2a, 0x5c, 0xaa})) << x << ": " << seen.red << "," << seen.green << ","
                                                            << seen.blue;
  }
}

// Entries are tested with their tags where the exact legend text matters. The bare word "spawn"
// covers both spawn entries at once.
TEST(MapPicture, LegendListsOnlyWhatIsDrawn) {
  const std::string plain = picture_of(testing::sound_mission, PictureSide::allied, true).svg;
  EXPECT_NE(plain.find(">take-off and landing</text>"), std::string::npos);
  EXPECT_EQ(plain.find(">waypoint</text>"), std::string::npos) << "the axis icon's symbol";
  EXPECT_EQ(plain.find(">axis object</text>"), std::string::npos);
  EXPECT_EQ(plain.find(">front line</text>"), std::string::npos);
  EXPECT_EQ(plain.find("spawn"), std::string::npos);
  // A group named Lines_A with two blocks, put in front of the end marker, is enough to get a
  // front line and with it the legend entry that was missing before.
  const std::string with_front = picture_of(
      replaced(testing::sound_mission, "# end of file",
               "Group\n{\n  Name = \"Lines_A\";\n  Block\n  {\n    XPos = 9000;\n    ZPos = 19000;\n  }\n"
               "  Block\n  {\n    XPos = 12000;\n    ZPos = 19500;\n  }\n}\n# end of file"),
      PictureSide::allied, true).svg;
  EXPECT_NE(with_front.find(">front line</text>"), std::string::npos);
}

TEST(MapPicture, TitleComesFromTheOptionsAndTheLabels) {
  const std::string svg = picture_of(testing::sound_mission, PictureSide::allied).svg;
  EXPECT_NE(svg.find(">Test mission</text>"), std::string::npos);
  // The literal is split before the C because a hex escape takes in all hex digits that follow,
  // and C is one. The wind layer holds 164, the direction it blows to, so the title says 164 + 180
  // = 344.
  EXPECT_NE(svg.find(">15.9.1942 12:30, 7 \xC2\xB0" "C, clouds: Scattered at 1200 m, wind 7 m/s from 344\xC2\xB0 \xE2\x80\x94 allied briefing map</text>"),
            std::string::npos)
      << svg;
}

// The title says the weather in the briefing's words: the cloud type's description and
// where the wind blows from (the WindLayers hold where it blows to).
TEST(MapPicture, TitleSaysTheWeatherAsTheBriefingDoes) {
  struct Case {
    const char* sky;
    const char* wind;
    const char* said;
  };
  // Half a turn is added to each direction and the result kept below 360: 0 gives 180, 300 gives
  // 480 - 360 = 120. 179.5 gives 359.5, which rounds to 360 and has to be written as 0. A clear
  // sky names no cloud height, and an unknown cloud name is repeated as it stands, without a
  // height.
  const Case cases[] = {
      {"00_clear_03", "0 :     0 :     0;", "clouds: Clear, wind 0 m/s from 180\xC2\xB0"},
      {"04_Overcast_07", "0 :     300 :     5;", "clouds: Overcast at 1200 m, wind 5 m/s from 120\xC2\xB0"},
      {"03_Heavy_01", "0 :     179.5 :     8;", "clouds: Broken at 1200 m, wind 8 m/s from 0\xC2\xB0"},
      {"custom_sky", "0 : 90 : 2;", "clouds: custom_sky, wind 2 m/s from 270\xC2\xB0"},
  };
  for (const Case& c : cases) {
    // Both patterns copy the fixture's spelling, including the run of spaces in the wind layer. If
    // one stopped matching, the title would keep the fixture's weather and the check below would
    // fail.
    const std::string mission = replaced(replaced(testing::sound_mission, "02_Medium_00", c.sky),
                                         "0 :     164 :     7;", c.wind);
    const std::string svg = picture_of(mission, PictureSide::allied).svg;
    // The text is searched with the temperature before it and the dash after it, so an extra word,
    // such as a height after "Clear", would be noticed.
    EXPECT_NE(svg.find(std::string(", 7 \xC2\xB0" "C, ") + c.said + " \xE2\x80\x94"), std::string::npos) << c.sky << "\n" << svg;
  }
}

TEST(MapPicture, RendersTheIconInItsColourAtItsPlaceNorthUpInEitherWar) {
  // One folder serves all four renderings, which run one after the other.
  testing::RunFixture folder;
  for (const bool first : {false, true}) {
    for (const PictureSide side : {PictureSide::allied, PictureSide::axis}) {
      const MapPicture picture =
          picture_of(first ? first_war(testing::sound_mission) : testing::sound_mission, side, true);
    const auto pixels = testing::rendered(picture.svg, folder.folder());
    if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
    // Pixels are read at frame positions without scaling, so the rendering has to be as wide as
    // the picture.
    ASSERT_EQ(pixels->width, 1200);
    const bool allied = side == PictureSide::allied;
    // The fixture's allied icon stands at 10000 north, 20000 east and the axis one at 11500,
    // 21500. Which of them is shown and which is hidden swaps with the side.
    const PicturePoint shown = allied ? picture.frame.to_picture(10000, 20000) : picture.frame.to_picture(11500, 21500);
    const PicturePoint hidden = allied ? picture.frame.to_picture(11500, 21500) : picture.frame.to_picture(10000, 20000);
    const Rgb at_icon = pixels->at(shown.x, shown.y);
    EXPECT_TRUE(testing::near(at_icon, allied ? allied_icon : axis_icon))
        << at_icon.red << "," << at_icon.green << "," << at_icon.blue;
    // North up: the axis icon lies north-east of the allied one.
    EXPECT_GT(picture.frame.to_picture(11500, 21500).x, picture.frame.to_picture(10000, 20000).x);
    // Picture y grows downwards, so the icon further north has the smaller y.
    EXPECT_LT(picture.frame.to_picture(11500, 21500).y, picture.frame.to_picture(10000, 20000).y);
    // The other side's icon is not drawn; only the plane's small marker may stand near it.
    if (allied) {
      const Rgb empty = pixels->at(hidden.x, hidden.y);
      EXPECT_TRUE(testing::near(empty, background)) << empty.red << "," << empty.green << "," << empty.blue;
    }
    // A spot well inside the frame and away from both icons has to be bare, which shows that the
    // icon's colour is not simply the colour of the whole map.
    const Rgb corner = pixels->at(picture.frame.left + 150, picture.frame.top + 150);
    EXPECT_TRUE(testing::near(corner, background)) << corner.red << "," << corner.green << "," << corner.blue;
  }
  }
}

// The grid's labels: whole kilometres, never "-0", never under the scale bar's box.
TEST(MapPicture, GridLabelsStayReadable) {
  // Ten frames of different height, with the northern icon going from -2000 to 4300 in steps of
  // 700, move the grid lines past the fixed scale bar and across zero.
  for (int shift = 0; shift < 10; ++shift) {
    const double north = -2000 + 700.0 * shift;
    std::string mission = replaced(testing::sound_mission, "XPos = 11500.000;", "XPos = " + std::to_string(north) + ";");
    // The other icon lies at -3300 north and -400 east. Together with the 3000 east set below,
    // zero falls inside the eastward range, so a "0 km E" label is due in each round.
    mission = replaced(mission, "XPos = 10000.000;", "XPos = -3300.000;");
    mission = replaced(replaced(mission, "ZPos = 20000.000;", "ZPos = -400.000;"), "ZPos = 21500.000;", "ZPos = 3000.000;");
    // Both icons become allied, so both take part in the allied picture and its frame.
    mission = replaced(mission, "Coalitions = [2];", "Coalitions = [1];");
    const std::string svg = picture_of(mission, PictureSide::allied).svg;
    // A small negative value that rounds to zero would print with its sign.
    EXPECT_EQ(svg.find(">-0 km"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">0 km E</text>"), std::string::npos);
    // The scale bar's box is known by its opacity; searching backwards from there finds the start
    // of its element, where its position and size are read.
    const auto bar = svg.rfind("<rect", svg.find("fill-opacity=\"0.85\""));
    ASSERT_NE(bar, std::string::npos);
    // Reads the number between the key and the next quote. The keys begin with a space so that "
    // width" does not match the end of "stroke-width".
    const auto value = [&](std::size_t from, std::string_view key) {
      const auto at = svg.find(key, from) + key.size();
      return std::stod(svg.substr(at, svg.find('"', at) - at));
    };
    const double left = value(bar, " x=\""), top = value(bar, " y=\""), right = left + value(bar, " width=\""),
                 bottom = top + value(bar, " height=\"");
    // The space behind "km" picks labels with a direction after the unit and passes over a text
    // that ends in "km".
    for (auto at = svg.find(" km "); at != std::string::npos; at = svg.find(" km ", at + 1)) {
      const auto text = svg.rfind("<text", at);
      const double x = value(text, " x=\""), y = value(text, " y=\"");
      // Estimates the width from the letter count. The distance from '>' to '<' is one more than
      // the number of letters, which leans to the wide side: "0 km E" has 6 letters and counts as
      // 7 * 6.5 = 45.5 px.
      const double width = 6.5 * static_cast<double>(svg.find('<', at) - svg.find('>', text));  // 11 px text
      // The label's y is its baseline, so it covers y - 11 to y, and x is taken as its left edge.
      // It is clear when it lies wholly to the left, right, above or below the box.
      const bool clear = x + width < left || x > right || y < top || y - 11 > bottom;
      EXPECT_TRUE(clear) << svg.substr(text, at - text + 8);
    }
  }
}

// A white icon keeps a dark outline on the light map.
TEST(MapPicture, WhiteIconsAreOutlined) {
  // All three channels go to 255, which gives the lightest icon possible and so the least contrast
  // with the map.
  const std::string mission = replaced(replaced(replaced(testing::sound_mission, "RColor = 200;", "RColor = 255;"),
                                                "GColor = 30;", "GColor = 255;"),
                                       "BColor = 160;", "BColor = 255;");
  const MapPicture picture = picture_of(mission, PictureSide::allied);
  testing::RunFixture folder;
  const auto pixels = testing::rendered(picture.svg, folder.folder());
  if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
  const PicturePoint at = picture.frame.to_picture(10000, 20000);
  EXPECT_TRUE(testing::near(pixels->at(at.x, at.y), Rgb{255, 255, 255}));
  // The outer ring (radius 13, 3 wide) lies on a dark ring 3 px wider: its rim is dark.
  for (const double direction : {-1.0, 1.0}) {
    // Starts at the sum of a white pixel, the highest there is, so the first sample can lower it.
    int darkest = 3 * 255;
    // The ring itself covers radius 11.5 to 14.5. Going from 10 to 17 in half pixels also takes in
    // the rim on both sides of it, and the scan is done to the left and to the right of the
    // centre.
    for (double r = 10; r <= 17; r += 0.5) {
      const Rgb edge = pixels->at(at.x + direction * r, at.y);
      darkest = std::min(darkest, edge.red + edge.green + edge.blue);
    }
    EXPECT_LT(darkest, 3 * 100) << direction;
  }
}

// Captions crowded round one spot: none overlaps another; those moved away have a leader.
TEST(MapCaptions, CrowdedCaptionsMoveAwayWithLeaderLines) {
  MapFrame frame;
  frame.left = 30;
  frame.top = 90;
  frame.size = 880;
  const PicturePoint spot{400, 400};
  std::vector<MapCaption> captions;
  std::vector<PicturePoint> symbols;
  // Nine symbols 3 px apart, from x 400 to 424, with captions over 100 px wide: they cannot all
  // stay beside their symbols.
  for (int i = 0; i < 9; ++i) {
    symbols.push_back({spot.x + 3 * i, spot.y});
    captions.push_back({symbols.back(), "Caption number " + std::to_string(i), false});
  }
  const std::vector<CaptionPlace> places = place_captions(captions, symbols, frame);
  ASSERT_EQ(places.size(), captions.size());
  // The first caption finds free space and stays; by the last one the near places are taken, so it
  // is moved and needs a line back to its symbol.
  EXPECT_FALSE(places.front().leader);
  EXPECT_TRUE(places.back().leader);
  const double width = 16 * 7.0;  // a lower bound of the drawn width of "Caption number n"
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      // Two captions are apart when their rows differ by 13 px or their x by a full width of 112
      // px; one of the two is enough.
      const bool apart = std::abs(places[i].y - places[j].y) >= 13 || std::abs(places[i].x - places[j].x) >= width;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  std::string svg;
  SvgWriter writer(svg);
  // Drawing gets the same captions, symbols and frame as the placing above, so it has to come to
  // the same places. The leader lines in the SVG are counted against the places that ask for one.
  draw_captions(writer, captions, symbols, frame);
  std::size_t leaders = 0;
  for (auto at = svg.find("class=\"leader\""); at != std::string::npos; at = svg.find("class=\"leader\"", at + 1)) ++leaders;
  EXPECT_EQ(leaders, static_cast<std::size_t>(std::count_if(places.begin(), places.end(),
                                                            [](const CaptionPlace& p) { return p.leader; })));
}

// An icon far beyond any map, alone or beside others: the picture used to step its grid
// from 1e20 by a kilometre, which changes nothing, until memory ran out.
// The sound mission moved onto the Stalingrad map: the names of its September season in
// the Options block and both icons allied, 15 km south-west and north-east of the city, so
// that the frame shows the city, airfields and the September 1942 front.
std::string on_stalingrad(const MapData& map, const PlaceRow& city) {
  // Bit n of `months` stands for month n, so bit 9 is September. The map has to have such a
  // season, since the result is used directly below.
  const auto september = std::find_if(map.seasons.begin(), map.seasons.end(),
                                      [](const MapSeason& season) { return (season.months & (1U << 9)) != 0; });
  std::string mission = replaced(testing::sound_mission, "Coalitions = [2];", "Coalitions = [1];");
  // The Options lines go in behind the time line, which has to match with its line break. The
  // doubled backslashes become single ones in the mission text.
  mission = replaced(mission, "  Time = 12:30:0;\n",
                     "  Time = 12:30:0;\n  HMap = \"graphics\\" + std::string(september->landscape) +
                         "\\height.hini\";\n  GuiMap = \"" + std::string(september->guimap) + "\";\n");
  // The patterns stop before the semicolon, which stays in place behind the new number.
  mission = replaced(mission, "XPos = 10000.000", "XPos = " + format_fixed3(city.x - 15000));
  mission = replaced(mission, "ZPos = 20000.000", "ZPos = " + format_fixed3(city.z - 15000));
  mission = replaced(mission, "XPos = 11500.000", "XPos = " + format_fixed3(city.x + 15000));
  return replaced(mission, "ZPos = 21500.000", "ZPos = " + format_fixed3(city.z + 15000));
}

// The number after `attribute="` in the first element after `at`.
double attribute_after(const std::string& svg, std::size_t at, std::string_view attribute) {
  // A longer attribute name with the same ending also matches: "y" fits the end of "fill-opacity".
  // The elements read here therefore have to name y ahead of such an attribute.
  const auto found = svg.find(std::string(attribute) + "=\"", at);
  // Comparisons with NAN are false, so a missing attribute fails the EXPECT_GT or EXPECT_LT that
  // uses it.
  if (found == std::string::npos) return NAN;
  // The 2 skips the equals sign and the opening quote; stod stops at the closing one.
  return std::stod(svg.substr(found + attribute.size() + 2));
}

// Under the icons, the map of the mission's Options block: the towns with their names, the
// airfields' runways and names, the front of the data's nearest date named in a key that
// sits between the legend and the scale bar. Left out on request, and for a map the facts
// do not cover.
TEST(MapPicture, DrawsTheTownsAirfieldsAndFrontOfTheMissionsMap) {
  const MapData* map = find_map_data("Stalingrad");
  ASSERT_NE(map, nullptr);
  const auto city = std::find_if(map->places.begin(), map->places.end(),
                                 [](const PlaceRow& place) { return place.name == "Stalingrad"; });
  ASSERT_NE(city, map->places.end());
  const MissionTree mission = read_mission(on_stalingrad(*map, *city), "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  // Default options draw the allied side with the map underneath.
  const MapPicture picture = draw_map_picture(mission, &labels, {});
  const std::string& svg = picture.svg;

  EXPECT_NE(svg.find(">Stalingrad</text>"), std::string::npos);
  const auto frame_holds = [&](double x, double z) {
    const PicturePoint at = picture.frame.to_picture(x, z);
    return at.x > picture.frame.left && at.x < picture.frame.left + picture.frame.size && at.y > picture.frame.top &&
           at.y < picture.frame.top + picture.frame.size;
  };
  // Both counters are needed: the first shows that the frame holds airfields with a runway at all,
  // the second that at least one is named. Not every name is demanded.
  int airfields_in_frame = 0, airfield_names_shown = 0;
  for (const AirfieldRow& airfield : map->airfields) {
    if (!airfield.has_runway() || !frame_holds(airfield.start_x, airfield.start_z)) continue;
    ++airfields_in_frame;
    // The italic style in front of the name sets an airfield's caption apart from a town of the
    // same name.
    airfield_names_shown += svg.find("font-style=\"italic\">" + std::string(airfield.airfield) + "</text>") !=
                            std::string::npos;
  }
  EXPECT_GT(airfields_in_frame, 0);
  EXPECT_GT(airfield_names_shown, 0);
  EXPECT_NE(svg.find("stroke-linecap=\"round\""), std::string::npos) << "a runway";

  // Dates are whole numbers of the form year, month, day; this one is the fixture mission's
  // 15.9.1942.
  const FrontLine front = front_line_for(*map, 19420915);
  ASSERT_FALSE(front.pieces.empty());
  // Adding 100 and dropping the first digit keeps a leading zero. For 19420905 the day gives 105
  // and then "05", the month 109 and then "09", and the year is 1942: "05.09.1942".
  const std::string front_date = std::to_string(front.date % 100 + 100).substr(1) + "." +
                                 std::to_string(front.date / 100 % 100 + 100).substr(1) + "." +
                                 std::to_string(front.date / 10000);
  EXPECT_NE(svg.find("front of " + front_date + ", the data's nearest"), std::string::npos);
  EXPECT_NE(svg.find("<polyline fill=\"none\" stroke=\""), std::string::npos);

  // The key follows the legend's last line and ends above the scale bar's box.
  const auto grid_note = svg.find(">grid squares of");
  // The key's front note runs over two lines, so its first and last line are found by separate
  // pieces of text.
  const auto key = svg.find(">Map: Stalingrad</text>");
  const auto key_end = svg.find("date to 15.09.1942</text>");
  const auto scale_bar = svg.find("fill-opacity=\"0.85\"");
  ASSERT_NE(grid_note, std::string::npos);
  ASSERT_NE(key, std::string::npos);
  ASSERT_NE(key_end, std::string::npos);
  ASSERT_NE(scale_bar, std::string::npos);
  const double grid_note_y = attribute_after(svg, svg.rfind("<text", grid_note), "y");
  const double key_y = attribute_after(svg, svg.rfind("<text", key), "y");
  const double key_end_y = attribute_after(svg, svg.rfind("<text", key_end), "y");
  const double scale_bar_top = attribute_after(svg, svg.rfind("<rect", scale_bar), "y");
  // The y values are baselines: the key has to start more than 14 px below the legend's last line,
  // and its own last line keeps 4 px free beneath it.
  EXPECT_GT(key_y, grid_note_y + 14);
  EXPECT_LT(key_end_y + 4, scale_bar_top);

  PictureOptions without_map;
  without_map.map = false;
  const std::string plain = draw_map_picture(mission, &labels, without_map).svg;
  // The fixture as it stands names no map that the facts cover. It must lack the same parts as a
  // picture with the map switched off.
  const std::string unknown_map = picture_of(testing::sound_mission, PictureSide::allied).svg;
  for (const std::string* other : {&plain, &unknown_map}) {
    EXPECT_EQ(other->find(">Stalingrad</text>"), std::string::npos);
    EXPECT_EQ(other->find(">Map: "), std::string::npos);
    EXPECT_EQ(other->find("front of "), std::string::npos);
    EXPECT_EQ(other->find("<polyline"), std::string::npos);
  }
}

// One front on the map: where the mission draws its own front line (front-line icons, what
// the game shows), the data's front of the date is left out, with its rows of the key.
TEST(MapPicture, TheMissionsOwnFrontReplacesTheDatasFront) {
  const MapData* map = find_map_data("Stalingrad");
  ASSERT_NE(map, nullptr);
  const auto city = std::find_if(map->places.begin(), map->places.end(),
                                 [](const PlaceRow& place) { return place.name == "Stalingrad"; });
  ASSERT_NE(city, map->places.end());
  const std::string without_front = on_stalingrad(*map, *city);
  ASSERT_NE(without_front.find("LineType = 14;"), std::string::npos);
  const std::string with_front = replaced(without_front, "LineType = 14;", "LineType = 13;");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  const std::string data_front = draw_map_picture(read_mission(without_front, "m.mission"), &labels, {}).svg;
  const std::string own_front = draw_map_picture(read_mission(with_front, "m.mission"), &labels, {}).svg;
  EXPECT_NE(data_front.find("front line, map data"), std::string::npos);
  EXPECT_NE(data_front.find("the data's nearest"), std::string::npos);
  EXPECT_EQ(own_front.find("map data"), std::string::npos);
  EXPECT_EQ(own_front.find("the data's nearest"), std::string::npos);
  EXPECT_NE(own_front.find(">Map: Stalingrad</text>"), std::string::npos);
}

// The mission's captions stay readable over the map: an icon on the city with its caption
// leaves no town's name beneath the caption, the city is named once, and the template's
// name of the objective marker is said in words.
TEST(MapPicture, TheMissionsCaptionsStandClearOfTheMapsNames) {
  const MapData* map = find_map_data("Stalingrad");
  ASSERT_NE(map, nullptr);
  // The data gives the city as a string of points; its name goes to the one nearest their
  // middle, and a third allied icon stands right there.
  double mean_x = 0, mean_z = 0, rows = 0;
  for (const PlaceRow& place : map->places) {
    if (place.name != "Stalingrad") continue;
    mean_x += place.x;
    mean_z += place.z;
    ++rows;
  }
  const auto middle = std::min_element(map->places.begin(), map->places.end(), [&](const PlaceRow& a, const PlaceRow& b) {
    const auto away = [&](const PlaceRow& p) {
      return p.name != "Stalingrad" ? INFINITY : std::hypot(p.x - mean_x / rows, p.z - mean_z / rows);
    };
    return away(a) < away(b);
  });
  std::string mission = on_stalingrad(*map, *middle);
  const std::string icon = "MCU_Icon\n{\n  Index = 16;\n  Targets = [];\n  Objects = [];\n  XPos = " +
                           format_fixed3(middle->x) + ";\n  YPos = 0.00;\n  ZPos = " + format_fixed3(middle->z) +
                           ";\n  Enabled = 1;\n  LCName = 6;\n  LCDesc = 4;\n  IconId = 901;\n  RColor = 20;\n"
                           "  GColor = 180;\n  BColor = 40;\n  LineType = 0;\n  Coalitions = [1];\n}\n\n";
  mission = replaced(mission, "# end of file", icon + "# end of file");
  const std::string labels_text = replaced(testing::sound_labels, "5:Axis point", "5:Objective_allied") + "6:Target: bridge\n";
  const LabelTable labels = read_label_table(labels_text, "m.eng");
  const std::string svg = draw_map_picture(read_mission(mission, "m.mission"), &labels, {}).svg;

  // Each <text> with its x, y, font size and words; captions are 13 px.
  struct Text {
    double x, y, size;
    std::string words;
    bool end_anchored;
  };
  std::vector<Text> texts;
  for (auto at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
    const auto close = svg.find('>', at);
    const std::string tag = svg.substr(at, close - at);
    const double size = tag.find("font-size=\"") != std::string::npos ? attribute_after(svg, at, "font-size") : 13;
    texts.push_back({attribute_after(svg, at, "x"), attribute_after(svg, at, "y"), size,
                     svg.substr(close + 1, svg.find("</text>", close) - close - 1),
                     tag.find("text-anchor=\"end\"") != std::string::npos});
  }
  const auto caption = std::find_if(texts.begin(), texts.end(), [](const Text& t) { return t.words == "Target: bridge"; });
  ASSERT_NE(caption, texts.end()) << svg;
  const double caption_right = caption->x + 7.4 * 14;
  std::size_t city_names = 0;
  for (const Text& name : texts) {
    if (name.x > map_left + map_size || &name == &*caption) continue;  // the legend and title
    city_names += name.words == "Stalingrad";
    if (name.words == "Target: bridge" || name.size == 13) continue;  // the mission's captions, the grid's labels
    const double width = 0.5 * name.size * static_cast<double>(name.words.size());
    const double left = name.end_anchored ? name.x - width : name.x;
    const bool apart = left + width < caption->x || left > caption_right || name.y < caption->y - 13 - name.size ||
                       name.y - name.size > caption->y + 2;
    EXPECT_TRUE(apart) << name.words << " under the caption";
  }
  EXPECT_EQ(city_names, 1u) << svg;
  EXPECT_NE(svg.find(">Allied objective</text>"), std::string::npos);
  EXPECT_EQ(svg.find("Objective_allied"), std::string::npos);
}

TEST(MapPicture, PositionsBeyondAnyMapAreDrawnAtItsEdgeAndTheGridEnds) {
  // At 1e20 neighbouring doubles are 16384 apart, so adding 1000 gives the same number again. At
  // 9.9e15 the step does count, but some ten trillion lines would be needed. 1e7 is an ordinary
  // number that still lies off the map.
  for (const char* far : {"1e20", "-1e300", "9.9e15", "1e7"}) {
    std::string mission = testing::sound_mission;
    // The 17 is the length of the pattern, and the last match has to be the axis icon's line.
    mission.replace(mission.rfind("XPos = 11500.000;"), 17, std::string("XPos = ") + far + ";");
    for (const bool objects : {false, true}) {
      const std::string svg = picture_of(mission, PictureSide::axis, objects).svg;
      EXPECT_NE(svg.find(">Axis point</text>"), std::string::npos) << far;
      // The size limit stands for a grid that ends: a runaway one would exceed it by far. The
      // icon's name must still be there, so dropping the icon is no way out.
      EXPECT_LT(svg.size(), 100'000u) << far;
    }
  }
}

// Characters XML does not allow, as a labels file may hold them: the SVG stayed a file
// no XML reader took.
TEST(MarkupText, CharactersXmlDoesNotAllowAreReplaced) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  // An encoded surrogate and the two noncharacters are well-formed groups of three bytes and give
  // one replacement each. Stray or cut-off bytes give one replacement per byte, so "\xE2\x82"
  // yields two. A control character is dropped without a replacement, and accented letters and
  // symbols beyond 16 bits stay.
  const Case cases[] = {
      {"lone surrogate \xED\xA0\x80.", "lone surrogate " + replacement + "."},
      {"U+FFFE \xEF\xBF\xBE U+FFFF \xEF\xBF\xBF", "U+FFFE " + replacement + " U+FFFF " + replacement},
      {"bytes \xE9\xFF no UTF-8", "bytes " + replacement + replacement + " no UTF-8"},
      {"cut \xE2\x82", "cut " + replacement + replacement},
      {"bell\x07 nul", "bell nul"},
      {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x9B\xA9 <&>", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x9B\xA9 &lt;&amp;&gt;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape_markup(c.text), c.escaped) << c.text;
    EXPECT_TRUE(is_xml_text(escape_markup(c.text))) << c.text;
    // The raw text passes if escaping left it as it was. The last case is changed just because of
    // its markup signs, which are allowed characters, so a text with '<' is expected to pass too.
    EXPECT_EQ(is_xml_text(c.text), c.text == c.escaped || c.text.find('<') != std::string::npos) << c.text;
  }
  // Through the labels into the picture and the page.
  const MissionTree mission = read_mission(testing::sound_mission, "m.mission");
  // Title, briefing and an icon's name each carry a forbidden character, so each way from the
  // labels into the picture or page is tried.
  const LabelTable labels =
      read_label_table("0:Title \xED\xB0\x80\n1:Briefing \xEF\xBF\xBF\n3:Home \xED\xA0\x80\n5:x\n", "m.eng");
  const MapPicture picture = draw_map_picture(mission, &labels, {});
  EXPECT_TRUE(is_xml_text(picture.svg));
  EXPECT_TRUE(is_xml_text(briefing_page_html(mission, &labels, {picture}, "m")));
}

TEST(MarkupText, LabelsKeepOnlyTheBriefingTags) {
  struct Case {
    const char* label;
    const char* html;
    const char* plain;
  };
  // Tags are judged one at a time: the opening b with an attribute is escaped while its plain
  // closing tag is kept, or dropped in the plain form. There br and list tags leave a space so
  // that words do not run together. The plain form is not escaped, as the script case shows, so it
  // needs escaping before it goes into markup.
  const Case cases[] = {
      {"<b>Date:</b> 1.1.1942<br>", "<b>Date:</b> 1.1.1942<br>", "Date: 1.1.1942 "},
      {"<ul><li>One</li></ul>", "<ul><li>One</li></ul>", " One "},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
      {"<b onclick=\"x\">A & B</b>", "&lt;b onclick=&quot;x&quot;&gt;A &amp; B</b>", "<b onclick=\"x\">A & B"},
      {"a < b", "a &lt; b", "a < b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(label_html(c.label), c.html) << c.label;
    EXPECT_EQ(plain_label_text(c.label), c.plain) << c.label;
  }
}

// A page in headless Chromium at a window size: its screenshot and the page's width as
// laid out (a script appended to a copy writes document.documentElement.scrollWidth).
struct BrowserView {
  std::optional<testing::Pixels> pixels;
  // Stays -1 when the measuring script left no result, which the tests catch by asking for a width
  // above 0.
  int scroll_width = -1;
  std::string dom;
};

std::optional<BrowserView> view_in_browser(const std::string& page, int width, int height,
                                           const std::filesystem::path& folder) {
  // No browser gives an empty result, which callers turn into a skip; a browser that fails is
  // reported as a test failure below.
  if (!testing::have_program("chromium")) return std::nullopt;
  const auto page_file = folder / "briefing.html", measured_file = folder / "measured.html";
  const auto shot = folder / "shot.png", dom = folder / "dom.html";
  testing::write_file(page_file, page);
  // The measuring script goes into a copy, so the screenshot shows the page as it was made. It
  // stands at the end of the body and so runs when the content before it has been read.
  testing::write_file(measured_file,
                      replaced(page, "</body>",
                               "<script>document.body.setAttribute('data-scroll-width', "
                               "document.documentElement.scrollWidth);</script></body>"));
  // A scale factor of 1 makes one CSS pixel one screenshot pixel, and hidden scroll bars leave the
  // full window width to the page. The profile lies in the test's folder, so runs share no state.
  const std::string browser =
      "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 --window-size=" +
      std::to_string(width) + "," + std::to_string(height) +
      " --user-data-dir=" + testing::shell_quoted(folder / "profile") + " ";
  EXPECT_EQ(testing::run_shell(browser + "--screenshot=" + testing::shell_quoted(shot) + " " +
                               testing::shell_quoted(page_file) + " >/dev/null 2>&1"),
            0);
  // The dumped document is the one after scripts ran, so it holds the attribute with the measured
  // width.
  EXPECT_EQ(testing::run_shell(browser + "--dump-dom " + testing::shell_quoted(measured_file) + " >" +
                               testing::shell_quoted(dom) + " 2>/dev/null"),
            0);
  BrowserView view;
  view.pixels = testing::read_png(shot);
  view.dom = testing::read_file(dom);
  // The script's own text is in the dump as well, but there a single quote follows the name, so
  // the search with an equals sign and double quote passes over it.
  const auto at = view.dom.find("data-scroll-width=\"");
  // The 19 is the length of the searched text; stoi stops at the quote behind the number.
  if (at != std::string::npos) view.scroll_width = std::stoi(view.dom.substr(at + 19));
  return view;
}

// Dark text pixels in a rectangle of the screenshot.
int dark_pixels(const testing::Pixels& pixels, int left, int top, int right, int bottom) {
  int dark = 0;
  for (int y = top; y < std::min(bottom, pixels.height); ++y) {
    for (int x = left; x < std::min(right, pixels.width); ++x) dark += pixels.at(x, y).red < 90;
  }
  return dark;
}

// The briefing page in a real browser at common screen sizes and a narrow window: no
// horizontal scroll bar, the map scaled to the window with the icon in its colour where
// the scale puts it, and the briefing beside the map, or below it when the window is narrow.
TEST(BriefingPage, FitsTheWindowInABrowser) {
  const MissionTree mission = read_mission(testing::sound_mission, "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  const MapPicture picture = draw_map_picture(mission, &labels, {});
  const std::string page = briefing_page_html(mission, &labels, {picture}, "m");
  EXPECT_NE(page.find("<h1>Test mission</h1>"), std::string::npos);
  // The label's br and b tags reach the page as tags while its ampersand is escaped.
  EXPECT_NE(page.find("<b>Situation:</b> calm<br>Take off &amp; look around."), std::string::npos);
  EXPECT_NE(page.find("by Tester"), std::string::npos);
  EXPECT_EQ(page.find("side-choice"), std::string::npos) << "one picture, no switch";

  struct Window {
    int width;
    int height;
    bool beside;  // the briefing beside the map, else below it
  };
  // The map's width comes to 1.2 * 768 = 921.6 in the first window, its own 1200 in the second and
  // the window's 900 in the third, so each of the three limits decides once.
  for (const Window window : {Window{1366, 768, true}, Window{1920, 1080, true}, Window{900, 1000, false}}) {
    testing::RunFixture folder;
    const auto view = view_in_browser(page, window.width, window.height, folder.folder());
    if (!view) GTEST_SKIP() << "chromium missing";
    if (!view->pixels) GTEST_SKIP() << "libpng missing";
    const std::string where = std::to_string(window.width) + "x" + std::to_string(window.height);
    EXPECT_LE(view->scroll_width, window.width) << where;
    EXPECT_GT(view->scroll_width, 0) << where;
    ASSERT_EQ(view->pixels->width, window.width);
    // The page's rule: the map at most its own width, the window's, and 1.2 times its height.
    const double shown = std::min({picture.width, double(window.width), 1.2 * window.height});
    // Picture positions times this give screenshot positions, as the map starts at the window's
    // top left corner.
    const double scale = shown / picture.width;
    const PicturePoint icon = picture.frame.to_picture(10000, 20000);
    const Rgb at_icon = view->pixels->at(icon.x * scale, icon.y * scale);
    EXPECT_TRUE(testing::near(at_icon, allied_icon, 10)) << where << ": " << at_icon.red << "," << at_icon.green << ","
                                                         << at_icon.blue;
    const Rgb map = view->pixels->at((picture.frame.left + 150) * scale, (picture.frame.top + 150) * scale);
    EXPECT_TRUE(testing::near(map, background)) << where;
    const int map_right = static_cast<int>(shown), map_bottom = static_cast<int>(picture.height * scale);
    if (window.beside) {
      // More than 200 dark pixels in the strip beside the map mean that text stands there; a few
      // could come from a border or a single letter.
      EXPECT_GT(dark_pixels(*view->pixels, map_right + 10, 0, window.width, 300), 200) << where;
    } else {
      EXPECT_LT(dark_pixels(*view->pixels, map_right + 2, 0, window.width, map_bottom), 10) << where;
      EXPECT_GT(dark_pixels(*view->pixels, 0, map_bottom + 5, window.width, map_bottom + 300), 200) << where;
    }
    EXPECT_NE(view->dom.find("<h1>Test mission</h1>"), std::string::npos);
    EXPECT_NE(view->dom.find(">Home field</text>"), std::string::npos);
  }
}

// Two pictures, one per side: the page shows the first and switches to the other.
TEST(BriefingPage, SwitchesBetweenTheSidesPictures) {
  const MissionTree mission = read_mission(testing::sound_mission, "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  PictureOptions axis_options;
  axis_options.side = PictureSide::axis;
  // The order matters: the page opens with the first picture, which default options make the
  // allied one.
  const std::vector<MapPicture> pictures{draw_map_picture(mission, &labels, {}),
                                         draw_map_picture(mission, &labels, axis_options)};
  const std::string page = briefing_page_html(mission, &labels, pictures, "m");
  EXPECT_NE(page.find("<label for=\"side-axis\">Axis side</label>"), std::string::npos);
  // Both SVGs stand in one document, where ids are shared, so each clip area needs its side in its
  // id. With equal ids one picture would refer to the other's area.
  EXPECT_NE(page.find("clip-path=\"url(#map-area-allied)\""), std::string::npos);
  EXPECT_NE(page.find("clip-path=\"url(#map-area-axis)\""), std::string::npos);
  // The axis button pressed: its radio button checked instead of the allied one.
  const std::string axis_chosen = replaced(replaced(page, "id=\"side-allied\" checked>", "id=\"side-allied\">"),
                                           "id=\"side-axis\">", "id=\"side-axis\" checked>");
  // No click is simulated: moving the `checked` mark is enough to change the picture, so the
  // switch has to follow from the state of the radio buttons.
  for (const bool axis : {false, true}) {
    testing::RunFixture folder;
    const auto view = view_in_browser(axis ? axis_chosen : page, 1366, 768, folder.folder());
    if (!view) GTEST_SKIP() << "chromium missing";
    if (!view->pixels) GTEST_SKIP() << "libpng missing";
    EXPECT_LE(view->scroll_width, 1366);
    const MapPicture& shown = pictures[axis ? 1 : 0];
    // The window is wider than 1200, so its width plays no part here and the map comes out 921.6
    // px wide.
    const double scale = std::min(1200.0, 1.2 * 768) / shown.width;
    const PicturePoint icon = axis ? shown.frame.to_picture(11500, 21500) : shown.frame.to_picture(10000, 20000);
    const Rgb seen = view->pixels->at(icon.x * scale, icon.y * scale);
    EXPECT_TRUE(testing::near(seen, axis ? axis_icon : allied_icon, 10))
        << axis << ": " << seen.red << "," << seen.green << "," << seen.blue;
  }
}

}  // namespace
}  // namespace missiongen
