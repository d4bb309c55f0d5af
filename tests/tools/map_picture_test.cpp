/*
 * Checks the SVG map picture, the escaping of label text and the HTML briefing page, mostly on one
 * small sound mission and its labels. Most checks search the produced text and need no outside
 * tool. The two rendering checks ask the picture's frame where a map position lands and compare
 * the pixel there with an expected colour; they are skipped where the renderer, the browser or
 * libpng is missing.
 */
#include "tools/map_picture.h"

#include <gtest/gtest.h>

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "run/run_fixture.h"
#include "tools/briefing_page.h"
#include "tools/check_fixture.h"
#include "tools/markup_text.h"
#include "tools/png_pixels.h"

namespace missiongen {
namespace {

using testing::Rgb;

// Pixels are compared through near, which allows 6 in each channel: {206, 24, 160} would still
// pass as allied_icon, {207, 30, 160} would not.
constexpr Rgb background{0xf3, 0xee, 0xdf};
constexpr Rgb allied_icon{200, 30, 160};
constexpr Rgb axis_icon{20, 180, 40};

// Parses the text anew on each call, so a test can alter a copy of the mission first. The labels
// stay the same, and objects are left out unless asked for.
MapPicture picture_of(const std::string& mission_text, PictureSide side, bool objects = false) {
  const MissionTree mission = read_mission(mission_text, "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  PictureOptions options;
  options.side = side;
  options.objects = objects;
  return draw_map_picture(mission, &labels, options);
}

TEST(MapPicture, EachSideSeesOnlyItsCoalitionsEnabledIcons) {
  const std::string allied = picture_of(testing::sound_mission, PictureSide::allied).svg;
  // Presence is checked with the end of the text element, to show that the label is drawn as text;
  // absence is checked with the bare name, so that any trace of it fails.
  EXPECT_NE(allied.find(">Home field</text>"), std::string::npos);
  EXPECT_EQ(allied.find("Axis point"), std::string::npos);
  const std::string axis = picture_of(testing::sound_mission, PictureSide::axis).svg;
  EXPECT_NE(axis.find(">Axis point</text>"), std::string::npos);
  EXPECT_EQ(axis.find("Home field"), std::string::npos);

  std::string disabled = testing::sound_mission;
  // rfind reaches the last such line, which belongs to the axis icon. Both texts are 12 characters
  // long, and replace throws if the mission holds no such line.
  disabled.replace(disabled.rfind("Enabled = 1;"), 12, "Enabled = 0;");
  EXPECT_EQ(picture_of(disabled, PictureSide::axis).svg.find("Axis point"), std::string::npos);
}

TEST(MapPicture, TitleComesFromTheOptionsAndTheLabels) {
  const std::string svg = picture_of(testing::sound_mission, PictureSide::allied).svg;
  EXPECT_NE(svg.find(">Test mission</text>"), std::string::npos);
  // The literal is split before "C" because a hex escape takes every hex digit that follows;
  // "\xB0C" would be read as one escape too large for a char.
  EXPECT_NE(svg.find(">15.9.1942 12:30, Medium clouds at 1200 m, 7 \xC2\xB0" "C, wind 7 m/s from 164\xC2\xB0 \xE2\x80\x94 allied briefing map</text>"),
            std::string::npos)
      << svg;
}

TEST(MapPicture, RendersTheIconInItsColourAtItsPlaceNorthUp) {
  testing::RunFixture folder;
  for (const PictureSide side : {PictureSide::allied, PictureSide::axis}) {
    const MapPicture picture = picture_of(testing::sound_mission, side, true);
    const auto pixels = testing::rendered(picture.svg, folder.folder());
    if (!pixels) GTEST_SKIP() << "rsvg-convert or libpng missing";
    // The frame's coordinates are used as pixel positions below, which holds only when one picture
    // unit is one pixel. ASSERT stops the test before pixels are read at the wrong places.
    ASSERT_EQ(pixels->width, 1200);
    const bool allied = side == PictureSide::allied;
    // The two icons lie 1500 apart on both axes, so each can be probed without touching the other,
    // and a swap of sides would show the wrong colour.
    const PicturePoint shown = allied ? picture.frame.to_picture(10000, 20000) : picture.frame.to_picture(11500, 21500);
    const PicturePoint hidden = allied ? picture.frame.to_picture(11500, 21500) : picture.frame.to_picture(10000, 20000);
    const Rgb at_icon = pixels->at(shown.x, shown.y);
    EXPECT_TRUE(testing::near(at_icon, allied ? allied_icon : axis_icon))
        << at_icon.red << "," << at_icon.green << "," << at_icon.blue;
    // North up: the axis icon lies north-east of the allied one.
    EXPECT_GT(picture.frame.to_picture(11500, 21500).x, picture.frame.to_picture(10000, 20000).x);
    // Picture rows count downwards, so the more northern point must have the smaller y.
    EXPECT_LT(picture.frame.to_picture(11500, 21500).y, picture.frame.to_picture(10000, 20000).y);
    // The other side's icon is not drawn; only the plane's small marker may stand near it.
    if (allied) {
      const Rgb empty = pixels->at(hidden.x, hidden.y);
      EXPECT_TRUE(testing::near(empty, background)) << empty.red << "," << empty.green << "," << empty.blue;
    }
    // A point 150 pixels inside the frame's top left corner stands for bare map; it shows that the
    // icon colours are not simply spread over the picture.
    const Rgb corner = pixels->at(picture.frame.left + 150, picture.frame.top + 150);
    EXPECT_TRUE(testing::near(corner, background)) << corner.red << "," << corner.green << "," << corner.blue;
  }
}

// An icon far beyond any map, alone or beside others: the picture used to step its grid
// from 1e20 by a kilometre, which changes nothing, until memory ran out.
TEST(MapPicture, PositionsBeyondAnyMapAreDrawnAtItsEdgeAndTheGridEnds) {
  // At 1e20 neighbouring doubles lie 16384 apart, so adding 1000 gives the same number again.
  // 9.9e15 and 1e7 do advance, but from zero would take 9.9e12 and 10,000 steps of a kilometre.
  for (const char* far : {"1e20", "-1e300", "9.9e15", "1e7"}) {
    std::string mission = testing::sound_mission;
    // Only the last match moves, the axis icon, whose label must still be drawn below.
    mission.replace(mission.rfind("XPos = 11500.000;"), 17, std::string("XPos = ") + far + ";");
    for (const bool objects : {false, true}) {
      const std::string svg = picture_of(mission, PictureSide::axis, objects).svg;
      EXPECT_NE(svg.find(">Axis point</text>"), std::string::npos) << far;
      // The size limit catches a grid that ends but is far too long: 10,000 lines of more than 10
      // bytes each would already exceed it.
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
  // U+FFFD, the Unicode replacement character, in UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  // An encoded surrogate is replaced as a whole, one mark for its three bytes, while stray or cut
  // bytes get one mark each: "\xE2\x82" becomes two. A control character is dropped without a
  // mark.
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
    // The raw text should pass only if escaping left it alone or, as in the last case, changed
    // nothing but markup characters. Without the '<' exception that case would fail, as its
    // characters are all allowed.
    EXPECT_EQ(is_xml_text(c.text), c.text == c.escaped || c.text.find('<') != std::string::npos) << c.text;
  }
  // Through the labels into the picture and the page.
  const MissionTree mission = read_mission(testing::sound_mission, "m.mission");
  // The title, the briefing and an icon's label each carry a different forbidden character, so a
  // path that forgets to escape one of them fails below.
  const LabelTable labels =
      read_label_table("0:Title \xED\xB0\x80\n1:Briefing \xEF\xBF\xBF\n3:Home \xED\xA0\x80\n5:x\n", "m.eng");
  const MapPicture picture = draw_map_picture(mission, &labels, {});
  EXPECT_TRUE(is_xml_text(picture.svg));
  EXPECT_TRUE(is_xml_text(briefing_page_html(mission, &labels, picture, "m")));
}

TEST(MarkupText, LabelsKeepOnlyTheBriefingTags) {
  struct Case {
    const char* label;
    const char* html;
    const char* plain;
  };
  // Plain text drops <b> without a trace, while <br> and a run of list tags leave one space. A <b>
  // with an attribute is not kept as a tag, yet its </b> is, since each tag is judged by itself.
  // Plain text still holds unknown tags unescaped, so it needs escaping before it goes into
  // markup.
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

// The briefing page in a real browser: the picture at the top left with the icon in its
// colour, and the briefing text beside it.
TEST(BriefingPage, ShowsThePictureAndTheBriefingInABrowser) {
  const MissionTree mission = read_mission(testing::sound_mission, "m.mission");
  const LabelTable labels = read_label_table(testing::sound_labels, "m.eng");
  const MapPicture picture = draw_map_picture(mission, &labels, {});
  const std::string page = briefing_page_html(mission, &labels, picture, "m");
  // These text checks come before the skip, so they run on machines without a browser too.
  EXPECT_NE(page.find("<h1>Test mission</h1>"), std::string::npos);
  EXPECT_NE(page.find("<b>Situation:</b> calm<br>Take off &amp; look around."), std::string::npos);
  EXPECT_NE(page.find("by Tester"), std::string::npos);

  if (!testing::have_program("chromium")) GTEST_SKIP() << "chromium missing";
  testing::RunFixture folder;
  const auto page_file = folder.folder() / "briefing.html";
  const auto shot = folder.folder() / "shot.png";
  testing::write_file(page_file, page);
  // The profile lies in the fixture's folder, so the user's own is left alone. Scale factor 1 and
  // hidden scrollbars make one page unit one pixel over the full width of 1800.
  const std::string browser =
      "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 "
      "--window-size=1800,1000 --user-data-dir=" + testing::shell_quoted(folder.folder() / "profile") + " ";
  ASSERT_EQ(testing::run_shell(browser + "--screenshot=" + testing::shell_quoted(shot) + " " +
                               testing::shell_quoted(page_file) + " >/dev/null 2>&1"),
            0);
  const auto pixels = testing::read_png(shot);
  if (!pixels) GTEST_SKIP() << "libpng missing";
  ASSERT_EQ(pixels->width, 1800);
  // The picture starts at the page's top left corner at full size, so its frame coordinates serve
  // as screenshot pixels without an offset.
  const PicturePoint icon = picture.frame.to_picture(10000, 20000);
  const Rgb at_icon = pixels->at(icon.x, icon.y);
  EXPECT_TRUE(testing::near(at_icon, allied_icon)) << at_icon.red << "," << at_icon.green << "," << at_icon.blue;
  const Rgb map = pixels->at(picture.frame.left + 150, picture.frame.top + 150);
  EXPECT_TRUE(testing::near(map, background)) << map.red << "," << map.green << "," << map.blue;
  // The briefing column beside the picture holds dark text pixels, the page elsewhere is white.
  int dark = 0;
  // Counts pixels with red below 90 in the top 300 rows, from 20 pixels right of the picture to
  // column 1779. Pixels::at gives -1 outside the image, which would count as dark, so the width is
  // asserted first.
  for (int y = 0; y < 300; ++y) {
    for (int x = static_cast<int>(picture.width) + 20; x < 1780; ++x) dark += pixels->at(x, y).red < 90;
  }
  EXPECT_GT(dark, 200);
  // Ten pixels inside the window's lower right corner, clear of picture and text.
  EXPECT_TRUE(testing::near(pixels->at(1790, 990), Rgb{255, 255, 255}));

  // The dump is the page as the browser parsed it, so finding the icon's label there shows that
  // the embedded SVG came through the HTML parser whole.
  const auto dom = folder.folder() / "dom.html";
  ASSERT_EQ(testing::run_shell(browser + "--dump-dom " + testing::shell_quoted(page_file) + " >" +
                               testing::shell_quoted(dom) + " 2>/dev/null"),
            0);
  const std::string text = testing::read_file(dom);
  EXPECT_NE(text.find("<h1>Test mission</h1>"), std::string::npos) << text;
  EXPECT_NE(text.find("Take off &amp; look around."), std::string::npos);
  EXPECT_NE(text.find(">Home field</text>"), std::string::npos);
}

}  // namespace
}  // namespace missiongen
