#include "review/markup_text.h"

#include <array>

#include "base/text.h"

namespace missiongen {
namespace {

// The tag at the start of `text` ("<b>", "</li>", "<br/>"), with its name, when it is one
// of the formatting tags a briefing may use; otherwise an empty view.
std::string_view formatting_tag(std::string_view text, std::string_view& name) {
  constexpr std::array<std::string_view, 8> allowed = {"b", "i", "u", "br", "p", "ul", "ol", "li"};
  const auto close = text.find('>');
  if (close == std::string_view::npos) return {};
  std::string_view inner = text.substr(1, close - 1);
  if (inner.starts_with('/')) inner.remove_prefix(1);
  if (inner.ends_with('/')) inner.remove_suffix(1);
  while (inner.ends_with(' ')) inner.remove_suffix(1);
  const std::string lower = ascii_lowered(inner);
  for (std::string_view tag : allowed) {
    if (lower == tag) {
      name = tag;
      return text.substr(0, close + 1);
    }
  }
  return {};
}

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

// The UTF-8 character at the start of `text` (its first byte at least 0x80): its length in
// bytes (1 for a byte that starts no whole character) and whether XML allows it. A
// surrogate (as a lone one in a labels file is kept), U+FFFE, U+FFFF, the C1 controls and
// overlong forms are not allowed.
struct Utf8Character {
  std::size_t length;
  bool allowed;
};

Utf8Character xml_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                             : 0;
  if (length == 0 || length > text.size()) return {1, false};
  char32_t code = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {1, false};
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  const bool allowed = code >= least && code <= 0x10FFFF && !(code >= 0x80 && code <= 0x9F) &&
                       !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
  return {length, allowed};
}

}  // namespace

std::string escape_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
          if (byte >= 0x20 || c == '\t' || c == '\n') out += c;
          break;
        }
        const Utf8Character character = xml_character(text.substr(at));
        if (character.allowed) {
          out.append(text, at, character.length);
        } else {
          out += replacement_character;
        }
        at += character.length - 1;
      }
    }
    ++at;
  }
  return out;
}

bool is_xml_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
      ++at;
      continue;
    }
    const Utf8Character character = xml_character(text.substr(at));
    if (!character.allowed) return false;
    at += character.length;
  }
  return true;
}

std::string plain_label_text(std::string_view label) {
  std::string out;
  for (std::size_t at = 0; at < label.size();) {
    std::string_view name;
    if (label[at] == '<' && !formatting_tag(label.substr(at), name).empty()) {
      if (name == "br" || name == "p" || name == "li") out += ' ';
      at = label.find('>', at) + 1;
    } else {
      out += label[at++];
    }
  }
  return out;
}

std::string label_html(std::string_view label) {
  std::string out;
  for (std::size_t at = 0; at < label.size();) {
    std::string_view name;
    const std::string_view tag = label[at] == '<' ? formatting_tag(label.substr(at), name) : std::string_view();
    if (!tag.empty()) {
      out += tag.starts_with("</") ? "</" : "<";
      out += name;
      out += '>';
      at += tag.size();
    } else {
      const std::size_t next = label.find('<', at + 1);
      const std::size_t end = next == std::string_view::npos ? label.size() : next;
      out += escape_markup(label.substr(at, end - at));
      at = end;
    }
  }
  return out;
}

}  // namespace missiongen
