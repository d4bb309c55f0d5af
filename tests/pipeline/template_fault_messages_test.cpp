#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "pipeline/generate_mission.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;
using testing::write_file;

std::string replaced_once(const std::string& text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the template lacks " + std::string(from));
  return text.substr(0, at) + std::string(to) + text.substr(at + from.size());
}

// The 8-bit text as UTF-16 little-endian, with or without its byte-order mark.
std::string as_utf16(const std::string& text, bool mark) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Templates broken in ways an author meets, each stopping the run as before (a group not
// found, exit 1, nothing written) with the cause said: before, each said only "group ...
// not found", or named a brace that is fine.
TEST(TemplateFaultMessages, AStopNamesTheRealCause) {
  const std::string version_line = "# Mission File Version = 1.0;\r\n";
  struct Case {
    const char* name;
    std::function<std::string(const std::string& text)> plant;
    const char* group;    // the group first looked for that the fault hides
    std::string message;  // after "group "<group>" not found in the location template "Stalingrad_template"";
                          // FILE for the template's name
  };
  const Case cases[] = {
      {"UTF-16 with its mark", [](const std::string& t) { return as_utf16(t, true); }, "Lines_A",
       "; FILE is UTF-16 text, and a mission template is 8-bit text: save it as ANSI (8-bit) text"},
      {"UTF-16 without a mark", [](const std::string& t) { return as_utf16(t, false); }, "Lines_A",
       "; FILE is UTF-16 text, and a mission template is 8-bit text: save it as ANSI (8-bit) text"},
      {"a stray name line before the group",
       [&](const std::string& t) { return replaced_once(t, version_line, version_line + "  Name = \"Lines_A\";\r\n"); },
       "Lines_A",
       ": the search meets the name first on a line that is no group's name line (after \"# Mission File Version = "
       "1.0;\", not after a block's \"{\") and takes that one; remove the line or rename what it names"},
      {"a brace inside a quoted value",
       [](const std::string& t) {
         // The group's own description, on the line after its Index.
         const auto name = t.find("  Name = \"Helpers_A\";\r\n  Index = ");
         if (name == std::string::npos) throw std::runtime_error("the template lacks the group Helpers_A");
         const auto desc = t.find("  Desc = \"\";", name);
         return t.substr(0, desc) + "  Desc = \"a { b\";" + t.substr(desc + std::string_view("  Desc = \"\";").size());
       },
       "Helpers_A",
       "; the braces of FILE do not balance: the \"{\" on line 7 stands inside a quoted value, where it still counts "
       "as a brace; take it out of the value"},
  };
  for (const Case& c : cases) {
    RunFixture fixture;
    const auto file = fixture.templates() / "Stalingrad_template.mission";
    const std::string text = read_file(file);
    std::filesystem::remove(file);  // a hard link to the shipped example: replace it, never write into it
    write_file(file, c.plant(text));
    const std::string error = error_of([&] { fixture.run(); });
    std::string message = c.message;
    if (const auto at = message.find("FILE"); at != std::string::npos) message.replace(at, 4, quoted(file.string()));
    EXPECT_EQ(error,
              "group " + quoted(c.group) + " not found in the location template \"Stalingrad_template\"" + message)
        << c.name;
    EXPECT_FALSE(fixture.any_output_written()) << c.name;
  }
}

}  // namespace
}  // namespace missiongen
