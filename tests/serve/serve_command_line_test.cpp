/*
 * Checks how parse_command_line reads the serve subcommand: its defaults, its options in different
 * orders and the ports it refuses. An accepted command line fills line; a refused one leaves it
 * empty and sets an exit status.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "commands/command_line.h"

namespace missiongen {
namespace {

ParsedCommandLine parse(std::vector<const char*> arguments) {
  // By convention the first argument is the program's own name, so it is put in front of those
  // under test.
  arguments.insert(arguments.begin(), "missiongen");
  std::ostringstream out, err;
  return parse_command_line(static_cast<int>(arguments.size()), arguments.data(), out, err);
}

TEST(ServeCommandLine, PortOpenAndConfigOnEitherSide) {
  const ParsedCommandLine plain = parse({"serve"});
  ASSERT_TRUE(plain.line);
  EXPECT_EQ(plain.line->tool, CommandLine::Tool::serve);
  EXPECT_EQ(plain.line->serve_port, 8642);
  EXPECT_FALSE(plain.line->open_page);

  // The same options before and after the subcommand must give the same result.
  for (const auto& arguments : {std::vector<const char*>{"--config", "a/b.ini", "serve", "--port", "9000", "--open"},
                                std::vector<const char*>{"serve", "--open", "--port", "9000", "--config", "a/b.ini"}}) {
    const ParsedCommandLine parsed = parse(arguments);
    ASSERT_TRUE(parsed.line);
    EXPECT_EQ(parsed.line->serve_port, 9000);
    EXPECT_TRUE(parsed.line->open_page);
    EXPECT_EQ(parsed.line->config, std::filesystem::path("a/b.ini"));
  }
  // Ports are 16-bit numbers, so 65536 is one above the highest; the others are negative and not a
  // number.
  for (const char* port : {"65536", "-1", "http"}) {
    const ParsedCommandLine refused = parse({"serve", "--port", port});
    EXPECT_FALSE(refused.line) << port;
    EXPECT_EQ(refused.exit_status, 2) << port;  // a faulty command line
  }
  // No subcommand: the command line of a plain run, as before.
  const ParsedCommandLine none = parse({});
  ASSERT_TRUE(none.line);
  EXPECT_EQ(none.line->tool, CommandLine::Tool::none);
}

}  // namespace
}  // namespace missiongen
