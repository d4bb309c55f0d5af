#include "base/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace missiongen {
namespace {

// The scans read sixteen bytes at a time: matches at every place in and around a chunk,
// in texts of every length up to a few chunks, from every start, against a byte-by-byte
// reading of the same text.
TEST(ByteScan, AgreesWithAByteByByteScanAtEveryPlaceOfAChunk) {
  std::mt19937 random(7);
  for (std::size_t length = 0; length <= 70; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string text(length, 'x');
      // Few matches or many, bytes with the high bit set among them.
      const int marks = round % 4 == 0 ? 0 : static_cast<int>(random() % (1 + length / (round % 3 == 0 ? 1 : 8)));
      for (int i = 0; i < marks; ++i) text[random() % length] = "{}\n\xFB"[random() % 4];
      std::size_t lines = 0;
      for (const char c : text) lines += c == '\n';
      EXPECT_EQ(count_byte(text, '\n'), lines) << text;
      for (std::size_t from = 0; from <= length + 1; ++from) {
        std::size_t expected = std::string_view::npos;
        for (std::size_t at = from; at < length; ++at) {
          if (text[at] == '{' || text[at] == '}') {
            expected = at;
            break;
          }
        }
        EXPECT_EQ(find_either(text, from, '{', '}'), expected) << text << " from " << from;
      }
      // A caller may pass on the npos of a search that found nothing.
      EXPECT_EQ(find_either(text, std::string_view::npos, '{', '}'), std::string_view::npos) << text;
    }
  }
}

// A text long enough that the counting lanes take many rounds: each lane wraps after 255.
TEST(ByteScan, CountsEveryByteOfALongText) {
  EXPECT_EQ(count_byte(std::string(100'003, '\n'), '\n'), 100'003U);
  std::string mixed(70'000, 'a');
  for (std::size_t at = 0; at < mixed.size(); at += 3) mixed[at] = '\xFB';
  EXPECT_EQ(count_byte(mixed, '\xFB'), (mixed.size() + 2) / 3);
  EXPECT_EQ(count_byte(mixed, 'a'), mixed.size() - (mixed.size() + 2) / 3);
}

}  // namespace
}  // namespace missiongen
