// The run's settings reader and the page's document read the same files alike, and a value
// the page saves is the value the next run reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "serve/settings_document.h"
#include "serve/settings_service.h"
#include "settings/settings.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using nlohmann::json;
using Values = std::map<std::pair<std::string, std::string>, std::string>;  // (section, key) -> value

// One settings file with unusual bytes. Both readers are held to the same expected values, so a
// row added here is checked for the run, for the page and for the page's save.
struct OddFile {
  const char* name;
  std::string bytes;
  Values expected;  // what both read
};

// The bytes are written out with their escapes because the blanks and line ends are what is
// tested. A continued value is joined with \n and loses its indent: "01.09.1942" followed by "\v
// extra" reads as "01.09.1942\nextra". In the 8-bit row the lone \xE9 is not valid UTF-8, so the
// whole file is read byte by byte, and \xC3\xA9 in the other value becomes two characters instead
// of one.
const std::vector<OddFile>& odd_files() {
  static const std::vector<OddFile> files{
      {"vertical tab indents a continuation line",
       "[MISSION]\ndate = 01.09.1942\n\v  extra\nside = 0\n",
       {{{"MISSION", "date"}, "01.09.1942\nextra"}, {{"MISSION", "side"}, "0"}}},
      {"form feeds around a value and before a key line",
       "[A]\nkey =\f value \f\n\fnext = 2\nlast = 3\n",
       {{{"A", "key"}, "value\nnext = 2"}, {{"A", "last"}, "3"}}},
      {"CR inside a line and doubled before the line end",
       "[A]\nkey = a\rb\nother = c\r\r\nempty =\r\n",
       {{{"A", "key"}, "a\rb"}, {{"A", "other"}, "c"}, {{"A", "empty"}, ""}}},
      {"CRLF with a continued value", "[A]\r\nlist = {1,\r\n    2}\r\nnext = 3\r\n",
       {{{"A", "list"}, "{1,\n2}"}, {{"A", "next"}, "3"}}},
      {"byte-order mark", "\xEF\xBB\xBF[A]\nkey = v\n", {{{"A", "key"}, "v"}}},
      {"continuation across empty and comment lines, empty lines after it dropped",
       "[A]\nlist = [1,\n\n   # inside\n\t2]\n\n \v\nnext = 3\n",
       {{{"A", "list"}, "[1,\n\n2]"}, {{"A", "next"}, "3"}}},
      {"an empty first line, and a value ended by a less indented key",
       "[A]\n  list =\n     1\n\n     2\n next = 4\n",
       {{{"A", "list"}, "\n1\n\n2"}, {{"A", "next"}, "4"}}},
      {"lines of blanks only", "\t\v\f\r\n[A]\n \t\n\vkey = 1\n\f\r\n",
       {{{"A", "key"}, "1"}}},
      {"the same key in two sections, in two cases",
       "[A]\nkey = 1\n[B]\nKEY = 2\n",
       {{{"A", "key"}, "1"}, {{"B", "key"}, "2"}}},
      {"comments, and a ; after a value", "; top\n[A]\n  # indented\nkey = a ; b\n#skipped = x\nsep: c = d\n",
       {{{"A", "key"}, "a ; b"}, {{"A", "sep"}, "c = d"}}},
      {"8-bit text, one value of which reads as UTF-8", "[A]\nname = caf\xE9\nother = \xC3\xA9\n",
       {{{"A", "name"}, "caf\xC3\xA9"}, {{"A", "other"}, "\xC3\x83\xC2\xA9"}}},
  };
  return files;
}

// The values as a run reads them, taken from the keys written in the file. The map holds one value
// for a section and key, so a key given twice would not show here; a test of its own covers that.
Values run_values(const std::string& bytes) {
  const Settings settings = Settings::parse(bytes);
  Values values;
  for (const auto& written : settings.written_keys()) {
    values[{std::string(written.section), std::string(written.key)}] = written.value;
  }
  return values;
}

// The same map built from the page's document. Its entries must name keys as the run does, in
// lower case, or a row such as KEY in section [B] would not match.
Values page_values(const std::string& bytes) {
  const SettingsDocument document(bytes);
  Values values;
  for (const DocumentEntry& entry : document.entries()) {
    values[{entry.section, entry.key}] = document.text(entry);
  }
  return values;
}

TEST(OneSettingsGrammar, RunAndPageReadTheSameValues) {
  for (const OddFile& file : odd_files()) {
    EXPECT_EQ(run_values(file.bytes), file.expected) << file.name;
    EXPECT_EQ(page_values(file.bytes), file.expected) << file.name;
  }
}

// A key given twice in one section makes the file unreadable for the run, naming the line;
// the page still shows both, so that either can be mended.
TEST(OneSettingsGrammar, AKeyGivenTwiceStopsTheRunAndShowsTwiceOnThePage) {
  const std::string bytes = "[A]\nkey = 1\n\vKey = 2\nKEY = 3\n";
  const SettingsReading reading = Settings::read(bytes, "odd.ini");
  EXPECT_FALSE(reading.settings);
  EXPECT_EQ(reading.fault, "odd.ini, line 4: key \"key\" given twice in section [A]");
  const SettingsDocument document(bytes);
  ASSERT_EQ(document.entries().size(), 2u);
  EXPECT_EQ(document.value(document.entries()[0]), "1\nKey = 2");
  EXPECT_EQ(document.value(document.entries()[1]), "3");
}

// Through the page's save, each value in turn: the run then reads the new value and every
// other value as before; a save of the values as they stand leaves the file's bytes alone.
TEST(OneSettingsGrammar, ThePagesSaveKeepsWhatTheRunReads) {
  testing::RunFixture fixture;
  const std::filesystem::path file = fixture.folder() / "odd.ini";
  for (const OddFile& odd : odd_files()) {
    const SettingsDocument document(odd.bytes);
    for (const DocumentEntry& entry : document.entries()) {
      // The second value holds an empty line, so the save has to write a continued value that
      // reads back with the gap still in it.
      for (const std::string new_value : {"02.09.1942", "first\n\nsecond line"}) {
        // The save at the end of the previous round changed the file, so each round starts again
        // from the odd bytes.
        testing::write_file(file, odd.bytes);
        const SettingsService service(file);
        const json unchanged{{"section", entry.section}, {"key", entry.key}, {"value", page_values(odd.bytes).at({entry.section, entry.key})}};
        const json changed{{"section", entry.section}, {"key", entry.key}, {"value", new_value}};
        // One version serves both saves: the first changes no byte, so the version still fits when
        // the second is sent.
        const json version = service.read().body["version"];
        ASSERT_EQ(service.save({{"version", version}, {"changes", {unchanged}}}).status, 200) << odd.name;
        EXPECT_EQ(testing::read_file(file), odd.bytes) << odd.name << ": " << entry.key;

        const auto reply = service.save({{"version", version}, {"changes", {changed}}});
        ASSERT_EQ(reply.status, 200) << odd.name << ": " << reply.body.dump();
        Values expected = odd.expected;
        // Just the saved key may differ. Comparing the whole map also catches a save that swallows
        // the following key or breaks a neighbouring value.
        expected[{entry.section, entry.key}] = new_value;
        EXPECT_EQ(run_values(testing::read_file(file)), expected) << odd.name << ": " << entry.key;
      }
    }
  }
}

}  // namespace
}  // namespace missiongen
