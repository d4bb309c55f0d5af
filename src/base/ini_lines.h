#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace missiongen {

// What a settings file counts as blank around keys, values and lines: a line of these
// only is empty, and they make a line's indentation.
inline constexpr std::string_view ini_blanks = " \t\v\f\r";

// One line of a settings file that means something, with the lines that continue it.
struct IniItem {
  enum class Kind {
    section,     // "[name]"
    key,         // "name = value" or "name: value", with its continuation lines
    unreadable,  // a line that is none of the above
  };
  Kind kind = Kind::unreadable;
  std::size_t line = 0;   // its line number, from 1
  std::string_view written;  // the (first) line, blanks removed
  std::string_view name;     // the section's name or the key as written, blanks removed
  // A key's value: its lines, blanks removed, joined by "\n", empty lines between them
  // kept, comment lines left out.
  std::string value;
  // Where the value stands in the text: from its first byte to past its last, blanks and
  // the line end excluded, continuation lines included. An empty value stands at the end of
  // its line, before a CR.
  std::size_t value_begin = 0, value_end = 0;
  std::size_t indent = 0;  // the blanks before the key, which its continuation lines exceed
  // The blanks before the first continuation line, empty without one.
  std::string_view continuation_indent;
};

// Walks the lines of a settings file (LF or CR LF line ends) by its rules: a line of
// blanks or one whose first non-blank is '#' or ';' means nothing; a line indented deeper
// than a key line continues that key's value, across empty and comment lines; every other
// line is a section head, a key line (the first '=' or ':' ends the key) or unreadable.
// Both the run's settings and the page's document read files with it, so that the two see
// the same keys and values. One pass over the text; names point into it.
class IniScanner {
 public:
  explicit IniScanner(std::string_view text) : text_(text) {}
  // The next item, or none at the end of the text. A key comes once its value's last line
  // is known, so it may be given after the next line has been looked at.
  [[nodiscard]] std::optional<IniItem> next();

 private:
  [[nodiscard]] IniItem item_of(std::string_view line, std::size_t line_start) const;

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_number_ = 0;
  std::optional<IniItem> open_;     // the key whose value further lines may continue
  std::size_t empty_lines_ = 0;     // inside the open value, kept only if a continuation follows
  std::optional<IniItem> waiting_;  // read while an open key was ended, given after it
};

}  // namespace missiongen
