#include "data/substitutions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "base/text.h"

namespace missiongen {
namespace {

// Which rows of a table may still match. One pass over the whole text marks the rows that
// occur in it; after a row rewrote the text, only the windows around its replacements can
// hold a new occurrence, and only those are scanned again. A row left unmarked therefore
// never occurs in the text as the rows before it left it, and skipping it changes nothing:
// a table of dozens of rows costs one pass plus one per row that matches, not one per row.
class RowsPresent {
 public:
  explicit RowsPresent(std::span<const Substitution> table) : table_(table), marked_(table.size(), false) {
    searches_.reserve(table.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
      searches_.emplace_back(table[row].find);
      if (table[row].find.empty()) continue;
      // Each row waits at its rarest byte, as its own search does.
      const auto anchor = static_cast<unsigned char>(table[row].find[searches_.back().anchor()]);
      if (rows_at_byte_[anchor].empty()) anchor_bytes_.push_back(anchor);
      rows_at_byte_[anchor].push_back(row);
      longest_ = std::max(longest_, table[row].find.size());
    }
  }

  [[nodiscard]] bool marked(std::size_t row) const { return marked_[row]; }
  [[nodiscard]] const TextSearch& search(std::size_t row) const { return searches_[row]; }
  [[nodiscard]] std::size_t longest() const { return longest_; }

  // Marks every row after `after` (all rows when `after` is npos) that occurs in
  // text[begin, end). One byte scan per anchor byte, not per row: rows share their rarest
  // bytes, and each stop of the scan tries all rows waiting at that byte.
  void mark(std::string_view text, std::size_t begin, std::size_t end, std::size_t after) {
    const std::string_view window = text.substr(begin, end - begin);
    for (const unsigned char byte : anchor_bytes_) {
      const auto& rows = rows_at_byte_[byte];
      const auto open = [&](std::size_t row) {
        return !marked_[row] && (after == std::string_view::npos || row > after);
      };
      if (std::none_of(rows.begin(), rows.end(), open)) continue;
      for (auto at = window.find(static_cast<char>(byte)); at != std::string_view::npos;
           at = window.find(static_cast<char>(byte), at + 1)) {
        for (const std::size_t row : rows) {
          if (!open(row)) continue;
          const std::string_view find = table_[row].find;
          const std::size_t anchor = searches_[row].anchor();
          if (at >= anchor && window.compare(at - anchor, find.size(), find) == 0) marked_[row] = true;
        }
      }
    }
  }

 private:
  std::span<const Substitution> table_;
  std::vector<TextSearch> searches_;
  std::array<std::vector<std::size_t>, 256> rows_at_byte_;
  std::vector<unsigned char> anchor_bytes_;
  std::vector<bool> marked_;
  std::size_t longest_ = 0;
};

// Every occurrence of the row's find text in `text`, the first at `hit`, replaced in a copy
// made in `scratch`, which then swaps with `text`: two buffers serve the whole table. The
// scratch buffer gets `room` to grow, so that longer replacements seldom need a fresh one.
// Notes where each replacement starts in the new text.
void replace_into(std::string& scratch, std::string& text, const Substitution& row, const TextSearch& search,
                  std::size_t hit, std::size_t room, std::vector<std::size_t>& inserted) {
  scratch.clear();
  scratch.reserve(std::max(room, text.size()));
  std::size_t copied = 0;
  while (hit != std::string::npos) {
    scratch.append(text, copied, hit - copied);
    inserted.push_back(scratch.size());
    scratch.append(row.replace);
    copied = hit + row.find.size();
    hit = search.find(text, copied);
  }
  scratch.append(text, copied);
  text.swap(scratch);
}

// Marks the rows after `row` that occur in `text` around the replacements starting at
// `inserted`, each `length` long. A new occurrence of a later row overlaps a replacement
// (or, for an empty one, the seam it left): it starts less than the longest find text
// before the replacement's start and ends less than that after its end.
void mark_around(RowsPresent& present, std::string_view text, const std::vector<std::size_t>& inserted,
                 std::size_t length, std::size_t row) {
  const std::size_t reach = present.longest() - 1;
  std::size_t begin = 0;
  std::size_t end = 0;  // the window being gathered; windows that touch are scanned as one
  for (const std::size_t start : inserted) {
    const std::size_t from = start - std::min(start, reach);
    if (from > end) {
      present.mark(text, begin, end, row);
      begin = from;
    }
    end = std::min(text.size(), start + length + reach);
  }
  present.mark(text, begin, end, row);
}

}  // namespace

std::string apply_substitutions(std::string text, std::span<const Substitution> table) {
  RowsPresent present(table);
  present.mark(text, 0, text.size(), std::string_view::npos);
  const std::size_t room = text.size() + text.size() / 8;
  std::string result = std::move(text);
  std::string scratch;
  std::vector<std::size_t> inserted;  // where each replacement starts in the new text
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (!present.marked(row)) continue;
    const Substitution& substitution = table[row];
    const TextSearch& search = present.search(row);
    std::size_t hit = search.find(result, 0);
    if (hit == std::string::npos) continue;
    inserted.clear();
    if (substitution.replace.size() == substitution.find.size()) {
      // Same length ("Country = 101" to "Country = 102"): written over the find text in
      // place, as the search goes on behind each replacement in text not yet touched.
      while (hit != std::string::npos) {
        result.replace(hit, substitution.find.size(), substitution.replace);
        inserted.push_back(hit);
        hit = search.find(result, hit + substitution.find.size());
      }
    } else {
      replace_into(scratch, result, substitution, search, hit, room, inserted);
    }
    mark_around(present, result, inserted, substitution.replace.size(), row);
  }
  return result;
}

}  // namespace missiongen
