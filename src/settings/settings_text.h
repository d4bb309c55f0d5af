#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// The settings file's bytes as UTF-8 text, by one rule wherever the text goes (names,
// paths, labels): a UTF-8 byte-order mark at the start is skipped; text that is valid
// UTF-8 is UTF-8; any other text is 8-bit, in the system's ANSI code page on Windows and
// Latin-1 elsewhere.
[[nodiscard]] std::string decode_settings_text(std::string_view bytes);

// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates, nothing past
// U+10FFFF.
[[nodiscard]] bool is_utf8(std::string_view text);

}  // namespace missiongen
