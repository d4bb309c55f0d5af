/*
 * Tests the mission check against rules of the game on who starts the logic, who flies the planes,
 * and which countries, skins and kinds of block are valid. Each case plants a change in the text
 * of a small sound mission, runs the check on it, and compares the complete lists of problems and
 * notes with the expected ones, so a surplus finding fails a case just as a lacking one does. The
 * expected texts are built from the planted mission, because the line numbers they quote move with
 * the text put in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mission_text/text_encoding.h"
#include "review/mission_check.h"
#include "support/check_fixture.h"

namespace missiongen {
namespace {

using testing::at_line;
using testing::line_of;
using testing::replaced;
using testing::sound_labels;
using testing::sound_mission;

// The labels are the sound ones whichever mission is given, so a difference between two reports
// comes from the mission text.
CheckReport check(const std::string& mission) {
  const std::string labels = encode_labels(sound_labels);
  return check_mission(encode_mission(mission), "m.mission", labels, "m.eng");
}

// For the messages that name further blocks by line within their text. Where a keyword occurs more
// than once, the callers pass a longer marker that runs on to the block's Index or Name.
std::string line(const std::string& text, std::string_view marker) { return std::to_string(line_of(text, marker)); }

// Adds blocks before the end line.
std::string with_blocks(const std::string& mission, std::string_view blocks) {
  // At the end of the mission, new blocks leave the line numbers of the fixture's own blocks as
  // they were.
  return replaced(mission, "# end of file", std::string(blocks) + "\n# end of file");
}

// The plane of the fixture with these fields added (a ground start, an AI level, a model...).
std::string plane_with(const std::string& mission, std::string_view fields) {
  // Finds the plane by its Country line standing right before the closing brace. The fields must
  // end in a newline, since the brace follows them directly, and once they are in, the pattern no
  // longer fits this plane: give all of them in one call.
  return replaced(mission, "  Country = 101;\n}", "  Country = 101;\n" + std::string(fields) + "}");
}

// The fixture as a single-player mission (MissionType 0). PlayerConfig is there but empty, and the
// cases below replace that empty value to name a plane.
std::string single(const std::string& mission) {
  return replaced(mission, "  Temperature = 7;\n", "  Temperature = 7;\n  PlayerConfig = \"\";\n  MissionType = 0;\n");
}

// The text of the fixture's begin block itself, which the tests replace with nothing to take the
// event source away. It has to match the fixture to the letter. Its target 12 is the timer.
const std::string no_begin_block =
    "MCU_TR_MissionBegin\n{\n  Index = 15;\n  Name = \"begin\";\n  Targets = [12];\n  Objects = [];\n  Enabled = 1;\n}\n";

// A take-off command for the fixture's plane (its entity 11), and a second plane, a
// wingman whose entity follows the first's.
const std::string take_off = "MCU_CMD_TakeOff\n{\n  Index = 30;\n  Name = \"command Take off\";\n  Targets = [];\n"
                             "  Objects = [11];\n  NoTaxiTakeoff = 0;\n}\n";
// Plane 40 and its entity 41 point at each other through LinkTrId and MisObjID, and the entity's
// target 11, the entity of the first plane, makes it a follower. It is an AI plane on the ground
// itself, so whether it counts as parked depends on its leader.
const std::string wingman = "Plane\n{\n  Name = \"Blue 2\";\n  Index = 40;\n  LinkTrId = 41;\n  Country = 101;\n"
                            "  StartInAir = 2;\n  AILevel = 2;\n}\n"
                            "MCU_TR_Entity\n{\n  Index = 41;\n  Name = \"Plane entity\";\n  Targets = [11];\n"
                            "  Objects = [];\n  Enabled = 1;\n  MisObjID = 40;\n}\n";

// One planted mission with all the check should say of it. The expected lists are functions of the
// mission text because they quote its line numbers. Many of the functions capture locals of their
// test by reference, so they must run before that test ends, as expect_cases does.
struct Case {
  const char* what;
  std::function<std::string()> mission;
  // The problems and notes of the game's rules, from the mission as planted.
  std::function<std::vector<std::string>(const std::string&)> problems;
  // Without an entry of its own a case expects no notes at all, which is still compared.
  std::function<std::vector<std::string>(const std::string&)> notes = [](const std::string&) {
    return std::vector<std::string>{};
  };
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Built once, so that the check and both expected lists work from the same text.
    const std::string mission = c.mission();
    const CheckReport report = check(mission);
    EXPECT_EQ(report.problems, c.problems(mission)) << c.what;
    EXPECT_EQ(report.notes, c.notes(mission)) << c.what;
  }
}

// For a case that expects no problems: that field has no default, unlike the notes.
std::vector<std::string> none(const std::string&) { return {}; }

TEST(GameRules, LogicThatCanNeverFire) {
  expect_cases({
      {"no event source at all", [] { return replaced(sound_mission, no_begin_block, ""); },
       [](const std::string& m) {
         // With no source anywhere the check makes one statement about the whole mission, not the
         // "can never fire" list of the next case. The timer is the one block it counts as
         // waiting.
         return std::vector<std::string>{
             at_line(m, "MCU_Timer") +
             "the logic never starts: 1 logic block waits for a signal, and no event source sends one (no "
             "MCU_TR_MissionBegin, no entity or complex trigger event): MCU_Timer 12 \"timer\" on line " +
             line(m, "MCU_Timer")};
       }},
      // A counter nothing counts into, and a loop of waypoints nothing enters.
      {"blocks that wait for a signal no source sends",
       [] {
         // Having a link is not enough, a source must lead to it. Counter 20 points at the timer,
         // but nothing points at the counter; waypoints 21 and 22 target only each other; waypoint
         // 23 leads into that loop, and nothing leads to 23. That makes four blocks, though the
         // fixture's begin block still starts its timer.
         return with_blocks(sound_mission,
                            "MCU_Counter\n{\n  Index = 20;\n  Targets = [12];\n}\n"
                            "MCU_Waypoint\n{\n  Index = 21;\n  Name = \"wp_1\";\n  Targets = [22];\n}\n"
                            "MCU_Waypoint\n{\n  Index = 22;\n  Name = \"wp_2\";\n  Targets = [21];\n}\n"
                            "MCU_Waypoint\n{\n  Index = 23;\n  Targets = [21];\n  Objects = [11];\n}\n");
       },
       [](const std::string& m) {
         // The message names the first three blocks and counts the rest, so four give "and 1
         // more". A block without a Name, like the counter, appears with its kind and index alone.
         return std::vector<std::string>{
             at_line(m, "MCU_Counter") +
             "4 logic blocks that no event source reaches through Targets can never fire: MCU_Counter 20 on line " +
             line(m, "MCU_Counter") + ", MCU_Waypoint 21 \"wp_1\" on line " + line(m, "MCU_Waypoint") +
             ", MCU_Waypoint 22 \"wp_2\" on line " + line(m, "MCU_Waypoint\n{\n  Index = 22") + " and 1 more"};
       }},
      // As the editor's missions hold a few: a note.
      {"a timer nothing starts, what only it starts, and a block linked to nothing",
       [] {
         // Three blocks count as left over: timer 20, which no signal reaches; effect 21, which
         // only that timer starts; and waypoint 22, which has no targets and which nothing
         // targets. Its Objects entry does not save it. Waypoint 23 of the case before had a
         // target, and so was a problem and not a note. The influence area, with no targets, is
         // not counted.
         return with_blocks(sound_mission,
                            "MCU_Timer\n{\n  Index = 20;\n  Name = \"IN fires\";\n  Targets = [21];\n}\n"
                            "MCU_CMD_Effect\n{\n  Index = 21;\n  Targets = [];\n  Objects = [11];\n}\n"
                            "MCU_Waypoint\n{\n  Index = 22;\n  Targets = [];\n  Objects = [11];\n}\n"
                            "MCU_TR_InfluenceArea\n{\n  Index = 23;\n  Targets = [];\n}\n");
       },
       none,
       [](const std::string& m) {
         // The note stands at the first of the blocks it counts, in this case the timer.
         return std::vector<std::string>{
             at_line(m, "MCU_Timer\n{\n  Index = 20") +
             "note: 3 logic blocks left over, which nothing starts (a timer no signal reaches, a block linked to "
             "nothing, and what only they start): MCU_Timer 20 \"IN fires\" on line " +
             line(m, "MCU_Timer\n{\n  Index = 20") + ", MCU_CMD_Effect 21 on line " + line(m, "MCU_CMD_Effect") +
             ", MCU_Waypoint 22 on line " + line(m, "MCU_Waypoint")};
       }},
  });
}

// Each mission loses its begin block and gets one other source that signals timer 12: an event or
// a report of the plane's entity, an event of a complex trigger, or a server input. If the check
// did not know one of them, it would say that the logic never starts.
TEST(GameRules, EveryKindOfEventSourceStartsTheLogic) {
  const std::string without_begin = replaced(sound_mission, no_begin_block, "");
  // An event sends its signal to the block in TarId, not through Targets. The complex trigger
  // below has empty Targets, so this is its only way to the timer.
  const std::string events = "  OnEvents\n  {\n    OnEvent\n    {\n      Type = 6;\n      TarId = 12;\n    }\n  }\n";
  const std::string reports = "  OnReports\n  {\n    OnReport\n    {\n      Type = 3;\n      CmdId = 12;\n"
                              "      TarId = 12;\n    }\n  }\n";
  for (const std::string& mission : {
           replaced(without_begin, "  MisObjID = 10;\n", "  MisObjID = 10;\n" + events),
           replaced(without_begin, "  MisObjID = 10;\n", "  MisObjID = 10;\n" + reports),
           with_blocks(without_begin, "MCU_TR_ComplexTrigger\n{\n  Index = 20;\n  Targets = [];\n  Objects = [];\n" +
                                          events + "}\n"),
           with_blocks(without_begin, "MCU_TR_ServerInput\n{\n  Index = 20;\n  Targets = [12];\n}\n"),
       }) {
    const CheckReport report = check(mission);
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.problems.empty()) << mission << report.problems.front();
  }
}

TEST(GameRules, AIPlanesOnTheGroundNeedATakeOffCommandThatASourceReaches) {
  // The expected finding for the lone plane, shared by the cases where nothing orders it. It
  // stands at the plane's StartInAir line and is worded for one plane; the case with two planes
  // has its own text.
  const auto parked = [](const std::string& m) {
    return std::vector<std::string>{at_line(m, "StartInAir") +
                                    "1 plane starts on the ground (StartInAir 1 or 2) as AI, and no take-off command "
                                    "(MCU_CMD_TakeOff) that an event source reaches orders it or a leader it follows: "
                                    "it stays parked: Plane 10 \"Blue 1\" on line " + line(m, "Plane")};
  };
  // The base of most cases below: on the ground and flown by the AI. Each of them adds what should
  // clear the plane, or what should fail to.
  const std::string ai_on_ground = plane_with(sound_mission, "  StartInAir = 2;\n  AILevel = 2;\n");
  // Adding the block alone leaves it unreached. Adding its index 30 to the list that held only 13
  // puts the take-off on the chain that the mission begin starts.
  const std::string ordered = replaced(with_blocks(ai_on_ground, take_off), "Targets = [13];", "Targets = [13, 30];");
  expect_cases({
      {"AI parked, no take-off", [&] { return ai_on_ground; }, parked},
      {"AI on the runway, no take-off", [] { return plane_with(sound_mission, "  StartInAir = 1;\n  AILevel = 4;\n"); },
       parked},
      // A lone block that nothing starts is a left-over; the plane it was for stays parked.
      {"a take-off that nothing starts", [&] { return with_blocks(ai_on_ground, take_off); }, parked,
       [](const std::string& m) {
         // One missing link gives two findings: the plane is a problem, since an order nothing
         // starts does not count, and the order itself is a note.
         return std::vector<std::string>{
             at_line(m, "MCU_CMD_TakeOff") +
             "note: 1 logic block left over, which nothing starts (a timer no signal reaches, a block linked to "
             "nothing, and what only they start): MCU_CMD_TakeOff 30 \"command Take off\" on line " +
             line(m, "MCU_CMD_TakeOff")};
       }},
      {"a take-off the mission begin starts", [&] { return ordered; }, none},
      {"a wingman that follows an ordered leader", [&] { return with_blocks(ordered, wingman); }, none},
      {"a wingman whose leader no order reaches",
       [&] { return with_blocks(ai_on_ground, wingman); },
       [](const std::string& m) {
         // The wingman leads to entity 11, whose plane has no order either, so both are counted
         // and the wording turns to the plural. One finding covers the two, at the first plane's
         // line.
         return std::vector<std::string>{at_line(m, "StartInAir") +
                                         "2 planes start on the ground (StartInAir 1 or 2) as AI, and no take-off "
                                         "command (MCU_CMD_TakeOff) that an event source reaches orders them or a "
                                         "leader they follow: they stay parked: Plane 10 \"Blue 1\" on line " +
                                         line(m, "Plane") + ", Plane 40 \"Blue 2\" on line " +
                                         line(m, "Plane\n{\n  Name = \"Blue 2\"")};
       }},
      {"a wingman of the player",
       [] { return with_blocks(plane_with(sound_mission, "  StartInAir = 2;\n  AILevel = 0;\n"), wingman); }, none},
      {"a cooperative player's seat",
       [] { return plane_with(sound_mission, "  StartInAir = 2;\n  AILevel = 2;\n  CoopStart = 1;\n"); }, none},
      {"an air start", [] { return plane_with(sound_mission, "  StartInAir = 0;\n  AILevel = 2;\n"); }, none},
      // The catalogue of the editor's kinds says MissionType 201: who flies is left alone.
      {"a mission type the check does not know",
       [&] { return replaced(ai_on_ground, "  Temperature = 7;\n", "  Temperature = 7;\n  MissionType = 201;\n"); },
       none,
       [](const std::string& m) {
         // The same parked plane is a problem in the first case. Under a mission type outside 0, 1
         // and 2 the check does not judge who flies, and says so in a note, so that the silence is
         // not taken for a pass.
         return std::vector<std::string>{at_line(m, "MissionType") +
                                         "note: MissionType 201 is none of single (0), cooperative (1) and dogfight "
                                         "(2): who flies the planes is not checked"};
       }},
  });
}

TEST(GameRules, ASingleMissionHasOnePlaneForThePlayer) {
  // PlayerConfig is compared with the Script of the player's plane, so the plane needs one for the
  // cases below.
  const std::string script = "  Script = \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\";\n";
  // A single mission with exactly one plane for the player. Its PlayerConfig is still empty, which
  // by itself draws the note expected further down.
  const std::string player = plane_with(single(sound_mission), script + "  AILevel = 0;\n");
  // The same wingman with AILevel 0, which makes it a second plane for the player.
  const std::string player_wingman = replaced(wingman, "  AILevel = 2;\n", "  AILevel = 0;\n");
  expect_cases({
      {"no plane for the player", [] { return single(plane_with(sound_mission, "  AILevel = 2;\n")); },
       [](const std::string& m) {
         // PlayerConfig is empty here too, yet no note is expected: with no plane for the player
         // there is no Script to suggest. The case of two planes expects none either.
         return std::vector<std::string>{at_line(m, "MissionType") +
                                         "the mission is a single-player one (MissionType 0), but no plane is the "
                                         "player's (none has AILevel = 0): nobody can fly it"};
       }},
      {"two planes for the player", [&] { return with_blocks(player, player_wingman); },
       [](const std::string& m) {
         // Both planes are listed, since the check cannot tell which of them was meant. The
         // finding stands at the MissionType line, because it is the type that allows only one.
         return std::vector<std::string>{at_line(m, "MissionType") +
                                         "the mission is a single-player one (MissionType 0), but 2 planes are the "
                                         "player's (AILevel = 0), and the game seats the player in one: Plane 10 on "
                                         "line " + line(m, "Plane") + ", Plane 40 on line " +
                                         line(m, "Plane\n{\n  Name = \"Blue 2\"")};
       }},
      {"PlayerConfig naming another plane",
       [&] { return replaced(player, "PlayerConfig = \"\"", "PlayerConfig = \"LuaScripts\\WorldObjects\\Planes\\la5s8.txt\""); },
       [](const std::string& m) {
         // The message gives both paths, the one in PlayerConfig and the one the plane flies, so
         // that either can be corrected.
         return std::vector<std::string>{at_line(m, "PlayerConfig") +
                                         "PlayerConfig \"LuaScripts\\WorldObjects\\Planes\\la5s8.txt\" is not the "
                                         "Script of the player's plane (Plane 10 flies "
                                         "\"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\")"};
       }},
      {"PlayerConfig naming the player's plane",
       [&] { return replaced(player, "PlayerConfig = \"\"", "PlayerConfig = \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\""); },
       none},
      {"an empty PlayerConfig", [&] { return player; }, none,
       [](const std::string& m) {
         // Empty is only a note, while a wrong path is a problem. The note quotes the Script that
         // belongs there.
         return std::vector<std::string>{at_line(m, "PlayerConfig") +
                                         "note: PlayerConfig is empty; the editor writes there the Script of the "
                                         "player's plane (Plane 10: \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\")"};
       }},
      // A cooperative mission's players are its CoopStart seats.
      {"a cooperative mission without AILevel 0", [] { return plane_with(sound_mission, "  AILevel = 2;\n"); }, none},
  });
}

TEST(GameRules, ObjectsCountriesSkinsAndKinds) {
  // Script and Model both name ju88a4, the folder a skin must come from. The folder is compared
  // without regard to case: the skin in "Ju88A4" below is accepted.
  const std::string ju88 = "  Script = \"LuaScripts\\WorldObjects\\Planes\\ju88a4.txt\";\n"
                           "  Model = \"graphics\\planes\\ju88a4\\ju88a4.mgm\";\n";
  // Makes the expected-problem function for one skin. Both strings are captured by value, because
  // the returned function runs after this call has ended and references to the parameters would
  // dangle by then.
  const auto skin_problem = [](std::string skin, std::string fault) {
    return [skin, fault](const std::string& m) {
      return std::vector<std::string>{at_line(m, "Skin") + "Skin " + skin + " of Plane 10 is " + fault +
                                      " (the editor writes \"\" or \"ju88a4\\<file>.dds\")"};
    };
  };
  expect_cases({
      {"a country the table lacks", [] { return replaced(sound_mission, "Country = 101;", "Country = 302;"); },
       [](const std::string& m) {
         // The message names two lines: the finding stands at the object's Country, and the text
         // gives the line of Options, where the table would need the entry.
         return std::vector<std::string>{at_line(m, "Country = 302") +
                                         "Country 302 of Plane 10 is not in the Countries table of Options (line " +
                                         line(m, "Options") + "): the game gives it no coalition"};
       }},
      {"a country of the neutrals' coalition",
       [] { return replaced(sound_mission, "    101 : 1;\n", "    101 : 0;\n"); },
       [](const std::string& m) {
         // Being in the table is not enough. Here 101 is listed, but with coalition 0, so the
         // wording differs from that for a missing country.
         return std::vector<std::string>{at_line(m, "Country = 101") +
                                         "Country 101 of Plane 10 is neutral (coalition 0) in the Countries table of "
                                         "Options (line " + line(m, "Options") + "): the game gives it no side"};
       }},
      {"no Countries table", [] { return replaced(sound_mission, "  Countries\n  {\n    101 : 1;\n    201 : 2;\n  }\n", ""); },
       [](const std::string& m) {
         // Without the table, any country is one the table lacks, so the finding reads as in the
         // first case and still points to Options.
         return std::vector<std::string>{at_line(m, "Country = 101") +
                                         "Country 101 of Plane 10 is not in the Countries table of Options (line " +
                                         line(m, "Options") + "): the game gives it no coalition"};
       }},
      {"the editor's empty skin", [&] { return plane_with(sound_mission, ju88 + "  Skin = \"\";\n"); }, none},
      {"a skin of the plane's own folder",
       [&] { return plane_with(sound_mission, ju88 + "  Skin = \"Ju88A4\\ju88a4_skin_01.dds\";\n"); }, none},
      {"a folder without a file", [&] { return plane_with(sound_mission, ju88 + "  Skin = \"ju88a4\\\";\n"); },
       skin_problem("\"ju88a4\\\"", "a folder without a file: the game loads no skin from it")},
      {"another plane's skin",
       [&] { return plane_with(sound_mission, ju88 + "  Skin = \"me262a\\me262a_skin_00.dds\";\n"); },
       skin_problem("\"me262a\\me262a_skin_00.dds\"", "a skin of me262a, not of the plane's own ju88a4")},
      {"a file without a folder", [&] { return plane_with(sound_mission, ju88 + "  Skin = \"ju88a4_skin_00.dds\";\n"); },
       skin_problem("\"ju88a4_skin_00.dds\"", "no skin file of a plane's folder")},
      {"a kind the editor does not write",
       [] {
         // Two of them, to show that the check reports a kind once, with a count and the line of
         // the first block, and not once for each block. Their country 201 is in the table, so
         // that only the kind is at fault.
         return with_blocks(sound_mission, "Balloon\n{\n  Index = 20;\n  Country = 201;\n}\n"
                                           "Balloon\n{\n  Index = 21;\n  Country = 201;\n}\n");
       },
       [](const std::string& m) {
         return std::vector<std::string>{at_line(m, "Balloon") +
                                         "2 blocks of the kind Balloon, which the game's editor does not write (the "
                                         "first here)"};
       }},
      {"an entity off its object",
       [] {
         // The position is chosen to lie 500 m from the fixture's plane, a distance the note
         // quotes. Moving either of them changes the expected text.
         return replaced(sound_mission, "  MisObjID = 10;\n", "  MisObjID = 10;\n  XPos = 10300.000;\n  ZPos = 20400.000;\n");
       },
       none,
       [](const std::string& m) {
         // Well past the 10 m the message allows, and still a note and no problem, because the
         // game itself puts the entity back on its object.
         return std::vector<std::string>{at_line(m, "MCU_TR_Entity") +
                                         "note: 1 entity stands more than 10 m from its object (the first: "
                                         "MCU_TR_Entity 11, 500 m from Plane 10); the game puts an entity on its "
                                         "object, so only the editor shows it apart"};
       }},
  });
}

}  // namespace
}  // namespace missiongen
