#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// One key line of a settings file and where its value stands in the file's bytes.
struct DocumentEntry {
  std::string section;       // as the head writes it
  std::string key;           // in lower case, as the settings look keys up
  std::size_t value_begin;   // the value's first byte, blanks after the separator skipped
  std::size_t value_end;     // past its last byte, continuation lines included, blanks and CR excluded
  std::size_t key_indent;    // blanks before the key, which continuation lines exceed
  std::string value;         // as the settings read it, before percent references are resolved
  std::string continuation_indent;  // what a new continuation line starts with
};

// A settings file as its bytes, with the place of every value, so that values can be
// replaced while every other byte (comments, blank lines, key order, line ends, the
// spelling of keys) stays as it was. Lines are found by the settings reader's own scanner
// (IniScanner), so that the page shows each value as a run reads it.
class SettingsDocument {
 public:
  explicit SettingsDocument(std::string bytes);

  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  [[nodiscard]] const std::vector<DocumentEntry>& entries() const { return entries_; }
  // The entry of `key` (any case) written in `section`, or null.
  [[nodiscard]] const DocumentEntry* find(std::string_view section, std::string_view key) const;
  // The value as written, continuation lines joined by "\n" with their indentation removed.
  [[nodiscard]] const std::string& value(const DocumentEntry& entry) const { return entry.value; }
  // The value as a run reads it: in UTF-8, decoded as the whole file is (an 8-bit file's
  // value is 8-bit even where its bytes happen to read as UTF-8).
  [[nodiscard]] std::string text(const DocumentEntry& entry) const;
  // Whether the file is UTF-8 text (else 8-bit, in the system's code page).
  [[nodiscard]] bool utf8() const { return utf8_; }
  // Whether the file's lines end in CR LF.
  [[nodiscard]] bool crlf() const { return crlf_; }

  // The bytes with the value of `entry` replaced by `value` (in the file's encoding); a
  // value of several lines ("\n" between them) continues on lines indented deeper than the
  // key. The document itself is unchanged.
  [[nodiscard]] std::string with_value(const DocumentEntry& entry, std::string_view value) const;

 private:
  std::string bytes_;
  std::vector<DocumentEntry> entries_;
  bool crlf_ = false;
  bool utf8_ = true;
};

// Replaces several values at once: `changes` hold (entry index, new value), at most one
// per entry. Returns the new bytes.
[[nodiscard]] std::string replace_values(const SettingsDocument& document,
                                         std::vector<std::pair<std::size_t, std::string>> changes);

}  // namespace missiongen
