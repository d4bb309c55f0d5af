#pragma once

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <string_view>

namespace missiongen {

// Copies of short texts that outlive the text they were read from: a check that reads a
// large mission in parts keeps what it reports later here, packed into large pieces, and
// each type word once. A view it returns stays valid while the KeptText lives, also after
// a move.
class KeptText {
 public:
  [[nodiscard]] std::string_view keep(std::string_view text) {
    if (text.size() > piece_size / 8) return big_.emplace_back(text);
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < text.size()) {
      pieces_.emplace_back().reserve(piece_size);
    }
    std::string& piece = pieces_.back();
    const std::size_t at = piece.size();
    piece.append(text);  // within the capacity: the piece does not move
    return {piece.data() + at, text.size()};
  }

  // The one copy of a word met many times (a block's type); the same word as the last
  // is not looked up again, as blocks of one kind often follow each other.
  [[nodiscard]] std::string_view word(std::string_view text) {
    if (text != last_word_ || last_word_.data() == nullptr) last_word_ = *words_.emplace(text).first;
    return last_word_;
  }

 private:
  static constexpr std::size_t piece_size = std::size_t{1} << 16;
  std::deque<std::string> pieces_;  // each reserved at piece_size once
  std::deque<std::string> big_;
  std::set<std::string, std::less<>> words_;
  std::string_view last_word_;
};

}  // namespace missiongen
