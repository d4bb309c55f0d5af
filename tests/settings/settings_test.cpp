/*
 * Checks the settings reader from raw text to typed values. Settings::parse splits the text into
 * sections and keys and refuses a broken layout with the line number. Percent signs and references
 * are resolved later, when a value is read, so a bad value does no harm until its key is asked
 * for. The typed readers for choices, flags, integers, lists and tables build on that text and
 * name the setting and section in their errors. Messages are compared word for word in many
 * places, so a change of wording in the reader has to be made here too.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/choice.h"
#include "base/generation_error.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

TEST(Settings, KeysIgnoreCaseSectionsDoNotAndDefaultIsSeenEverywhere) {
  // The text mixes CR LF line ends, both separators and two sections whose names differ only in
  // case, so that one parse covers these rules together.
  const auto settings = Settings::parse(
      "[DEFAULT]\r\n"
      "CREATE_MSBIN = 1\r\n"
      "date: 15.09.1942\r\n"
      "[mission]\r\n"
      "map = Stalingrad\r\n"
      "[MISSION]\r\n"
      "  game_type =  single player ; not a comment  \r\n"
      "url = a=b:c\r\n"
      "; comment\r\n"
      "  # indented comment\r\n");
  EXPECT_EQ(settings.text("DEFAULT", "create_msbin"), "1");
  EXPECT_EQ(settings.text("MISSION", "date"), "15.09.1942");
  // A semicolon opens a comment only at the start of a line; after a value it belongs to the
  // value. Blanks around the value are dropped.
  EXPECT_EQ(settings.text("MISSION", "Game_Type"), "single player ; not a comment");
  // The first separator ends the key, so the later = and : stay in the value.
  EXPECT_EQ(settings.text("MISSION", "url"), "a=b:c");
  EXPECT_EQ(settings.text("mission", "map"), "Stalingrad");
  // The key map stands in [mission], which is a different section from [MISSION], and [DEFAULT]
  // has no such key either.
  EXPECT_EQ(error_of([&] { return settings.text("MISSION", "map"); }),
            "setting \"map\" missing in section [MISSION]");
  // Although date stands in [DEFAULT], a section that does not exist is an error and does not fall
  // back to it.
  EXPECT_EQ(error_of([&] { return settings.text("Stalingrad", "date"); }),
            "section [Stalingrad] missing from config.ini (reading \"date\")");
  EXPECT_TRUE(settings.has_section("mission"));
  EXPECT_FALSE(settings.has_section("Mission"));
}

TEST(Settings, KeyInSectionHidesDefault) {
  const auto settings = Settings::parse("[DEFAULT]\nperiod = A\n[MISSION]\nperiod = B\n");
  EXPECT_EQ(settings.text("MISSION", "period"), "B");
  // The value in [MISSION] hides the default for that section and leaves [DEFAULT] itself as it
  // was.
  EXPECT_EQ(settings.text("DEFAULT", "period"), "A");
}

TEST(Settings, IndentedLinesContinueTheValue) {
  // What counts is the indent compared with that of the key line. The line of template is as deep
  // as that of theatre, two blanks, so it starts a key; the lines below lines and targets_aircraft
  // are deeper than their keys at column 0, so they continue them.
  const auto settings = Settings::parse(
      "[Stalingrad]\n"
      "  theatre = WW2_EAST\n"
      "  template = stalingrad\n"
      "lines = {\"09\": \"A\",\n"
      "\n"
      "    # comment inside the value\n"
      "    \"10\": \"B\"}\n"
      "\n"
      "\n"
      "targets_aircraft =\n"
      "      [\"bridge\"]\n"
      "  [Custom]\n");
  // A line only as deep as its key line starts a new key.
  EXPECT_EQ(settings.text("Stalingrad", "theatre"), "WW2_EAST");
  EXPECT_EQ(settings.text("Stalingrad", "template"), "stalingrad");
  // A blank line inside the value stays as an empty line, the comment line vanishes, and the
  // indent is removed. The two blank lines after the closing brace are not part of the value.
  EXPECT_EQ(settings.text("Stalingrad", "lines"), "{\"09\": \"A\",\n\n\"10\": \"B\"}");
  EXPECT_EQ(settings.text_table("Stalingrad", "lines"),
            (std::map<std::string, std::string, std::less<>>{{"09", "A"}, {"10", "B"}}));
  // A deeper line continues the value whatever it holds.
  EXPECT_EQ(settings.text("Stalingrad", "targets_aircraft"), "\n[\"bridge\"]\n[Custom]");
  // The indented [Custom] was taken into the value above, so no section came of it.
  EXPECT_FALSE(settings.has_section("Custom"));
}

TEST(Settings, UnreadableFilesNameFileLineAndFault) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[A]\nx = 1\n[A]\n", "config.ini, line 3: section [A] given twice"},
      {"[DEFAULT]\n[DEFAULT]\n", "config.ini, line 2: section [DEFAULT] given twice"},
      {"[A]\nx = 1\ny = 2\nx = 3\n", "config.ini, line 4: key \"x\" given twice in section [A]"},
      {"[A]\nmap = 1\nMAP = 2\n", "config.ini, line 3: key \"map\" given twice in section [A]"},
      {"# head\nx = 1\n[A]\n", "config.ini, line 2: key \"x\" stands before the first section head"},
      {"[A]\n = 1\n", "config.ini, line 2: key line without a key name: \"= 1\""},
      {"[A]\nx = 1\nstray text\n", "config.ini, line 3: neither a section head nor a key line: \"stray text\""},
      {"[A] x\n", "config.ini, line 1: neither a section head nor a key line: \"[A] x\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of([&] { return Settings::parse(c.text); }), c.message) << c.text;
  }
}

TEST(Settings, LoadReadsTheWholeFile) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "settings_test_config.ini";
  // Binary mode keeps the line ends as written; text mode on Windows would turn them into CR LF.
  std::ofstream(path, std::ios::binary) << "[MISSION]\nmap = Kuban\n";
  EXPECT_EQ(Settings::load(path).text("MISSION", "map"), "Kuban");
  std::filesystem::remove(path);
}

TEST(Settings, PercentSigns) {
  // The faulty values are parsed without complaint, since percent signs are looked at when a value
  // is read. That lets good and bad keys share one text.
  const auto settings = Settings::parse(
      "[DEFAULT]\n"
      "base = C:\\Games\n"
      "share = 50%%\n"
      "[MISSION]\n"
      "name = test\n"
      "path = %(BASE)s\\%(name)s at %(share)s\n"
      "bad = 50% done at %(name)s, 10%% more\n"
      "variable = %ProgramFiles%\\IL-2\n"
      "open = %(name at 10%\n"
      "ghost = %(nobody)s\n"
      "loop = %(loop)s\n");
  EXPECT_EQ(settings.text("DEFAULT", "share"), "50%");
  // Three references are resolved here: BASE comes from [DEFAULT] in spite of its case, name from
  // [MISSION], and share from [DEFAULT], where its own 50%% has become 50%.
  EXPECT_EQ(settings.text("MISSION", "path"), "C:\\Games\\test at 50%");
  // Said in the words of an INI library before ("a percent sign must stand as "%%" or "%(name)s"").
  const struct {
    const char* key;
    const char* message;  // after "setting "<key>" in section [MISSION]: "
  } faults[] = {
      {"bad", "a % in a value must be written %%, as in \"50%% done at %(name)s, 10%% more\""},
      {"variable",
       "\"%ProgramFiles%\" is a Windows variable, which the settings do not expand: write the folder it stands for "
       "instead"},
      {"open",
       "\"%(name\" is a reference without its end: write %(name)s for the value of setting name, or %% for a percent "
       "sign"},
  };
  for (const auto& fault : faults) {
    EXPECT_EQ(error_of([&] { return settings.text("MISSION", fault.key); }),
              std::string("setting \"") + fault.key + "\" in section [MISSION]: " + fault.message);
  }
  // An unknown name and a value that refers to itself both end in an error, the second instead of
  // an endless expansion. Only the part naming the setting is checked, not the reason.
  for (const char* key : {"ghost", "loop"}) {
    EXPECT_NE(error_of([&] { return settings.text("MISSION", key); })
                  .find(std::string("setting \"") + key + "\" in section [MISSION]"),
              std::string::npos)
        << key;
  }
  // The reference is looked up in the section being read, not where the value stands.
  EXPECT_EQ(error_of([&] { return settings.text("DEFAULT", "path"); }),
            "setting \"path\" missing in section [DEFAULT]");
}

TEST(Settings, ChoicesAndFlags) {
  const auto settings = Settings::parse(
      "[DEFAULT]\n"
      "create_msbin = true\n"
      "no_mission = 1\n"
      "[MISSION]\n"
      "game_type = Cooperative\n"
      "player_slot = Blue 2nd\n"
      "historical = true\n"
      "ai_flights = True\n"
      "side = -2 \n"
      "fighter_count = 4x\n");
  const std::vector<std::string_view> game_types = {"single", "cooperative", "dogfight"};
  // Matching is exact, so a difference of case is refused, and the hint then shows the right
  // spelling.
  EXPECT_EQ(error_of([&] { return settings.choice("MISSION", "game_type", game_types); }),
            "setting \"game_type\" in section [MISSION]: \"Cooperative\" is not one of \"single\", \"cooperative\", "
            "\"dogfight\"; did you mean \"cooperative\"? (the case of its letters counts)");
  const std::vector<std::string_view> slots = {"Blue leader", "Blue 2nd", "Blue last"};
  // The result is the position in the list of choices, counted from 0, so the order of that list
  // matters to a caller.
  EXPECT_EQ(settings.choice("MISSION", "player_slot", slots), 1U);
  // The free function choose gets no section, which is why its messages name the setting alone.
  EXPECT_EQ(choose("Blue last", slots, "player_slot"), 2U);
  EXPECT_EQ(error_of([&] { return choose("blue last", slots, "player_slot"); }),
            "setting \"player_slot\": \"blue last\" is not one of \"Blue leader\", \"Blue 2nd\", \"Blue last\"; did "
            "you mean \"Blue last\"? (the case of its letters counts)");
  EXPECT_EQ(error_of([&] { return choose("Blue lost", slots, "player_slot"); }),
            "setting \"player_slot\": \"Blue lost\" is not one of \"Blue leader\", \"Blue 2nd\", \"Blue last\"")
      << "a hint only for a difference of case";

  // A strict flag takes just the two given texts, here "0" for false and "1" for true; another
  // text such as "true" is an error.
  EXPECT_TRUE(settings.strict_flag("DEFAULT", "no_mission", "0", "1"));
  EXPECT_NE(error_of([&] { return settings.strict_flag("DEFAULT", "create_msbin", "0", "1"); })
                .find("setting \"create_msbin\" in section [DEFAULT]: \"true\""),
            std::string::npos);
  // A loose flag does not refuse an unexpected text: "True" is true, while "true" in lower case
  // quietly reads as false. A missing key still throws.
  EXPECT_FALSE(settings.loose_flag("MISSION", "historical"));
  EXPECT_TRUE(settings.loose_flag("MISSION", "ai_flights"));
  EXPECT_THROW((void)settings.loose_flag("MISSION", "fw_respawn"), GenerationError);

  // The blank after -2 is gone before the number is read, whereas the x in 4x remains and makes
  // the whole value invalid.
  EXPECT_EQ(settings.integer("MISSION", "side"), -2);
  EXPECT_EQ(error_of([&] { return settings.integer("MISSION", "fighter_count"); }),
            "setting \"fighter_count\" in section [MISSION]: \"4x\" is not an integer");
}

TEST(Settings, AircraftLists) {
  // Labels serve to find repeats and do not appear in the result. In repeated, 'x' is given again
  // with p40e1: the new id replaces a20b but keeps its first place, which gives p40e1, b25draf. A
  // list of pairs follows the same rule. The value of broken lacks its closing brace, and the next
  // line is not indented, so it does not continue it.
  const auto settings = Settings::parse(
      "[Stalingrad]\n"
      "single = {'x': 'a20b', 'y': 'b25draf'}\n"
      "double = {\"x\": \"a20b\", \"y\": \"b25draf\"}\n"
      "repeated = {'x': 'a20b', 'y': 'b25draf',\n"
      "    'x': 'p40e1'}\n"
      "pairs = [['x', 'a20b'], ['y', 'b25draf'], ['x', 'p40e1']]\n"
      "latin = {'Sp\xe4te': 'bf109g6late'}\n"
      "number = {'x': 5}\n"
      "broken = {'x': 'a20b'\n"
      "targets_aircraft = ['bridge', 'airfield']\n");
  const std::vector<std::string> in_order = {"a20b", "b25draf"};
  const std::vector<std::string> last_id_first_place = {"p40e1", "b25draf"};
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "single"), in_order);
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "double"), in_order);
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "repeated"), last_id_first_place);
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "pairs"), last_id_first_place);
  // A label with an 8-bit letter must not keep the list from being read.
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "latin"), std::vector<std::string>{"bf109g6late"});
  // Ids are not checked here: an id that is no aircraft stops the run where it is used.
  EXPECT_EQ(settings.aircraft_list("Stalingrad", "number"), std::vector<std::string>{"5"});
  for (const char* key : {"broken"}) {
    EXPECT_NE(error_of([&] { return settings.aircraft_list("Stalingrad", key); })
                  .find(std::string("setting \"") + key + "\" in section [Stalingrad]"),
              std::string::npos)
        << key;
  }
  // JSON values are read as written: single quotes do not pass, and the message says so in
  // the settings' terms.
  EXPECT_EQ(error_of([&] { return settings.text_list("Stalingrad", "targets_aircraft", "target types", "a target type name"); }),
            "setting \"targets_aircraft\" in section [Stalingrad]: cannot be read at character 2 (['); write its "
            "texts in double quotes (\"A\"), not single ones");
  // The position refers to the text after its single quotes became double ones, as the quoted part
  // shows: {"x": "a20b" is 12 characters long, and the value ends there without a brace.
  EXPECT_EQ(error_of([&] { return settings.aircraft_list("Stalingrad", "broken"); }),
            "setting \"broken\" in section [Stalingrad]: cannot be read at character 12 ({\"x\": \"a20b\"); write it "
            "as {'label': 'plane id', ...} and check its braces, quotes and commas");
}

TEST(Settings, JsonTextTablesAndLists) {
  const auto settings = Settings::parse("[A]\nnames = [\"a\", \"b\"]\nletters = {\"09\": \"A\", \"n\": 1}\n");
  EXPECT_EQ(settings.text_list("A", "names", "names", "a name"), (std::vector<std::string>{"a", "b"}));
  // The entry "n" is dropped without an error because its value is a number, not a text.
  EXPECT_EQ(settings.text_table("A", "letters"), (std::map<std::string, std::string, std::less<>>{{"09", "A"}}));
  EXPECT_EQ(error_of([&] { return settings.text_list("A", "letters", "names", "a name"); }),
            "setting \"letters\" in section [A] is not a list of names");
  // A list is valid JSON but has no labelled entries, so the table is empty; text_list, by
  // contrast, refuses an object.
  EXPECT_EQ(settings.text_table("A", "names").size(), 0U);
}

// Each find_ reader gives what its stopping reader returns, and none exactly where that
// reader stops; a value nested too deep stops both JSON readers, whatever follows it.
TEST(Settings, EachFindReaderGivesTheValueOrNoneWhereItsReaderStops) {
  // 70 levels go beyond the limit of 64 that the messages below name.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const auto settings = Settings::parse(
      "[A]\n"
      "number = 42\n"
      "signed = +7\n"
      "word = seven\n"
      "lone = 5%\n"
      "names = [\"a\", \"b\"]\n"
      "letters = {\"09\": \"A\", \"n\": 1}\n"
      "mixed = [\"a\", 1]\n"
      "broken = {'x': 'a20b'\n"
      "planes = {'x': 'a20b', 'y': 'b25draf'}\n"
      "pairs = [['x', 'a20b'], ['y']]\n"
      "structured = {'x': 'a20b', 'y': 'b25draf'}\n"
      "labels = [[['x'], 'a20b']]\n"
      "plain = 5\n"
      "deep = " + deep + "\n"
      "deep_then_broken = {\"x\": " + deep + ", \n"
      "deep_object = {'x': " + deep + "}\n");
  // Runs a stopping reader and its find_ partner on one key, checks that they agree, and returns
  // whether the first one stopped, so that the caller can compare this with the table. Agreement
  // alone would not do: two readers that both fail on a good value would agree as well.
  const auto same = [](auto read, auto find, const char* key) {
    bool stops = false;
    // The type follows from the reader, so the one helper serves numbers, lists and tables; the
    // value is declared outside the try block because it is compared after it.
    decltype(read()) value{};
    try {
      // Only GenerationError counts as stopping; an exception of another type escapes and fails
      // the test.
      value = read();
    } catch (const GenerationError&) {
      stops = true;
    }
    const auto found = find();
    EXPECT_EQ(found.has_value(), !stops) << key;
    if (found && !stops) {
      EXPECT_EQ(*found, value) << key;
    }
    return stops;
  };
  struct Case {
    const char* key;
    bool integer_stops, list_stops, table_stops, aircraft_stops;
  };
  // The flags follow the order integer, text list, text table, aircraft list. Some rows look odd
  // at first: number passes the table reader because valid JSON that is no object gives an empty
  // table, while signed fails there because JSON knows no leading plus. In letters the bare 1 is
  // no text for a table but will do as an aircraft id. planes has single quotes, which the
  // aircraft reader alone accepts. pairs has a pair without an id, and labels has a list where a
  // label belongs.
  const Case cases[] = {
      {"number", false, true, false, true},      {"signed", false, true, true, true},
      {"word", true, true, true, true},          {"lone", true, true, true, true},
      {"names", true, false, false, true},      {"letters", true, true, false, false},
      {"mixed", true, true, false, true},        {"broken", true, true, true, true},
      {"planes", true, true, true, false},       {"pairs", true, true, true, true},
      {"labels", true, true, true, true},        {"plain", false, true, false, true},
      {"deep", true, true, true, true},          {"deep_then_broken", true, true, true, true},
      {"deep_object", true, true, true, true},   {"absent", true, true, true, true},
  };
  // Each key goes through all four reader pairs, also those its value was not meant for, so a
  // find_ reader that is more lenient than its partner shows up.
  for (const Case& c : cases) {
    EXPECT_EQ(same([&] { return settings.integer("A", c.key); }, [&] { return settings.find_integer("A", c.key); },
                   c.key),
              c.integer_stops)
        << c.key;
    EXPECT_EQ(same([&] { return settings.text_list("A", c.key, "names", "a name"); },
                   [&] { return settings.find_text_list("A", c.key); }, c.key),
              c.list_stops)
        << c.key;
    EXPECT_EQ(same([&] { return settings.text_table("A", c.key); }, [&] { return settings.find_text_table("A", c.key); },
                   c.key),
              c.table_stops)
        << c.key;
    EXPECT_EQ(same([&] { return settings.aircraft_list("A", c.key); },
                   [&] { return settings.find_aircraft_list("A", c.key); }, c.key),
              c.aircraft_stops)
        << c.key;
  }
  // The object is also left open after the deep value, yet the depth is reported: that fault is
  // met first.
  EXPECT_EQ(error_of([&] { return settings.text_list("A", "deep_then_broken", "names", "a name"); }),
            "setting \"deep_then_broken\" in section [A]: nested deeper than 64");
  // The single quotes take this value through the aircraft reader's own rules, and the same limit
  // holds there.
  EXPECT_EQ(error_of([&] { return settings.aircraft_list("A", "deep_object"); }),
            "setting \"deep_object\" in section [A]: nested deeper than 64");
}

TEST(Settings, TextsAreUtf8WhateverTheFileWasSavedAs) {
  // The helper utf8 makes an ordinary string of the u8 literal, whose characters have a type of
  // their own since C++20.
  const std::string name = utf8(u8"Миссия_é");
  // The second text differs by its byte-order mark alone. If the mark were kept, the first line
  // would not be read as a section head.
  for (const std::string& file : {"[DEFAULT]\nmission_name = " + name + "\nnames = [\"" + name + "\"]\n",
                                   "\xEF\xBB\xBF[DEFAULT]\nmission_name = " + name + "\nnames = [\"" + name + "\"]\n"}) {
    const auto settings = Settings::parse(file);
    EXPECT_EQ(settings.text("DEFAULT", "mission_name"), name);
    EXPECT_EQ(settings.text_list("DEFAULT", "names", "names", "a name"), std::vector<std::string>{name});
  }
  // 8-bit text: Latin-1 here, the system's ANSI code page on Windows.
  const auto latin = Settings::parse("[A]\nname = Sp\xe4te\nnames = [\"Sp\xe4te\", \"\\u00e4\"]\n");
#ifndef _WIN32
  EXPECT_EQ(latin.text("A", "name"), utf8(u8"Späte"));
  EXPECT_EQ(latin.text_list("A", "names", "names", "a name"), (std::vector<std::string>{utf8(u8"Späte"), utf8(u8"ä")}));
#endif
  // This holds on Windows too, since the expected text is made with the system's own conversion.
  EXPECT_EQ(latin.text("A", "name"), eight_bit_to_utf8("Sp\xe4te"));
}

}  // namespace
}  // namespace missiongen
