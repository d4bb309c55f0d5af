#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace missiongen {

// A text taken from an input as a message may show it: control characters (C0 and C1),
// DEL, bidirectional overrides and bytes that are no UTF-8 written as escapes ("\x1b",
// "\0", "\xc2\x9b"), byte by byte, so that it cannot steer a terminal, reorder what follows
// it or cut a message short, and a text longer than `limit` bytes cut there, with its length
// said ("... (52428800 bytes in all)"). `quoted` (base/text.h) shows texts so.
[[nodiscard]] std::string shown_text(std::string_view text, std::size_t limit = 1024);

}  // namespace missiongen
