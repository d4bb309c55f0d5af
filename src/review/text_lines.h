#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace missiongen {

// Splits a text handed over in pieces into its lines: each line, without its "\n" (a CR
// before it stays), goes to `line(raw, number)`; finish() hands over the last line, empty
// after a final line end, as the mission reader counts it.
// What the taker of a line that starts in the piece may answer: that it has read `lines`
// lines from that line's start on itself, `bytes` long with their line ends, all in the
// piece; the splitter goes on after them. Lines are skipped only so.
struct SkipLines {
  std::size_t bytes = 0;
  std::size_t lines = 0;
};

class LineSplitter {
 public:
  template <class Line>
  void take(std::string_view piece, Line&& line) {
    const char* last = nullptr;  // the last line taken from the piece itself
    std::size_t last_size = 0;
    while (!piece.empty()) {
      const void* newline = std::memchr(piece.data(), '\n', piece.size());
      if (!newline) break;
      const auto size = static_cast<std::size_t>(static_cast<const char*>(newline) - piece.data());
      if (carry_.empty()) {
        if constexpr (std::is_same_v<decltype(line(piece, number_)), SkipLines>) {
          const SkipLines skip = line(piece.substr(0, size), ++number_);
          if (skip.lines > 0) {  // the taker has read these lines itself
            piece.remove_prefix(skip.bytes);
            number_ += skip.lines - 1;
            last = nullptr;
            continue;
          }
        } else {
          line(piece.substr(0, size), ++number_);
        }
        last = piece.data();
        last_size = size;
      } else {
        carry_.append(piece.substr(0, size));
        line(std::string_view(carry_), ++number_);
        last_line_.swap(carry_);
        carry_.clear();
      }
      piece.remove_prefix(size + 1);
    }
    if (last) last_line_.assign(last, last_size);
    carry_.append(piece);
  }

  template <class Line>
  void finish(Line&& line) {
    line(std::string_view(carry_), ++number_);
    carry_.clear();
  }

  // The last line ended by a "\n" so far (not kept of skipped lines).
  [[nodiscard]] const std::string& last_line() const { return last_line_; }

 private:
  std::string carry_;  // the start of a line that the next piece ends
  std::string last_line_;
  std::size_t number_ = 0;
};

}  // namespace missiongen
