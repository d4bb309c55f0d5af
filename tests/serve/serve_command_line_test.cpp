/*
 * Checks how the serve subcommand is read from the command line: its defaults, its options on
 * either side of the subcommand word, refused ports, and the plain run that an empty command line
 * stands for. The tests go through one helper that catches both output streams, so the verdict
 * rests on the returned structure alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "commands/command_line.h"

namespace missiongen {
namespace {

ParsedCommandLine parse(std::vector<const char*> arguments) {
  // The program name takes the place of argv[0], so the tests list the real arguments only.
  arguments.insert(arguments.begin(), "missiongen");
  std::ostringstream out, err;
  return parse_command_line(static_cast<int>(arguments.size()), arguments.data(), out, err);
}

TEST(ServeCommandLine, PortOpenAndConfigOnEitherSide) {
  const ParsedCommandLine plain = parse({"serve"});
  ASSERT_TRUE(plain.line);
  const auto* serve = std::get_if<ServeCommand>(&*plain.line);
  ASSERT_TRUE(serve);
  EXPECT_EQ(serve->port, 8642);
  EXPECT_FALSE(serve->open_page);

  for (const auto& arguments : {std::vector<const char*>{"--config", "a/b.ini", "serve", "--port", "9000", "--open"},
                                std::vector<const char*>{"serve", "--open", "--port", "9000", "--config", "a/b.ini"}}) {
    const ParsedCommandLine parsed = parse(arguments);
    ASSERT_TRUE(parsed.line);
    const auto* served = std::get_if<ServeCommand>(&*parsed.line);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->port, 9000);
    EXPECT_TRUE(served->open_page);
    EXPECT_EQ(served->runs.config, std::filesystem::path("a/b.ini"));
  }
  // 65535 is the highest port, so 65536 is the first number too large.
  for (const char* port : {"65536", "-1", "http"}) {
    const ParsedCommandLine refused = parse({"serve", "--port", port});
    EXPECT_FALSE(refused.line) << port;
    EXPECT_EQ(refused.exit_status, 2) << port;  // a faulty command line
  }
  // No subcommand: the command line of a plain run, as before.
  const ParsedCommandLine none = parse({});
  ASSERT_TRUE(none.line);
  EXPECT_TRUE(std::holds_alternative<GenerateCommand>(*none.line));
}

}  // namespace
}  // namespace missiongen
