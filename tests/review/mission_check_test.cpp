#include "review/mission_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "review/mission_survey.h"
#include "mission_model/real_missions.h"
#include "files/text_files.h"
#include "support/check_fixture.h"

namespace missiongen {
namespace {

using testing::at_line;
using testing::line_of;
using testing::replaced;
using testing::sound_labels;
using testing::sound_mission;

// The mission is given as plain text and encoded here, but the labels must come already encoded,
// so that a test can hand over bytes in a wrong encoding. An empty optional stands for a mission
// with no labels file.
CheckReport check(const std::string& mission, const std::optional<std::string>& labels_bytes,
                  const CheckThresholds& thresholds = {}) {
  const std::string bytes = encode_mission(mission);
  return check_mission(bytes, "m.mission",
                       labels_bytes ? std::optional<std::string_view>(*labels_bytes) : std::nullopt, "m.eng",
                       thresholds);
}

std::string printed(const CheckReport& report) {
  std::ostringstream out;
  print_check_report(report, "m.mission", out);
  return out.str();
}

// The check of a mission read in pieces of `piece_size` bytes, with blocks above
// `large_block_bytes` checked by their own fields and their nested blocks one by one.
CheckReport check_in_pieces(std::string_view bytes, const std::optional<std::string>& labels,
                            std::size_t piece_size, std::size_t large_block_bytes) {
  const MissionTextPieces pieces = [&](const std::function<void(std::string_view)>& take) {
    for (std::size_t at = 0; at < bytes.size(); at += piece_size) take(bytes.substr(at, piece_size));
    return std::string();
  };
  MissionSurvey survey("m.mission", large_block_bytes);
  (void)pieces([&](std::string_view piece) { survey.take(piece); });
  survey.finish();
  return check_surveyed_mission(survey, pieces, "m.mission",
                                labels ? std::optional<std::string_view>(*labels) : std::nullopt, "m.eng");
}

// However the text comes in pieces, and whichever blocks are too large to read whole, the
// check finds the same: a group's fields after its nested blocks, a type word apart from
// its brace, faults inside and outside large blocks, CR LF and LF line ends, and the
// editor's own missions where they are at hand.
TEST(MissionCheck, ReadInPiecesAndInPartsItFindsTheSame) {
  const std::string grouped = replaced(
      replaced(sound_mission, "\nPlane\n{\n", "\nGroup\n{\n  Name = \"G\";\n  Index = 40;\nPlane\n\n{\n"),
      "\nMCU_Timer\n", "\n  Desc = \"after the plane\";\n  Index = 41;\n  Targets = [98];\n}\n\nMCU_Timer\n");
  const std::string faulty = replaced(replaced(replaced(grouped, "Index = 15;", "Index = 10;"), "Targets = [13];",
                                               "Targets = [13, 99];"), "LinkTrId = 11;", "LinkTrId = 0;");
  std::vector<std::pair<std::string, std::optional<std::string>>> missions = {
      {encode_mission(sound_mission), encode_labels(sound_labels)},
      {encode_mission(grouped), encode_labels(sound_labels)},
      {faulty, encode_labels(replaced(sound_labels, "3:Home field\n", ""))},
      {encode_mission(replaced(faulty, "  Objects = [11];\n}\n", "  Objects = [11];\n")), std::nullopt},
  };
  for (const auto& file : testing::real_missions()) {
    std::filesystem::path labels_file = file;
    labels_file.replace_extension(".eng");
    missions.emplace_back(read_file_bytes(file), read_file_bytes(labels_file));
  }
  const std::size_t made_here = missions.size();
  for (std::size_t i = 0; i < missions.size(); ++i) {
    const auto& [bytes, labels] = missions[i];
    const std::string whole = printed(check_mission(bytes, "m.mission",
                                                    labels ? std::optional<std::string_view>(*labels) : std::nullopt,
                                                    "m.eng"));
    for (const std::size_t piece_size : {std::size_t{i < made_here ? 1U : 61U}, std::size_t{7}, std::size_t{4096}}) {
      for (const std::size_t large : {std::size_t{0}, std::size_t{90}, std::size_t{600}}) {
        EXPECT_EQ(printed(check_in_pieces(bytes, labels, piece_size, large)), whole)
            << "pieces of " << piece_size << ", blocks above " << large << " bytes large\n" << bytes.substr(0, 200);
      }
    }
  }
  const std::string grouped_report = printed(check_in_pieces(encode_mission(faulty), std::nullopt, 5, 0));
  EXPECT_NE(grouped_report.find("Targets of Group 40 names 98, which is no Index"), std::string::npos) << grouped_report;
  EXPECT_NE(grouped_report.find("Index 10 is used again"), std::string::npos) << grouped_report;
}

TEST(MissionCheck, ASoundMissionHasNoProblemsAndASummary) {
  const CheckReport report = check(sound_mission, encode_labels(sound_labels));
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_EQ(report.summary_line("m.mission"),
            "m.mission: 1 planes, 0 vehicles, 0 ships, 0 static blocks, 3 logic blocks, 2 icons; no problems");
}

TEST(MissionCheck, FindsEachPlantedFaultNamingItsLine) {
  struct Case {
    const char* fault;
    std::function<void(std::string& mission, std::string& labels_bytes)> plant;
    std::function<std::string(const std::string& mission)> problem;
  };
  const Case cases[] = {
      {"duplicate index", [](std::string& m, std::string&) { m = replaced(m, "Index = 15;", "Index = 10;"); },
       [](const std::string& m) {
         return at_line(m, "Index = 10;\n  Name = \"begin\"") + "Index 10 is used again (first on line " +
                std::to_string(line_of(m, "Index = 10;")) + ")";
       }},
      {"dangling target", [](std::string& m, std::string&) { m = replaced(m, "Targets = [13];", "Targets = [13, 99];"); },
       [](const std::string& m) {
         return at_line(m, "Targets = [13, 99];") + "Targets of MCU_Timer 12 names 99, which is no Index";
       }},
      {"dangling single reference", [](std::string& m, std::string&) { m = replaced(m, "MisObjID = 10;", "MisObjID = 77;"); },
       [](const std::string& m) { return at_line(m, "MisObjID = 77;") + "MisObjID of MCU_TR_Entity 11 names 77, which is no Index"; }},
      {"entity without its back link", [](std::string& m, std::string&) { m = replaced(m, "LinkTrId = 11;", "LinkTrId = 0;"); },
       [](const std::string& m) {
         return at_line(m, "MisObjID = 10;") + "MCU_TR_Entity 11 stands for Plane 10, whose LinkTrId 0 does not name it back";
       }},
      {"object that is no entity", [](std::string& m, std::string&) { m = replaced(m, "Objects = [11];", "Objects = [10];"); },
       [](const std::string& m) {
         return at_line(m, "Objects = [10];") +
                "Objects of MCU_Timer 12 names Plane 10, which is neither an entity (MCU_TR_Entity) nor a complex trigger";
       }},
      {"missing label line", [](std::string&, std::string& l) { l = encode_labels(replaced(sound_labels, "3:Home field\n", "")); },
       [](const std::string& m) { return at_line(m, "LCName = 3;") + "LCName 3 of MCU_Icon 13 has no line in m.eng"; }},
      // Label 0 is a label like any other: the mission's name in the game's list.
      {"missing label line 0", [](std::string&, std::string& l) { l = encode_labels(replaced(sound_labels, "0:Test mission\n", "")); },
       [](const std::string& m) { return at_line(m, "LCName = 0;") + "LCName 0 of Options has no line in m.eng"; }},
      {"labels in UTF-8", [](std::string&, std::string& l) { l = sound_labels; },
       [](const std::string&) { return std::string("m.eng:1: the labels file is not UTF-16LE with a byte-order mark (FF FE)"); }},
      {"labels big-endian",
       [](std::string&, std::string& l) {
         for (std::size_t i = 0; i + 1 < l.size(); i += 2) std::swap(l[i], l[i + 1]);
       },
       [](const std::string&) { return std::string("m.eng:1: the labels file is not UTF-16LE with a byte-order mark (FF FE)"); }},
      {"no labels file", [](std::string&, std::string& l) { l = "none"; },
       [](const std::string&) { return std::string("m.eng: there is no labels file beside the mission"); }},
      {"block never closed", [](std::string& m, std::string&) { m = replaced(m, "  Objects = [11];\n}\n", "  Objects = [11];\n"); },
       [](const std::string& m) { return at_line(m, "MCU_Timer") + "\"MCU_Timer\" opened here is never closed"; }},
      {"brace closing nothing", [](std::string& m, std::string&) { m = replaced(m, "\nPlane\n", "\n}\nPlane\n"); },
       [](const std::string& m) { return at_line(m, "}\nPlane") + "\"}\" closes no open block"; }},
      {"no version line", [](std::string& m, std::string&) { m = replaced(m, "Version = 1.0;", "Version = 2.0;"); },
       [](const std::string&) { return std::string("m.mission:1: the file does not start with # Mission File Version = 1.0;"); }},
      // A picture of it looped until memory ran out; the check said nothing.
      {"position beyond any map", [](std::string& m, std::string&) { m = replaced(m, "XPos = 10000.000;\n  YPos = 0.00;", "XPos = 1e20;\n  YPos = 0.00;"); },
       [](const std::string& m) {
         return at_line(m, "XPos = 1e20;") + "XPos 1e20 of MCU_Icon 13 lies on no map (farther than 10,000 km from its origin)";
       }},
      // The picture wrote an SVG no XML reader takes; the check said nothing.
      {"label with a lone surrogate", [](std::string&, std::string& l) { l.replace(l.find(std::string("H\0o\0m\0e\0", 8)), 2, std::string("\x00\xD8", 2)); },
       [](const std::string&) {
         return "m.eng:4: label 3 holds a character that is no text (a control character, a lone surrogate, U+FFFE or "
                "U+FFFF): the briefing cannot show it";
       }},
      {"label with U+FFFF", [](std::string&, std::string& l) { l.replace(l.find(std::string("H\0o\0m\0e\0", 8)), 2, std::string("\xFF\xFF", 2)); },
       [](const std::string&) {
         return "m.eng:4: label 3 holds a character that is no text (a control character, a lone surrogate, U+FFFE or "
                "U+FFFF): the briefing cannot show it";
       }},
      // 150,000 nested blocks overflowed the stack of the block walk.
      {"blocks nested without end",
       [](std::string& m, std::string&) {
         std::string deep;
         for (int i = 0; i < 150'000; ++i) deep += "Group\n{\n";
         for (int i = 0; i < 150'000; ++i) deep += "}\n";
         m = replaced(m, "\nPlane\n", "\n" + deep + "Plane\n");
       },
       [](const std::string& m) {
         return "m.mission:" + std::to_string(line_of(m, "Group") + 2 * max_block_depth) +
                ": \"Group\" is nested more than " + std::to_string(max_block_depth) + " blocks deep";
       }},
      {"no end line", [](std::string& m, std::string&) { m = replaced(m, "\n# end of file", ""); },
       [](const std::string& m) {  // named at the last line, the icon's "}"
         return "m.mission:" + std::to_string(line_of(m + "\x01", "\x01")) + ": the file does not end with # end of file";
       }},
  };
  for (const Case& c : cases) {
    std::string mission = sound_mission;
    std::string labels = encode_labels(sound_labels);
    c.plant(mission, labels);
    const CheckReport report = check(mission, labels == "none" ? std::nullopt : std::optional<std::string>(labels));
    EXPECT_EQ(report.problems, std::vector<std::string>{c.problem(mission)}) << c.fault;
  }
}

// A mission whose lines end in CR alone is one long line to the reader: the check says so,
// once, instead of "does not start with # Mission File Version" and "does not end with #
// end of file", and still finds a problem (exit status 1).
TEST(MissionCheck, LinesEndingInCarriageReturnsAloneAreTheProblemNamed) {
  std::string bytes = sound_mission;
  for (char& c : bytes) {
    if (c == '\n') c = '\r';
  }
  const CheckReport report = check_mission(bytes, "m.mission", encode_labels(sound_labels), "m.eng");
  EXPECT_EQ(report.problems, std::vector<std::string>{"m.mission:1: the lines end in a carriage return (CR) alone; a "
                                                      "mission's lines end in CR LF (or LF)"});
}

// The Indexes are sorted to be looked up; their problems still come in the text's order,
// each repeat naming the first block with its Index.
TEST(MissionCheck, IndexProblemsComeInTheOrderOfTheText) {
  std::string mission = "# Mission File Version = 1.0;\n";
  for (const char* index : {"5", "5", "x", "2", "5"}) mission += "MCU_Timer\n{\n  Index = " + std::string(index) + ";\n}\n";
  mission += "# end of file";
  std::vector<std::string> index_problems;
  // The loop may run over a member of the returned report because binding that member to the
  // loop's reference keeps the whole temporary alive.
  for (const std::string& problem : check(mission, std::nullopt).problems) {
    if (problem.find("Index") != std::string::npos) index_problems.push_back(problem);
  }
  EXPECT_EQ(index_problems, (std::vector<std::string>{
                                "m.mission:8: Index 5 is used again (first on line 4)",
                                "m.mission:12: Index: \"x\" is not an integer",
                                "m.mission:20: Index 5 is used again (first on line 4)",
                            }));
}

TEST(MissionCheck, ALabelNumberGivenTwiceIsAProblemAtBothEnds) {
  // The generic labels moved down by one collide with the location's "6:" line.
  std::string mission = replaced(sound_mission, "LCName = 5;", "LCName = 6;");
  const std::string labels = sound_labels + "6:\n6:Target: airfield\n";
  const CheckReport report = check(mission, encode_labels(labels));
  EXPECT_EQ(report.problems,
            (std::vector<std::string>{
                "m.eng:8: label 6 is given twice, on line 7 (\"\") and line 8 (\"Target: airfield\")",
                at_line(mission, "LCName = 6;") + "LCName 6 of MCU_Icon 14 names a label that m.eng gives twice (lines 7 and 8)",
            }));

  // A repeat that no block names is still one problem; a long text is cut in the message.
  const std::string long_text(200, 'x');
  const CheckReport unused = check(sound_mission, encode_labels(sound_labels + "9:a\n9:" + long_text + "\n"));
  ASSERT_EQ(unused.problems.size(), 1u);
  EXPECT_EQ(unused.problems.front(),
            "m.eng:8: label 9 is given twice, on line 7 (\"a\") and line 8 (\"" + std::string(60, 'x') + "...\")");
}

TEST(MissionCheck, PlanesOfAnAirfieldSpawnListAreNotCountedAsPlaced) {
  // A dogfight airfield lists the planes players may take; they have no Index and are
  // not in the mission until spawned.
  const std::string spawn_plane = "    Plane\n    {\n      SetIndex = 1;\n      Model = \"graphics\\planes\\yak1s69\\yak1s69.mgm\";\n    }\n";
  const std::string airfield = "Airfield\n{\n  Name = \"Spawn\";\n  Index = 20;\n  LinkTrId = 0;\n  XPos = 1.0;\n"
                               "  ZPos = 1.0;\n  Planes\n  {\n" + spawn_plane + spawn_plane + spawn_plane + "  }\n}\n\n";
  const std::string mission = replaced(sound_mission, "MCU_TR_Entity\n", airfield + "MCU_TR_Entity\n");
  const CheckReport report = check(mission, encode_labels(sound_labels));
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  EXPECT_EQ(report.summary_line("m.mission"),
            "m.mission: 1 planes, 0 vehicles, 0 ships, 1 static blocks, 3 logic blocks, 2 icons; no problems");
}

// The mission's own bytes are quoted in the report: shown so that they cannot steer the
// terminal (set its title, clear it, print "no problems" in red), cut to a sane length
// (a 50 MB line was echoed whole).
TEST(MissionCheck, PrintedTextsFromTheMissionAreShownSafely) {
  const std::string line = "\x1b]0;owned\x07\x1b[2J\x1b[31mno problems" + std::string(100'000, 'x');
  const std::string mission = replaced(sound_mission, "\nPlane\n", "\n" + line + "\nPlane\n");
  std::ostringstream printed;
  print_check_report(check(mission, encode_labels(sound_labels)), "m.mission", printed);
  const std::string text = printed.str();
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\x07'), std::string::npos);
  EXPECT_NE(text.find("\\x1b]0;owned\\x07\\x1b[2J\\x1b[31mno problems"), std::string::npos) << text.substr(0, 300);
  EXPECT_LT(text.size(), 3000u);
  // The length is that of the raw line, before escaping and cutting: 30 bytes of control codes and
  // words plus 100,000 of "x" give 100030.
  EXPECT_NE(text.find("(" + std::to_string(line.size()) + " bytes in all)"), std::string::npos) << text.substr(0, 1500);
}

TEST(MissionCheck, SizesAboveTheThresholdsAreWarningsNotProblems) {
  CheckThresholds thresholds;
  thresholds.planes = 0;
  // The mission has exactly 2 icons, so this shows that a size equal to its threshold draws no
  // warning.
  thresholds.icons = 2;
  const CheckReport report = check(sound_mission, encode_labels(sound_labels), thresholds);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(report.warnings, std::vector<std::string>{"m.mission: warning: 1 planes, more than the 0 a server carries well"});
}

}  // namespace
}  // namespace missiongen
