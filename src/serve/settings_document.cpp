#include "serve/settings_document.h"

#include <algorithm>

#include "base/ini_lines.h"
#include "base/text.h"
#include "platform/platform.h"
#include "settings/settings_text.h"

namespace missiongen {
namespace {

// The value's text for the file: the first line as given, each further line indented
// past the key by the indentation the first continuation line had (four blanks if none).
std::string laid_out(std::string_view value, std::string_view line_end, std::string_view indent) {
  std::string out;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const auto end = value.find('\n', start);
    const std::string_view line = value.substr(start, end == std::string_view::npos ? value.npos : end - start);
    if (!first) {
      out += line_end;
      out += indent;
    }
    out += trimmed(line, ini_blanks);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

SettingsDocument::SettingsDocument(std::string bytes) : bytes_(std::move(bytes)) {
  std::string_view text = bytes_;
  crlf_ = text.find("\r\n") != std::string_view::npos;
  // A UTF-8 byte-order mark belongs to no line (the settings reader drops it as it decodes).
  const std::size_t skipped = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  text.remove_prefix(skipped);
  utf8_ = is_utf8(text);
  std::string section;
  IniScanner lines(text);
  while (std::optional<IniItem> item = lines.next()) {
    if (item->kind == IniItem::Kind::section) section = item->name;
    // The reader stops on an unreadable line; the page keeps it as it is.
    if (item->kind != IniItem::Kind::key) continue;
    // New continuation lines take the indentation of the value's first, else four blanks past the key.
    std::string indent = item->continuation_indent.empty() ? std::string(item->indent + 4, ' ')
                                                           : std::string(item->continuation_indent);
    entries_.push_back({section, ascii_lowered(item->name), skipped + item->value_begin, skipped + item->value_end,
                        item->indent, std::move(item->value), std::move(indent)});
  }
}

const DocumentEntry* SettingsDocument::find(std::string_view section, std::string_view key) const {
  const std::string wanted = ascii_lowered(key);
  for (const DocumentEntry& entry : entries_) {
    if (entry.section == section && entry.key == wanted) return &entry;
  }
  return nullptr;
}

std::string SettingsDocument::text(const DocumentEntry& entry) const {
  return utf8_ ? entry.value : eight_bit_to_utf8(entry.value);
}

std::string SettingsDocument::with_value(const DocumentEntry& entry, std::string_view value) const {
  // The index comes from the entry's address, so `entry` must be a reference into this document's
  // own entries, not a copy.
  const auto index = static_cast<std::size_t>(&entry - entries_.data());
  return replace_values(*this, {{index, std::string(value)}});
}

std::string replace_values(const SettingsDocument& document,
                           std::vector<std::pair<std::size_t, std::string>> changes) {
  std::sort(changes.begin(), changes.end());
  const std::string& bytes = document.bytes();
  std::string out;
  out.reserve(bytes.size());
  std::size_t copied = 0;
  for (const auto& [index, value] : changes) {
    const DocumentEntry& entry = document.entries().at(index);
    out.append(bytes, copied, entry.value_begin - copied);
    // An empty value stood right after its separator: the new one gets a blank before it.
    const bool bare = entry.value_begin == entry.value_end && entry.value_begin > 0 &&
                      (bytes[entry.value_begin - 1] == '=' || bytes[entry.value_begin - 1] == ':');
    if (bare && !value.empty()) out += ' ';
    out += laid_out(value, document.crlf() ? "\r\n" : "\n", entry.continuation_indent);
    copied = entry.value_end;
  }
  out.append(bytes, copied);
  return out;
}

}  // namespace missiongen
