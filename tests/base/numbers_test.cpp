/*
 * Checks the conversions between numbers and text, and the search and replace helpers, on fixed
 * inputs with known answers. Formatted numbers are compared as exact strings, so a changed last
 * digit or a lost sign fails. Parsing is tried on text it takes and on text that has to raise
 * GenerationError, whose message is pinned as well. Erasing is measured against replacing by
 * nothing, so the two helpers have to agree.
 */
#include "base/numbers.h"
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(FormatFixed, RoundsToNearestWithThreeDecimals) {
  // A negative value that rounds to zero keeps its minus sign.
  EXPECT_EQ(format_fixed3(-0.0001), "-0.000");
  EXPECT_EQ(format_fixed3(5), "5.000");
  EXPECT_EQ(format_fixed3(-12.3456), "-12.346");
  EXPECT_EQ(format_fixed3(0.5), "0.500");
  EXPECT_EQ(format_fixed(0.6, 2), "0.60");
}

// Every system writes the same digits: a value exactly halfway goes to the even digit,
// and one stored a little off halfway (1.0005 is 1.000499...) goes the way it lies.
TEST(FormatFixed, TiesGoToTheEvenDigitOnEverySystem) {
  EXPECT_EQ(format_fixed3(0.0625), "0.062");
  EXPECT_EQ(format_fixed3(-2.0625), "-2.062");
  EXPECT_EQ(format_fixed3(0.1875), "0.188");
  EXPECT_EQ(format_fixed(0.125, 2), "0.12");
  EXPECT_EQ(format_fixed3(1.0005), "1.000");
  // This value is stored a little below the half, so it goes down to .001; an exact tie would go
  // to the even .002.
  EXPECT_EQ(format_fixed3(123456.0015), "123456.001");
}

TEST(ParseNumbers, ReadsDecimalTextAndRejectsTheRest) {
  EXPECT_DOUBLE_EQ(parse_double(" -12.5 ", "XPos"), -12.5);
  EXPECT_DOUBLE_EQ(parse_double("+3", "XPos"), 3);
  EXPECT_EQ(parse_int(" 42", "Index"), 42);
  EXPECT_EQ(parse_int("-7", "Index"), -7);
  // Every kind of blank around the number, none inside it.
  EXPECT_DOUBLE_EQ(parse_double("\t\r\n\f\v 2.25\v\f\n\r\t ", "XPos"), 2.25);
  EXPECT_EQ(parse_int("\n\t-3\r", "Index"), -3);
  for (const char* bad : {"", " \t\r\n", "abc", "1.5x", "nan", "inf", "1 2", "1\t2"}) {
    EXPECT_THROW((void)parse_double(bad, "XPos"), GenerationError) << bad;
  }
  for (const char* bad : {"", "\v\f", "1.5", "12a", "--1", "4\n5"}) {
    EXPECT_THROW((void)parse_int(bad, "Index"), GenerationError) << bad;
  }
}

TEST(ParseNumbers, MessageNamesWhatAndValue) {
  try {
    (void)parse_int("x1", "Index of \"Blue 1\"");
    FAIL();
  } catch (const GenerationError& error) {
    EXPECT_STREQ(error.what(), "Index of \"Blue 1\": \"x1\" is not an integer");
  }
}

TEST(ReplaceAll, ScansLeftToRightWithoutOverlapOrRescan) {
  // The first two letters become "b" and the third is left over. In the next line the inserted
  // "aa" is not searched again.
  EXPECT_EQ(replace_all("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replace_all("ab", "a", "aa"), "aab");
  EXPECT_EQ(count_occurrences("aaaa", "aa"), 2u);
  EXPECT_EQ(count_occurrences("abc", "x"), 0u);
  EXPECT_EQ(count_occurrences("  Index = 1;\n  Index = ", " Index = "), 2u);
  EXPECT_EQ(count_occurrences("abab", "bab"), 1u);
}

TEST(EraseAll, RemovesWhatReplaceAllWouldReplaceByNothing) {
  for (const char* text : {"", "x", "# end of file", "a# end of fileb# end of file", "# end of file# end of filec",
                           "# end of # end of file file", "no marker here"}) {
    std::string erased = text;
    erase_all(erased, "# end of file");
    EXPECT_EQ(erased, replace_all(text, "# end of file", "")) << text;
  }
  // Two pairs go and the fifth letter stays, since matches do not overlap.
  std::string overlapping = "aaaaa";
  erase_all(overlapping, "aa");
  EXPECT_EQ(overlapping, "a");
}

}  // namespace
}  // namespace missiongen
