/*
 * Checks the edits made to mission text: reading and writing poses by name, moving linked entities
 * onto their objects, cutting a group into its child blocks, and shifting or turning a whole
 * group. Small builders lay out objects and groups as text, and many expected results come from
 * the same builders, so a comparison covers every character and not just the numbers. Two tests
 * instead replay the edit as plain successive replacements and demand the same text from the
 * faster code. Faults are checked through the names their messages must hold, not through full
 * wording. The shared sample texts are constants, so no test depends on another having run.
 */
#include "mission_text/block.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// The values are kept as text so that a test decides their exact spelling: "1.5" against "1.500"
// shows whether a value was rewritten, and "x" or "east" can stand where a number belongs.
struct PoseText {
  std::string x, y, z, rx, ry, rz;
};

// An object block laid out as in a mission: keyword and braces at `indent`, fields two
// spaces deeper, Name before the pose fields.
std::string object(std::string_view name, int index, const PoseText& p, const std::string& indent = "  ") {
  // The block ends right after the line with its closing brace. The empty line that separates
  // blocks in a mission is left to the caller, which is why expected blocks often read object(...)
  // + "\n".
  const std::string field = indent + "  ";
  return indent + "Vehicle\n" + indent + "{\n" + field + "Name = \"" + std::string(name) + "\";\n" + field +
         "Index = " + std::to_string(index) + ";\n" + field + "LinkTrId = 0;\n" + field + "XPos = " + p.x + ";\n" +
         field + "YPos = " + p.y + ";\n" + field + "ZPos = " + p.z + ";\n" + field + "XOri = " + p.rx + ";\n" +
         field + "YOri = " + p.ry + ";\n" + field + "ZOri = " + p.rz + ";\n" + field +
         "Model = \"graphics\\artillery\\zis3\\zis3.mgm\";\n" + indent + "}\n";
}

// The head carries an Index of its own, 10, which must not be counted as a child.
const std::string flak_head = "Group\n{\n  Name = \"Flak site\";\n  Index = 10;\n  Desc = \"AA guns\";\n";

// A top-level group: each child followed by one empty line, "}" in column 0.
std::string group_of(const std::vector<std::string>& children, const std::string& head = flak_head) {
  // Children are passed without their empty line, since it is added here; one that already has it
  // would be followed by two.
  std::string text = head;
  for (const auto& child : children) text += child + "\n";
  return text + "}\n\n";
}

// Only a GenerationError becomes a message; any other exception escapes and fails the test. The
// text for "nothing thrown" holds none of the names the tests search for, so a missing fault fails
// them too.
std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const GenerationError& error) {
    return error.what();
  }
  return "no error";
}

// ---------------------------------------------------------------- get_coords / set_coords

const std::string two_objects = object("Truck 10", 3, {"1.5", "2", "3", "0", "45", "0"}, "") + "\n" +
                                object("Truck", 4, {"10.000", "20.000", "-30.250", "0.00", "90.00", "0.00"}, "") + "\n";

// The quotes belong to the search text: "Truck" with both quotes skips the block named "Truck 10",
// because there a blank follows the k and not a quote.
TEST(GetCoords, ReadsTheFieldsAfterTheFirstOccurrenceOfTheName) {
  EXPECT_EQ(get_coords(two_objects, "\"Truck\""), Position(10, 20, -30.25, 0, 90, 0));
  // Plain search: an unquoted prefix finds the first block.
  EXPECT_EQ(get_coords(two_objects, "Truck"), Position(1.5, 2, 3, 0, 45, 0));
}

// Each message must name both the object and the field at fault, as that is what lets a user find
// the place in a long mission.
TEST(GetCoords, MissingNameFieldOrNumberStopsTheRunNamingThem) {
  const std::string absent = message_of([] { (void)get_coords(two_objects, "\"Lorry\""); });
  EXPECT_NE(absent.find("\"Lorry\""), std::string::npos) << absent;

  // ZOri is left out here and appended with an unreadable value further down, so the same text
  // serves for the missing field and for the bad number.
  const std::string text = "  Name = \"P1\";\n  XPos = 1;\n  YPos = 2;\n  ZPos = 3;\n  XOri = 0;\n  YOri = 0;\n";
  const std::string no_field = message_of([&] { (void)get_coords(text, "\"P1\""); });
  EXPECT_NE(no_field.find("ZOri"), std::string::npos) << no_field;
  EXPECT_NE(no_field.find("P1"), std::string::npos) << no_field;

  const std::string bad = message_of([&] { (void)get_coords(text + "  ZOri = north;\n", "\"P1\""); });
  EXPECT_NE(bad.find("ZOri"), std::string::npos) << bad;
  EXPECT_NE(bad.find("P1"), std::string::npos) << bad;
}

// Values are rounded but not otherwise changed: 1234.56789 becomes 1234.568, -0.0001 keeps its
// sign as -0.000, and the angles -90 and 360 are not brought into one turn.
TEST(SetCoords, WritesThreeDecimalsIntoTheNamedBlockOnly) {
  const std::string result = set_coords(two_objects, Position(5, -0.0001, 1234.56789, 0, -90, 360), "\"Truck\"");
  EXPECT_EQ(result, object("Truck 10", 3, {"1.5", "2", "3", "0", "45", "0"}, "") + "\n" +
                        object("Truck", 4, {"5.000", "-0.000", "1234.568", "0.000", "-90.000", "360.000"}, "") +
                        "\n");
  // An absent name leaves the text as it was, whereas get_coords stops the run for the same name.
  EXPECT_EQ(set_coords(two_objects, Position(1, 2, 3), "\"Lorry\""), two_objects);
}

// The field-by-field edit made the slow way: one whole-text replacement per field.
std::string set_coords_field_by_field(std::string_view text, const Position& p, std::string_view name) {
  // The start is found once and stays valid through all six edits, since each one changes text
  // only behind it. A field in front of the name is therefore out of reach.
  const auto at = text.find(name);
  if (at == std::string_view::npos) return std::string(text);
  std::string result(text);
  const std::pair<const char*, double> fields[] = {{"XPos = ", p.x},  {"YPos = ", p.y},  {"ZPos = ", p.z},
                                                   {"XOri = ", p.rx}, {"YOri = ", p.ry}, {"ZOri = ", p.rz}};
  // Each replacement searches the result of the one before, so the order of the fields matters
  // wherever one key stands inside another value.
  for (const auto& [key, value] : fields) result = replace_substr(result, key, ";", format_fixed3(value), at);
  return result;
}

// Irregular text is where a single pass could part from successive edits. In "N XPos = 1 YPos =
// 2;" the value of XPos runs up to the first ";", so writing it removes the YPos key before that
// field's turn comes.
TEST(SetCoords, MatchesFieldByFieldReplacementOnIrregularText) {
  const Position pose(1, 2, 3, 4, 5, 6);
  const char* texts[] = {
      "XPos = 9; N YOri = 1; XPos = 2; ZOri = 3; YPos = 4; ZPos = 5; XOri = 6; XPos = 7;",  // out of order
      "N XPos = 1 YPos = 2; ZPos = 3; XOri = 4; YOri = 5; ZOri = 6;",  // a key inside an earlier value
      "N YPos = 2 XPos = 1; ZPos = 3",                                  // an earlier edit inside a later value
      "N ZOri = 1 XPos = 2 YPos = 3",                                   // no ";" at all
      "N XPos = ; YPos = 1; ZOri = 2;",                                 // empty value, missing fields
      "XPos = 1; YPos = 2; N",                                          // fields only before the name
      "N XPos = 1;XPos = 2;YPos = 3;",
  };
  for (const char* text : texts) {
    EXPECT_EQ(set_coords(text, pose, "N"), set_coords_field_by_field(text, pose, "N")) << text;
  }
}

// ---------------------------------------------------------------- Block

std::string plane_block(std::string_view index, std::string_view link, std::string_view x) {
  // There is no XOri or ZOri, so moving an entity must not require a full pose from its object.
  // YOri is 90 to make a wrongly copied heading visible in the entity, whose own is 0.
  return "  Plane\n  {\n    Name = \"Blue 1\";\n    Index = " + std::string(index) + ";\n    LinkTrId = " +
         std::string(link) + ";\n    XPos = " + std::string(x) + ";\n    YPos = 50.000;\n    ZPos = 7.500;\n" +
         "    YOri = 90.000;\n  }\n\n";
}

std::string entity_block(std::string_view index, std::string_view object) {
  // Index stands before Name here and after it in the plane, so finding a block's Index must not
  // depend on that order.
  return "  MCU_TR_Entity\n  {\n    Index = " + std::string(index) +
         ";\n    Name = \"Plane entity\";\n    XPos = 1.000;\n    YPos = 2.000;\n    ZPos = 3.000;\n" +
         "    XOri = 0.00;\n    YOri = 0.00;\n    Enabled = 1;\n    MisObjID = " + std::string(object) + ";\n  }\n\n";
}

// An entity moves only if the link holds both ways: the plane's LinkTrId gives the entity's Index,
// and the entity's MisObjID gives the plane's Index. The cases break one side at a time, and also
// swap the order of the blocks.
TEST(EntitiesOnTheirObjects, MoveEachLinkedEntityOntoItsObjectAndNothingElse) {
  const std::string moved = "    XPos = 100.250;\n    YPos = 50.000;\n    ZPos = 7.500;\n    XOri = 0.00;\n    YOri = 0.00;";
  const std::string unmoved = "    XPos = 1.000;\n    YPos = 2.000;\n    ZPos = 3.000;\n    XOri = 0.00;\n    YOri = 0.00;";
  const struct {
    const char* what;
    std::string group;
    bool moves;
  } cases[] = {
      {"an entity after its plane", plane_block("10", "11", "100.25") + entity_block("11", "10"), true},
      {"an entity before its plane", entity_block("11", "10") + plane_block("10", "11", "100.25"), true},
      // "Index = 11;" must be a block's own Index, not the end of another number.
      {"an Index that only ends in the link", entity_block("211", "10") + plane_block("10", "11", "100.25"), false},
      {"an entity of another object", plane_block("10", "11", "100.25") + entity_block("11", "12"), false},
      {"no entity linked", plane_block("10", "0", "100.25") + entity_block("11", "10"), false},
      {"a position that does not read", plane_block("10", "11", "east") + entity_block("11", "10"), false},
  };
  for (const auto& c : cases) {
    const std::string result = entities_on_their_objects(c.group);
    // The growth is exact: 1.000 to 100.250 adds two characters, 2.000 to 50.000 adds one, and
    // 3.000 to 7.500 adds none, three in all. Rewriting the plane's own 100.25 with three decimals
    // would add a fourth.
    EXPECT_NE(result.find(c.moves ? moved : unmoved), std::string::npos) << c.what << "\n" << result;
    // The plane itself and the entity's orientation are never touched.
    EXPECT_EQ(result.size() - c.group.size(), c.moves ? 3u : 0u) << c.what;
  }
}

TEST(Block, ReadsItsPoseAndRewritesAllSixValues) {
  Block block(object("Gun 1", 11, {"100", "0", "-20.5", "0.00", "-90.00", "0.00"}));
  EXPECT_EQ(static_cast<const Position&>(block), Position(100, 0, -20.5, 0, -90, 0));
  EXPECT_EQ(block.diagnostic(), "Block located at: (100, 0, -20)");

  // The step in x is too small for three decimals, so 100.0004 is written as 100.000. Values that
  // did not move are rewritten as well, 0.00 as 0.000.
  block.translate(Position(0.0004, 1, 0));
  const std::string expected = object("Gun 1", 11, {"100.000", "1.000", "-20.500", "0.000", "-90.000", "0.000"});
  EXPECT_EQ(block.text_form(), expected);
  // Once the text form is taken, text() gives the rewritten text too. The next call starts from
  // that text, where "100" has grown to "100.000", so remembered places must have moved along with
  // the values.
  EXPECT_EQ(block.text(), expected);
  EXPECT_EQ(block.text_form(), expected);
}

// A block remembers where its pose values stand when it is read; its text form is still
// what six replacements one after the other make of the text, also where a key first
// stands inside another value, where the last value has no ";" of its own, and when the
// text form is taken again from the rewritten text.
TEST(Block, TextFormEqualsSixReplacementsOneAfterTheOther) {
  const std::string keys = "    XPos = 1;\n    YPos = 2;\n    ZPos = 3;\n    XOri = 4;\n    YOri = 5;\n    ZOri = 6;";
  const std::string texts[] = {
      "  Block\n  {\n" + keys + "\n  }\n\n",
      // A key inside the Name's value comes first, and is the one the value is read from.
      "  Block\n  {\n    Name = \"ZPos = 9;\";\n" + keys + "\n  }\n\n",
      // The last value has no ";" of its own: it runs to the end of the text.
      "  Block\n  {\n    XPos = 1;\n    YPos = 2;\n    ZPos = 3;\n    YOri = 5;\n    ZOri = 6;\n    XOri = 4",
  };
  // In the second text z is read as 9 from inside the Name, so after the move it is 9 - 1 = 8, not
  // 3 - 1 = 2.
  for (const std::string& text : texts) {
    Block block(text);
    block.translate(Position(0.5, 0.25, -1));
    std::string expected = text;
    const std::array<std::pair<std::string_view, double>, 6> pose{{{"XPos = ", block.x},
                                                                   {"YPos = ", block.y},
                                                                   {"ZPos = ", block.z},
                                                                   {"XOri = ", block.rx},
                                                                   {"YOri = ", block.ry},
                                                                   {"ZOri = ", block.rz}}};
    // The second round runs over text that is already rewritten, on both sides. It fails if the
    // places kept from the first reading are used again after the values changed length.
    for (int round = 0; round < 2; ++round) {
      for (const auto& [key, value] : pose) expected = replace_substr(expected, key, ";", format_fixed3(value), 0, true);
      std::string appended;
      block.append_text_form(appended);
      EXPECT_EQ(appended, expected) << text;
      EXPECT_EQ(block.text_form(), expected) << text;
    }
  }
}

TEST(Block, MissingKeyOrBadValueNamesKeyAndBlock) {
  // LCName stands before Name on purpose: a search for "Name = " that accepts the end of a longer
  // key would report 3 as the block's name and not "Gun 2".
  const std::string no_heading = "  Vehicle\n  {\n    LCName = 3;\n    Name = \"Gun 2\";\n    XPos = 1;\n"
                                 "    YPos = 2;\n    ZPos = 3;\n    XOri = 0;\n    ZOri = 0;\n  }\n\n";
  const std::string missing = message_of([&] { Block block(no_heading); });
  EXPECT_NE(missing.find("YOri"), std::string::npos) << missing;
  EXPECT_NE(missing.find("\"Gun 2\""), std::string::npos) << missing;

  const std::string bad = message_of([] { Block block(object("Gun 3", 12, {"1", "x", "3", "0", "0", "0"})); });
  EXPECT_NE(bad.find("YPos"), std::string::npos) << bad;
  EXPECT_NE(bad.find("\"Gun 3\""), std::string::npos) << bad;
}

// ---------------------------------------------------------------- group_blocks

const std::string gun_a = object("Gun A", 11, {"0.00", "0.00", "0.00", "0.00", "-90.00", "0.00"});
// This gun sets the far corner of the box that starts at Gun A. Its heading of 370 is more than a
// full turn, which shows where headings are brought back into range.
const std::string gun_b = object("Gun B", 12, {"10.00", "4.00", "20.00", "0.00", "370.00", "0.00"});
// Placed at the middle of the other two, so adding it leaves the centre of the box at (5, 2, 10).
const std::string gun_c = object("Gun C", 13, {"5.00", "2.00", "10.00", "0.00", "180.00", "0.00"});

TEST(Group2Block, CutsEachChildFromItsKeywordLineToTheEmptyLineAfterIt) {
  const std::vector<std::string> expected = {gun_a + "\n", gun_b + "\n", gun_c + "\n"};
  EXPECT_EQ(group_blocks(group_of({gun_a, gun_b, gun_c})), expected);
  // Blank lines between children, as the editor leaves them, are dropped.
  EXPECT_EQ(group_blocks(flak_head + gun_a + "  \n\n" + gun_b + "\n\n\n" + gun_c + "  \n}\n\n"), expected);
}

// The number of children is taken from the text, by counting Index fields, and not from the blocks
// found. Text where the two differ gives the results fixed here.
TEST(Group2Block, CountsChildrenByTheIndexFieldsAfterTheGroupsOwn) {
  EXPECT_TRUE(group_blocks(group_of({})).empty());

  // A child without an Index shortens the count: the last child is not taken.
  const std::string no_index = "  MCU_Waypoint\n  {\n    XPos = 1;\n  }\n";
  // One Index, 11, follows the group's own, so one block is cut, and that is the first one, the
  // waypoint.
  EXPECT_EQ(group_blocks(group_of({no_index, gun_a})), std::vector<std::string>{no_index + "\n"});

  // A nested group lengthens it; the list ends when no "{" remains.
  const std::string inner = "  Group\n  {\n    Name = \"Inner\";\n    Index = 20;\n    Desc = \"\";\n" +
                            object("Gun D", 21, {"1", "1", "1", "0", "0", "0"}, "    ") + "\n  }\n";
  // Indexes 20 and 21 ask for two blocks, but one is there. The inner group also holds an empty
  // line after its gun, so its end must be found by matching braces and not by the first empty
  // line.
  EXPECT_EQ(group_blocks(group_of({inner})), std::vector<std::string>{inner + "\n"});
}

TEST(Group2Block, MalformedTextStopsOrEndsWithoutReadingPastTheEnd) {
  EXPECT_TRUE(group_blocks("Group\n  Name = \"NoBrace\";\n  Index = 1;\n  Vehicle\n    Index = 2;\n").empty());

  // The last four characters are the whole closing line, two blanks, brace and line break, so the
  // child's "{" is never matched.
  const std::string unbalanced = flak_head + gun_a.substr(0, gun_a.size() - 4);
  const std::string message = message_of([&] { (void)group_blocks(unbalanced); });
  EXPECT_NE(message.find("\"Flak site\""), std::string::npos) << message;

  // The text ends at the child's closing brace.
  const std::string cut = flak_head + gun_a.substr(0, gun_a.size() - 1);
  // Here only the final line break is cut off. The block is still returned with one, but without
  // the empty line that other blocks carry.
  EXPECT_EQ(group_blocks(cut), std::vector<std::string>{gun_a});
}

// ---------------------------------------------------------------- group transforms

TEST(GetGroupCoords, CentreOfTheBoundingBoxWithZeroAngles) {
  // The child's angles 10, 90 and 20 must not show up in the result, which has a position only.
  EXPECT_EQ(get_group_coords(group_of({object("Gun", 11, {"3", "4", "5", "10", "90", "20"})})), Position(3, 4, 5));
  EXPECT_EQ(get_group_coords(group_of({gun_a, gun_b, gun_c})), Position(5, 2, 10));
}

// The box centre (5, 2, 10) goes to (1000, 50, 2000), a shift of (995, 48, 1990) for both guns.
// Headings come back within one turn, -90 as 270 and 370 as 10, while the target's rx and rz of 30
// have no effect.
TEST(PositionGroup, CentresTheBoxOnTheTargetAndRewritesEveryValue) {
  const std::string result = position_group(group_of({gun_a, gun_b}), Position(1000, 50, 2000, 30, 0, 30));
  EXPECT_EQ(result, group_of({object("Gun A", 11, {"995.000", "48.000", "1990.000", "0.000", "270.000", "0.000"}),
                              object("Gun B", 12, {"1005.000", "52.000", "2010.000", "0.000", "10.000", "0.000"})}));
}

// The centre is (5, 0, 0), so the guns lie 5 to either side in x. A turn of 90 takes +x to +z: Gun
// W goes from 5 in x to 5 in z, at 105, and its heading 270 + 90 wraps to 0.
TEST(PositionGroup, TurnsAboutTheCentreByTheTargetHeading) {
  const std::string east = object("Gun E", 11, {"0", "0", "0", "0", "0", "0"});
  const std::string west = object("Gun W", 12, {"10", "0", "0", "0", "270", "0"});
  EXPECT_EQ(position_group(group_of({east, west}), Position(100, 0, 100, 0, 90, 0)),
            group_of({object("Gun E", 11, {"100.000", "0.000", "95.000", "0.000", "90.000", "0.000"}),
                      object("Gun W", 12, {"100.000", "0.000", "105.000", "0.000", "0.000", "0.000"})}));
}

// An all-zero pivot means a plain shift, which keeps -90 as written. Any other pivot, even one
// with just an x, takes the turning path, where -90 becomes 270 although the turn is 0.
TEST(MoveGroup, ShiftsAndTurnsOnlyWhenThePivotIsNotAllZero) {
  const std::string group = group_of({object("Gun", 11, {"1", "2", "3", "0", "-90", "0"})});
  EXPECT_EQ(move_group(group, Position(10, 20, 30)),
            group_of({object("Gun", 11, {"11.000", "22.000", "33.000", "0.000", "-90.000", "0.000"})}));
  EXPECT_EQ(move_group(group, Position(10, 20, 30), Position(7)),
            group_of({object("Gun", 11, {"11.000", "22.000", "33.000", "0.000", "270.000", "0.000"})}));
  // The shift comes before the turn: (1, 2, 3) moves to (10, 0, 0), and 90 degrees about the
  // origin makes that (0, 0, 10). Turning first would end at (6, 0, -2).
  EXPECT_EQ(move_group(group, Position(9, -2, -3), Position(0, 0, 0, 0, 90, 0)),
            group_of({object("Gun", 11, {"0.000", "0.000", "10.000", "0.000", "0.000", "0.000"})}));
}

TEST(MoveGroup, RebuildsTheHeadAndClosesInColumnZero) {
  // A group nested one level deep, as find_group returns it: deeper indentation, an extra
  // group field and the closing brace indented by two.
  const std::string nested = "Group\n{\n  Name = \"Convoy 1\";\n    Index = 5;\n    Desc = \"Trucks\";\n"
                             "    Enabled = 1;\n" +
                             object("Truck", 6, {"0", "0", "0", "0", "0", "0"}, "    ") + "\n  }\n\n";
  // Only Name, Index and Desc return in the new head, so Enabled is gone. The child keeps its
  // four-space indentation.
  EXPECT_EQ(move_group(nested, Position(1, 0, 0)),
            "Group\n{\n  Name = \"Convoy 1\";\n  Index = 5;\n  Desc = \"Trucks\";\n" +
                object("Truck", 6, {"1.000", "0.000", "0.000", "0.000", "0.000", "0.000"}, "    ") + "\n}\n\n");
}

// Without children there is no box and so no centre. Moving has nothing to do and returns the same
// text, but the two calls that need a centre stop with a message naming the group.
TEST(GroupTransforms, GroupWithoutChildren) {
  const std::string empty = group_of({});
  EXPECT_EQ(move_group(empty, Position(1, 2, 3), Position(4, 5, 6, 0, 90, 0)), empty);
  for (const auto& message : {message_of([&] { (void)get_group_coords(empty); }),
                              message_of([&] { (void)position_group(empty, Position(1, 2, 3)); })}) {
    EXPECT_NE(message.find("\"Flak site\""), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace missiongen
