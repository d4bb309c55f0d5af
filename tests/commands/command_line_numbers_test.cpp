#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace missiongen {
namespace {

struct Parsed {
  ParsedCommandLine parsed;
  std::string err;
};

Parsed parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "missiongen");
  std::ostringstream out, err;
  ParsedCommandLine parsed = parse_command_line(static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {std::move(parsed), err.str()};
}

// Every number of the command line is a decimal: before, --port took "0x10" as port 16 and
// "0b1" as 1 while --seed refused them.
TEST(CommandLineNumbers, EveryOptionReadsDecimalsAloneAndRefusesOtherForms) {
  const Parsed port = parse({"serve", "--port", "016"});
  ASSERT_TRUE(port.parsed.line) << port.err;
  EXPECT_EQ(port.parsed.line->serve_port, 16);
  const Parsed seed = parse({"--seed", "016"});
  ASSERT_TRUE(seed.parsed.line) << seed.err;
  EXPECT_EQ(seed.parsed.line->seed, 16u);

  for (const char* number : {"0x10", "0X10", "0b1", "0o20", "+16", " 16", "16 ", "1e1", "16.0", "-0", ""}) {
    for (const std::vector<const char*>& arguments : {std::vector<const char*>{"serve", "--port", number},
                                                      std::vector<const char*>{"--seed", number},
                                                      std::vector<const char*>{"--count", number}}) {
      const Parsed refused = parse(arguments);
      const std::string option = arguments[arguments.size() - 2];
      EXPECT_FALSE(refused.parsed.line) << option << " " << number;
      EXPECT_EQ(refused.parsed.exit_status, 2) << option << " " << number;
      EXPECT_NE(refused.err.find(option + ": takes a whole number"), std::string::npos) << refused.err;
      EXPECT_NE(refused.err.find("Usage: missiongen"), std::string::npos) << refused.err;
    }
  }
}

}  // namespace
}  // namespace missiongen
