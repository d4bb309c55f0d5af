#pragma once

#include <cstddef>
#include <string_view>

// Scans of a text for single bytes, sixteen bytes at a time: brace matching and line-end
// counting run over whole missions and templates of tens of megabytes, where a loop that
// looks at one byte at a time costs several times memchr.
namespace missiongen {

// The first position at or after `from` that holds `a` or `b`, or npos.
[[nodiscard]] std::size_t find_either(std::string_view text, std::size_t from, char a, char b);

// How many bytes of `text` are `byte`.
[[nodiscard]] std::size_t count_byte(std::string_view text, char byte);

}  // namespace missiongen
