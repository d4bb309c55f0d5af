/*
 * Checks that a seed survives the way into a mission code and back, and that two codes can be
 * compared for a replay. Inputs are noted in an InputDigests first, mission_code_of joins them
 * with seed and version, and format_mission_code and parse_mission_code turn the result to text
 * and back. Each test builds its own codes.
 */
#include "commands/mission_code.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace missiongen {
namespace {

// Version and inputs are fixed, so these codes differ by seed alone.
MissionCode code_with(std::uint64_t seed) {
  InputDigests inputs;
  inputs.note(InputFile::settings, "[DEFAULT]\n");
  inputs.note(InputFile::generic_template, "Group\n{\n}\n");
  return mission_code_of(seed, "1.0.0", inputs);
}

// A symbol holds 5 bits: 31 is the last seed of one symbol, 32 the first of two, 2^40 the first of
// nine.
TEST(MissionCode, WrittenAndReadBackForEverySeedSize) {
  for (const std::uint64_t seed :
       {std::uint64_t{0}, std::uint64_t{31}, std::uint64_t{32}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
    const MissionCode code = code_with(seed);
    const std::string text = format_mission_code(code);
    EXPECT_EQ(parse_mission_code(text), code) << text;
  }
  // Hand-checked: seed 21 is the one symbol N; 2^64-1 is F then twelve Z.
  EXPECT_TRUE(format_mission_code(code_with(21)).starts_with("N-"));
  EXPECT_TRUE(format_mission_code(code_with(~std::uint64_t{0})).starts_with("FZZZZZZZZZZZZ-"));
  const std::string text = format_mission_code(code_with(1234567));
  // 1234567 lies between 32^4 = 1048576 and 32^5, hence five seed symbols.
  ASSERT_EQ(text.size(), 5u + 15u + 2u) << text;  // seed, "-HHHH-HHHH-HHHH", "-C"
  EXPECT_EQ(text[text.size() - 2], '-');
}

TEST(MissionCode, ReadsCodesTypedByHand) {
  const MissionCode code = code_with(0x0123456789);
  std::string typed;
  for (const char c : format_mission_code(code)) {
    if (c == '-') continue;
    // The cast to unsigned char keeps tolower defined for negative char values.
    typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    typed += ' ';
  }
  EXPECT_EQ(parse_mission_code(typed), code) << typed;
}

TEST(MissionCode, MalformedCodesStopNamingTheCode) {
  const std::string good = format_mission_code(code_with(99));
  std::string mistyped = good;
  // Seed 99 is 3 * 32 + 3, written 33; it becomes 43, still valid symbols, so the check character
  // has to catch it.
  mistyped[0] = mistyped[0] == '3' ? '4' : '3';
  std::string swapped = good;
  // These are the last two digest symbols, just before the hyphen and the check character.
  std::swap(swapped[good.size() - 4], swapped[good.size() - 3]);
  for (const std::string& bad : {mistyped, swapped}) {
    // Swapping two equal symbols changes nothing, and that code must still parse.
    if (bad == good) continue;
    EXPECT_EQ(error_of([&] { (void)parse_mission_code(bad); }),
              "mission code \"" + bad + "\" is malformed: its check character does not match; a character is mistyped");
  }
  EXPECT_EQ(error_of([] { (void)parse_mission_code("1-XYY6-K93T-YDAU-1"); }),
            "mission code \"1-XYY6-K93T-YDAU-1\" is malformed: \"U\" is not a code character");
  EXPECT_EQ(error_of([] { (void)parse_mission_code(""); }),
            "mission code \"\" is malformed: a code has 14 to 26 characters besides hyphens, this one 0");
  // Thirteen seed symbols hold 65 bits; the first may be F at most.
  MissionCode large = code_with(~std::uint64_t{0});
  // G is 16, and 16 * 2^60 is 2^64. The check character still belongs to the F, so either message
  // is accepted.
  std::string too_large = format_mission_code(large);
  too_large[0] = 'G';
  const std::string message = error_of([&] { (void)parse_mission_code(too_large); });
  EXPECT_TRUE(message.ends_with("its seed is larger than 64 bits") ||
              message.ends_with("its check character does not match; a character is mistyped"))
      << message;
}

TEST(MissionCode, ReplayNamesEachInputThatDiffers) {
  InputDigests before;
  before.note(InputFile::settings, "a");
  before.note(InputFile::location_template, "b");
  before.note(InputFile::location_labels, "c");
  before.note(InputFile::generic_template, "d");
  before.note(InputFile::generic_labels, "e");
  const MissionCode replayed = mission_code_of(5, "1.0.0", before);

  InputDigests now = before;
  now.note(InputFile::location_template, "b changed");
  EXPECT_EQ(replay_differences(replayed, mission_code_of(5, "1.0.1", now), now),
            (std::vector<std::string>{"Replay: the program version differs from the one that made the code",
                                      "Replay: the location template differs from the one that made the code"}));
  EXPECT_TRUE(replay_differences(replayed, mission_code_of(5, "1.0.0", before), before).empty());

  // An input the run stopped before reading says nothing.
  InputDigests settings_only;
  // The digests passed as third argument show which inputs were read, so the four absent ones are
  // not reported as changed.
  settings_only.note(InputFile::settings, "a");
  EXPECT_TRUE(replay_differences(replayed, mission_code_of(5, "1.0.0", settings_only), settings_only).empty());
}

}  // namespace
}  // namespace missiongen
