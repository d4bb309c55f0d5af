#include "data/substitutions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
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

// Every occurrence of the row's find text in `text` (`hits`, found in the text as it was)
// replaced in place; notes where each replacement starts in the new text. A shorter
// replacement moves the text between the hits down, front to back; a longer one grows the
// text by what the hits add and moves it up, back to front. Either way each byte moves
// once and no second buffer is needed: a fresh buffer of the mission's size costs a page
// fault for each of its pages.
void replace_in_place(std::string& text, const Substitution& row, const std::vector<std::size_t>& hits,
                      std::size_t room, std::vector<std::size_t>& inserted) {
  const std::size_t find = row.find.size();
  const std::size_t replace = row.replace.size();
  const std::size_t old_size = text.size();
  inserted.resize(hits.size());
  if (replace <= find) {
    std::size_t write = hits.front();
    for (std::size_t k = 0; k < hits.size(); ++k) {
      row.replace.copy(text.data() + write, replace);
      inserted[k] = write;
      write += replace;
      const std::size_t kept = hits[k] + find;
      const std::size_t next = k + 1 < hits.size() ? hits[k + 1] : old_size;
      // A replacement as long as its find text ("Country = 101" to "Country = 102") leaves
      // the text after it where it stands.
      if (write != kept) std::char_traits<char>::move(text.data() + write, text.data() + kept, next - kept);
      write += next - kept;
    }
    text.resize(write);
    return;
  }
  const std::size_t new_size = old_size + hits.size() * (replace - find);
  if (text.capacity() < new_size) text.reserve(std::max(new_size, room));
  text.resize(new_size);
  char* const data = text.data();
  std::size_t read = old_size;  // the end of the original text not yet moved
  std::size_t write = new_size;
  for (std::size_t k = hits.size(); k-- > 0;) {
    const std::size_t kept = hits[k] + find;
    write -= read - kept;
    std::char_traits<char>::move(data + write, data + kept, read - kept);
    write -= replace;
    row.replace.copy(data + write, replace);
    inserted[k] = write;
    read = hits[k];
  }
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
  std::vector<std::size_t> hits;      // where the row's find text stands in the text
  std::vector<std::size_t> inserted;  // where each replacement starts in the new text
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (!present.marked(row)) continue;
    const Substitution& substitution = table[row];
    const TextSearch& search = present.search(row);
    std::size_t hit = search.find(result, 0);
    if (hit == std::string::npos) continue;
    hits.clear();
    for (; hit != std::string::npos; hit = search.find(result, hit + substitution.find.size())) hits.push_back(hit);
    replace_in_place(result, substitution, hits, room, inserted);
    mark_around(present, result, inserted, substitution.replace.size(), row);
  }
  return result;
}

}  // namespace missiongen
