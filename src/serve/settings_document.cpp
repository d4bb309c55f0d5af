#include "serve/settings_document.h"

#include <algorithm>

#include "base/text.h"

namespace missiongen {
namespace {

constexpr std::string_view blanks = " \t";

std::string_view without_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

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
    out += without_blanks(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

SettingsDocument::SettingsDocument(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view text = bytes_;
  crlf_ = text.find("\r\n") != std::string_view::npos;
  std::string section;
  DocumentEntry* open = nullptr;  // the entry that deeper indented lines continue
  std::size_t start = 0;
  // A UTF-8 byte-order mark belongs to no line.
  if (text.starts_with("\xEF\xBB\xBF")) start = 3;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const std::size_t line_start = start;
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view stripped = without_blanks(line);
    if (stripped.empty() || stripped.front() == '#' || stripped.front() == ';') continue;
    const std::size_t indent = line.find_first_not_of(blanks);
    if (open != nullptr && indent > open->key_indent) {
      open->value_end = line_start + line.find_last_not_of(blanks) + 1;
      continue;
    }
    open = nullptr;
    if (stripped.size() >= 3 && stripped.front() == '[' && stripped.back() == ']') {
      section = stripped.substr(1, stripped.size() - 2);
      continue;
    }
    const auto separator = line.find_first_of("=:");
    if (separator == std::string_view::npos) continue;  // the reader stops on such a line; keep it as is
    const std::string_view after = line.substr(separator + 1);
    const auto value_at = after.find_first_not_of(blanks);
    const std::size_t begin =
        value_at == std::string_view::npos ? line_start + line.size() : line_start + separator + 1 + value_at;
    const std::size_t value_end = value_at == std::string_view::npos
                                      ? begin
                                      : line_start + separator + 1 + after.find_last_not_of(blanks) + 1;
    entries_.push_back({section, ascii_lowered(without_blanks(line.substr(0, separator))), begin, value_end, indent});
    open = &entries_.back();
  }
}

const DocumentEntry* SettingsDocument::find(std::string_view section, std::string_view key) const {
  const std::string wanted = ascii_lowered(key);
  for (const DocumentEntry& entry : entries_) {
    if (entry.section == section && entry.key == wanted) return &entry;
  }
  return nullptr;
}

std::string SettingsDocument::value(const DocumentEntry& entry) const {
  const std::string_view raw = std::string_view(bytes_).substr(entry.value_begin, entry.value_end - entry.value_begin);
  std::string out;
  bool first = true;
  for (std::size_t start = 0; start <= raw.size();) {
    auto end = raw.find('\n', start);
    if (end == std::string_view::npos) end = raw.size();
    std::string_view line = raw.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view stripped = without_blanks(line);
    // Comment lines inside a value are the file's, not the value's; blank lines are the value's.
    if (!first && !stripped.empty() && (stripped.front() == '#' || stripped.front() == ';')) continue;
    if (!first) out += '\n';
    out += stripped;
    first = false;
  }
  return out;
}

std::string SettingsDocument::with_value(const DocumentEntry& entry, std::string_view value) const {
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
    // Continuation lines keep the indentation the value's own continuation had.
    std::string indent(entry.key_indent + 4, ' ');
    const auto next_line = bytes.find('\n', entry.value_begin);
    if (next_line != std::string::npos && next_line < entry.value_end) {
      const auto first_blank = next_line + 1;
      const auto text_at = bytes.find_first_not_of(blanks, first_blank);
      indent = bytes.substr(first_blank, text_at - first_blank);
    }
    // An empty value stood right after its separator: the new one gets a blank before it.
    const bool bare = entry.value_begin == entry.value_end && entry.value_begin > 0 &&
                      (bytes[entry.value_begin - 1] == '=' || bytes[entry.value_begin - 1] == ':');
    if (bare && !value.empty()) out += ' ';
    out += laid_out(value, document.crlf() ? "\r\n" : "\n", indent);
    copied = entry.value_end;
  }
  out.append(bytes, copied);
  return out;
}

}  // namespace missiongen
