#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// Text made safe inside SVG or HTML: & < > " ' written as character references, control
// characters other than tab and line end dropped, and every character XML does not allow
// (a byte that is no UTF-8, a surrogate, U+FFFE, U+FFFF) written as U+FFFD.
[[nodiscard]] std::string escape_markup(std::string_view text);

// Whether every character of `text` is one XML allows (escape_markup keeps it as it is).
[[nodiscard]] bool is_xml_text(std::string_view text);

// A label as one line of plain text: the simulator's tags (<b>, <br> ...) dropped, a line
// break written as a blank.
[[nodiscard]] std::string plain_label_text(std::string_view label);

// A label as HTML: the formatting tags that briefings use (b, i, u, br, p, ul, ol, li,
// without attributes) kept, everything else escaped, so a label never adds markup of
// its own to the page.
[[nodiscard]] std::string label_html(std::string_view label);

}  // namespace missiongen
