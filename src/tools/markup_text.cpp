/*
 * Prepares text for HTML and SVG. All three public functions treat their input as raw text; the
 * two for labels share formatting_tag, so they agree on which tags count as formatting, and
 * anything else in angle brackets stays ordinary text.
 */
#include "tools/markup_text.h"

#include <array>

namespace missiongen {
namespace {

// The tag at the start of `text` ("<b>", "</li>", "<br/>"), with its name, when it is one
// of the formatting tags a briefing may use; otherwise an empty view.
std::string_view formatting_tag(std::string_view text, std::string_view& name) {
  constexpr std::array<std::string_view, 8> allowed = {"b", "i", "u", "br", "p", "ul", "ol", "li"};
  const auto close = text.find('>');
  if (close == std::string_view::npos) return {};
  // `text` must begin with '<'. For "<br />" the slash and then the space are cut off, leaving
  // "br"; a tag with attributes matches no allowed name and so is not formatting.
  std::string_view inner = text.substr(1, close - 1);
  if (inner.starts_with('/')) inner.remove_prefix(1);
  if (inner.ends_with('/')) inner.remove_suffix(1);
  while (inner.ends_with(' ')) inner.remove_suffix(1);
  std::string lower;
  for (char c : inner) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view tag : allowed) {
    if (lower == tag) {
      name = tag;
      return text.substr(0, close + 1);
    }
  }
  return {};
}

}  // namespace

std::string escape_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Other control characters are dropped, carriage returns included. The cast keeps UTF-8
        // bytes from 0x80 up, which are negative where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string plain_label_text(std::string_view label) {
  std::string out;
  for (std::size_t at = 0; at < label.size();) {
    std::string_view name;
    if (label[at] == '<' && !formatting_tag(label.substr(at), name).empty()) {
      // Words on both sides of a break stay apart: "One<br>two" becomes "One two".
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
      // The tag is written anew from its listed name, so "<BR/>" comes out as "<br>".
      out += tag.starts_with("</") ? "</" : "<";
      out += name;
      out += '>';
      at += tag.size();
    } else {
      // Searching from at + 1 passes a '<' that opens no formatting tag, so the loop always
      // advances: "a < b" gives "a " and then "&lt; b".
      const std::size_t next = label.find('<', at + 1);
      const std::size_t end = next == std::string_view::npos ? label.size() : next;
      out += escape_markup(label.substr(at, end - at));
      at = end;
    }
  }
  return out;
}

}  // namespace missiongen
